// Fonts through SDL2_ttf, kept open per style and size until the static state is reset.
#include "Engine/Render/FontLibrary.h"

#include <algorithm>
#include <map>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "Engine/Core/Debug.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Resources.h"

namespace Engine {
namespace {

// Measures and draws lines of text with fonts that are opened on first use and then shared. Both
// public methods get their font from FontFor, which looks in the one FontState, starts SDL_ttf
// when needed and opens what is missing. Close undoes all of this, and the next request starts
// afresh.
struct FontState {
  bool ttfStarted = false;
  bool failed = false;  // the typeface could not be opened; reported once
  std::map<std::pair<int, int>, TTF_Font*> fonts;

  // Close may run on a reset and again here at exit: it empties the map and clears the flags, so a
  // second run does nothing.
  ~FontState() { Close(); }
  void Close() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    fonts.clear();
    if (ttfStarted) TTF_Quit();
    ttfStarted = false;
    failed = false;
  }
};

FontState& State() {
  static FontState state;
  // Registered once, on the first call. The lambda can use state without capturing it because
  // state is static.
  static Platform::StaticStateRegistration registration("Engine.FontLibrary", [] { state.Close(); });
  return state;
}

const char* FileOf(FontStyle style) { return style == FontStyle::Bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf"; }

TTF_Font* FontFor(int pixelSize, FontStyle style) {
  auto& state = State();
  // Clamping before the key is built lets sizes 512 and 600 share one open font.
  pixelSize = std::clamp(pixelSize, FontLibrary::MIN_SIZE, FontLibrary::MAX_SIZE);
  const auto key = std::make_pair(static_cast<int>(style), pixelSize);
  // Looked up before the failure flag, so fonts opened earlier keep working after another one
  // fails. New sizes and styles are then not tried until Close clears the flag.
  if (auto it = state.fonts.find(key); it != state.fonts.end()) return it->second;
  if (state.failed) return nullptr;
  if (!state.ttfStarted) {
    if (TTF_Init() != 0) {
      Debug::LogError(std::string("Fonts: SDL_ttf failed to start: ") + TTF_GetError());
      state.failed = true;
      return nullptr;
    }
    state.ttfStarted = true;
  }
  const auto path = Platform::Resources::Root() / FileOf(style);
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    Debug::LogError("Fonts: cannot open '" + path.string() + "': " + TTF_GetError());
    state.failed = true;
    return nullptr;
  }
  state.fonts.emplace(key, font);
  return font;
}

}  // namespace

glm::ivec2 FontLibrary::Measure(std::string_view text, int pixelSize, FontStyle style) {
  TTF_Font* font = FontFor(pixelSize, style);
  if (!font) return {0, 0};
  if (text.empty()) return {0, TTF_FontHeight(font)};
  int w = 0, h = 0;
  // A string_view need not end in a zero byte, which the SDL_ttf call requires.
  const std::string copy(text);
  if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return {0, TTF_FontHeight(font)};
  return {w, h};
}

std::optional<Image> FontLibrary::Rasterize(std::string_view text, int pixelSize, FontStyle style) {
  if (text.empty()) return std::nullopt;
  TTF_Font* font = FontFor(pixelSize, style);
  if (!font) return std::nullopt;
  const std::string copy(text);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, copy.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) {
    Debug::LogError(std::string("Fonts: cannot render text: ") + TTF_GetError());
    return std::nullopt;
  }
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, as Image stores them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return std::nullopt;
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because the surface's pitch may include padding, while Image rows are
    // packed.
    std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                image.Pitch(), image.Data() + static_cast<std::ptrdiff_t>(y) * image.Pitch());
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace Engine
