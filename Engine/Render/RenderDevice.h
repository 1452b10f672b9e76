// RenderDevice: the SDL renderer the game draws into, a window's or an offscreen software
// surface's (for headless runs: no display or GPU needed). Each frame it draws every enabled
// camera in depth order, then the screen overlay, and can write the result to a PNG.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Render/Color.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/ScreenPainter.h"
#include "Engine/Render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace Engine {

class RenderDevice {
 public:
  // Draws into a software surface of the given size.
  static std::unique_ptr<RenderDevice> Offscreen(int width, int height, std::string& error);
  // Draws into the window at a logical size, letterboxed into whatever size the window has.
  static std::unique_ptr<RenderDevice> ForWindow(SDL_Window* window, int logicalWidth, int logicalHeight,
                                                 std::string& error);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // The device made last and still alive; null when none.
  static RenderDevice* Current();

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool IsOffscreen() const { return _surface != nullptr; }

  // Colour behind the cameras (and of the letterbox bars).
  Color clearColor = Color::Black();
  // Called after the cameras, to draw on top of the world.
  Event<ScreenPainter&> overlay;
  // Called after the overlay: developer tools, above everything the game draws.
  Event<ScreenPainter&> toolsOverlay;

  // Draws the frame and, on a window, shows it.
  void RenderFrame();
  // Draws the current frame and writes it to a PNG (making its folder); false with an error line.
  bool Screenshot(const std::filesystem::path& path);
  // The pixels of the current frame (on a window, at its output size).
  Image ReadPixels();
  // Draws a frame in the frame loop's render phase from now on, while this device lives.
  void AttachToFrameLoop();

  const RenderStats& LastStats() const { return _stats; }
  TextureCache& Textures() { return *_textures; }
  // For drawing code that talks to SDL itself (the developer overlay's backend).
  SDL_Renderer* NativeRenderer() const { return _renderer; }

 private:
  RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height);
  void Draw();

  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _surface = nullptr;  // offscreen only
  int _width;
  int _height;
  std::unique_ptr<TextureCache> _textures;
  DrawList _list;
  RenderStats _stats;
  bool _drawnSincePresent = false;
  std::shared_ptr<bool> _hookToken;
};

}  // namespace Engine
