// The frame's drawing on an SDL renderer, and screenshots.
#include "Engine/Render/RenderDevice.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderWorld.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Screen.h"
#include "Platform/Device/DeviceInfo.h"

namespace Engine {
namespace {

// A driver string of the current OpenGL context (GL_VENDOR, GL_RENDERER, GL_VERSION), empty without one.
std::string GlString(unsigned which) {
  // SDL_GL_GetProcAddress needs a current context, so without one the answer is empty and callers
  // keep the name they already have.
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const unsigned char* (*)(unsigned);
  // The function is looked up at run time, so this code needs no link to an OpenGL library. A
  // failed lookup and a null answer both end as an empty string, because a std::string must not be
  // built from a null pointer.
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = get ? get(which) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : std::string();
}

// The device information learns the renderer in use: SDL's backend, or an OpenGL driver's own names.
void ReportGraphicsDevice(SDL_Renderer* renderer) {
  // A failed query or a nameless backend returns before anything is reported, so the device
  // information stays as it was.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return;
  const std::string backend = info.name;
  SDL_version linked{};
  SDL_GetVersion(&linked);
  // The names built here are the fallback for every backend: "direct3d11" becomes "SDL direct3d11
  // renderer", and only "software" has its own wording.
  std::string name = backend == "software" ? "SDL Software Renderer" : "SDL " + backend + " renderer";
  std::string vendor = "SDL";
  std::string version = "SDL " + std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." +
                        std::to_string(linked.patch) + " " + backend;
  // rfind with position 0 tests for a prefix, so "opengl", "opengles" and "opengles2" all match.
  // Each of the three driver strings replaces its fallback separately, so one that is empty leaves
  // that fallback in place.
  if (backend.rfind("opengl", 0) == 0) {
    constexpr unsigned GL_VENDOR = 0x1F00, GL_RENDERER = 0x1F01, GL_VERSION = 0x1F02;
    if (std::string gl = GlString(GL_RENDERER); !gl.empty()) name = std::move(gl);
    if (std::string gl = GlString(GL_VENDOR); !gl.empty()) vendor = std::move(gl);
    if (std::string gl = GlString(GL_VERSION); !gl.empty()) version = std::move(gl);
  }
  Platform::Device::SetGraphicsDevice(std::move(name), std::move(vendor), std::move(version));
}

// The one slot behind Current(), returned by reference so that the constructor and destructor can
// write to it.
RenderDevice*& CurrentSlot() {
  static RenderDevice* current = nullptr;
  return current;
}

// Turns a rectangle with y up into SDL's y-down integer one, rounding outwards so that partly
// covered pixels are included. With screenHeight 1280, the rectangle (10.5, 100.25, 20, 50) spans
// x 10 to 31 and y 1129 to 1180, giving {10, 1129, 21, 51}.
SDL_Rect ToDeviceRect(const Rect& r, int screenHeight) {
  const int x0 = static_cast<int>(std::floor(r.x));
  const int x1 = static_cast<int>(std::ceil(r.XMax()));
  const int top = static_cast<int>(std::floor(static_cast<float>(screenHeight) - r.YMax()));
  const int bottom = static_cast<int>(std::ceil(static_cast<float>(screenHeight) - r.y));
  return {x0, top, x1 - x0, bottom - top};
}

}  // namespace

// Takes ownership of the renderer and, for an offscreen device, of the surface; the destructor
// releases both. The newest device replaces the previous one as the current one.
RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height)
    : _renderer(renderer), _surface(surface), _width(width), _height(height),
      _textures(std::make_unique<TextureCache>(renderer)) {
  CurrentSlot() = this;
  ReportGraphicsDevice(renderer);
}

// The order matters: the token goes first so that the frame hook stops drawing, then the textures,
// then the renderer, and last the surface, which a software renderer draws into until it is
// destroyed.
RenderDevice::~RenderDevice() {
  // An older device that dies after a newer one was made must leave the newer one registered,
  // hence the comparison.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
  _hookToken.reset();
  _textures.reset();  // textures die before their renderer
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
}

RenderDevice* RenderDevice::Current() { return CurrentSlot(); }

// Until the device is constructed nothing owns the surface, so a failure to make the renderer has
// to free it here. Each failure fills in the error and returns null. The screen size is set only
// once both SDL objects exist.
std::unique_ptr<RenderDevice> RenderDevice::Offscreen(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    error = "offscreen size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("cannot make the offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("cannot make the software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  Screen::SetSize(width, height, 1);
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, surface, width, height));
}

std::unique_ptr<RenderDevice> RenderDevice::ForWindow(SDL_Window* window, int logicalWidth, int logicalHeight,
                                                      std::string& error) {
  // SDL reads this hint when a texture is created, so it has to be set before the first texture is
  // made. The value "1" asks for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  // With no accelerated renderer to be had, any renderer SDL can offer is accepted.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  int outW = logicalWidth, outH = logicalHeight;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  // The smaller ratio is the one at which the whole logical screen fits the window. A 720x1280
  // screen in a 1440x1920 output has ratios 2 and 1.5, so the scale is 1.5. A smaller window, say
  // at 0.5, is clamped to 1 below, so text and sprites are not rasterised under their logical
  // size.
  const float scale = std::min(static_cast<float>(outW) / logicalWidth, static_cast<float>(outH) / logicalHeight);
  Screen::SetSize(logicalWidth, logicalHeight, std::max(1.0f, scale));
  return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, nullptr, logicalWidth, logicalHeight));
}

// Draws one whole frame without presenting it, so that ReadPixels can also use it: clear, cameras,
// overlay, then tools overlay. The clip rectangle is renderer state that persists between calls,
// so it is lifted at the start and after each stage that may set it.
void RenderDevice::Draw() {
  _stats = {};
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, Color::ToByte(clearColor.r), Color::ToByte(clearColor.g),
                         Color::ToByte(clearColor.b), 255);
  SDL_RenderClear(_renderer);

  // This is a copy, since sorting must not disturb the registry's order. The stable sort keeps
  // cameras of equal depth in the order they were enabled: A, B, C with depths 1, 0, 0 draw as B,
  // C, A.
  auto cameras = RenderWorld::Cameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : cameras) {
    if (!camera->IsActiveAndEnabled()) continue;
    const CameraView view = camera->BuildView();
    if (view.pixelRect.width <= 0 || view.pixelRect.height <= 0) continue;
    const SDL_Rect area = ToDeviceRect(view.pixelRect, _height);
    SDL_RenderSetClipRect(_renderer, &area);
    if (camera->clearFlags == CameraClear::SolidColor) {
      const Color& bg = camera->backgroundColor;
      // Blending is off so that the fill replaces what earlier cameras left in this area, whatever
      // the background's alpha. It is turned back on for the drawing that follows. Cameras with
      // other clear flags draw over the existing pixels.
      SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(_renderer, Color::ToByte(bg.r), Color::ToByte(bg.g), Color::ToByte(bg.b), 255);
      SDL_RenderFillRect(_renderer, &area);
      SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    _list.Begin(view, _textures.get());
    // A copy again: Collect may enable or disable renderers, and changing the registry's vector
    // during the loop would invalidate its iterators.
    const auto renderers = RenderWorld::Renderers();
    for (Renderer* renderer : renderers) {
      if (!renderer->IsActiveAndEnabled() || !view.ShowsLayer(renderer->GetNode()->Layer())) continue;
      // An exception costs only the renderer that threw: it is logged against that renderer and
      // the loop goes on with the next.
      try {
        renderer->Collect(_list);
      } catch (const std::exception& e) {
        Debug::LogException(e, renderer);
      }
    }
    _list.Submit(_renderer, _stats);
  }

  SDL_RenderSetClipRect(_renderer, nullptr);
  ScreenPainter painter(_renderer, *_textures, _width, _height, Screen::PixelScale());
  overlay.InvokeSafe(painter);
  SDL_RenderSetClipRect(_renderer, nullptr);
  toolsOverlay.InvokeSafe(painter);
  SDL_RenderSetClipRect(_renderer, nullptr);
  // Comes after both overlays because they too fetch textures from the cache through the painter.
  _textures->EndFrame();
  _drawnSincePresent = true;
}

void RenderDevice::RenderFrame() {
  Draw();
  SDL_RenderPresent(_renderer);
  _drawnSincePresent = false;
}

// An offscreen device reads its surface at the device size. A window is read at its real output
// size, which may be larger than the logical one.
Image RenderDevice::ReadPixels() {
  // A window's back buffer is undefined after a present, so draw the frame again first.
  if (!_surface && !_drawnSincePresent) Draw();
  SDL_RenderFlush(_renderer);
  int w = _width, h = _height;
  if (!_surface) {
    // With a logical size set, SDL confines the viewport to the letterboxed area. Dropping it lets
    // the read cover the whole output, bars included; it is restored after the read, as later
    // drawing relies on it.
    SDL_RenderSetLogicalSize(_renderer, 0, 0);
    SDL_GetRendererOutputSize(_renderer, &w, &h);
  }
  Image image(w, h);
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), image.Pitch()) != 0) {
    Debug::LogError(std::string("Render: cannot read the frame: ") + SDL_GetError());
  }
  if (!_surface) SDL_RenderSetLogicalSize(_renderer, _width, _height);
  return image;
}

bool RenderDevice::Screenshot(const std::filesystem::path& path) {
  Image image = ReadPixels();
  // With an error code the call does not throw. A folder that could not be made shows up as a
  // failed PNG write below.
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // The surface borrows the image's pixels without copying them, so the image must outlive it.
  // Freeing the surface leaves the pixels to the image.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.Data(), image.Width(), image.Height(), 32,
                                                            image.Pitch(), SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Debug::LogError(std::string("Screenshot: ") + SDL_GetError());
    return false;
  }
  const int result = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) {
    Debug::LogError("Screenshot: cannot write '" + path.string() + "': " + IMG_GetError());
    return false;
  }
  return true;
}

void RenderDevice::AttachToFrameLoop() {
  // A fresh token also expires the previous one, so after a second call the earlier hook does
  // nothing and the frame is still drawn once. The hook holds only a weak pointer, which leaves
  // the device as the token's owner.
  _hookToken = std::make_shared<bool>(true);
  std::weak_ptr<bool> alive = _hookToken;
  // The hook outlives a device that dies first; the token tells it so.
  Runtime::Get().AddFrameHook(FramePhase::Render, [this, alive] {
    if (alive.lock()) RenderFrame();
  });
}

}  // namespace Engine
