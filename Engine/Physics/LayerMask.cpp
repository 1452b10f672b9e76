// Layer names, the built-in ones fixed and the game's reset with the static state.
#include "Engine/Physics/LayerMask.h"

#include <array>

#include "Platform/StaticState.h"

namespace Engine {
namespace {

// Maps layer numbers to names through one shared table of 32 strings, where an empty string marks
// an unnamed layer. Lookups in both directions, masks and renaming all go through Names(), which
// fills in the built-in names on first use. Layers 0 to 5 can't be renamed.
constexpr int BUILT_IN_COUNT = 6;
constexpr std::array<std::string_view, BUILT_IN_COUNT> BUILT_IN = {"Default", "TransparentFX", "Ignore Raycast",
                                                                   "Arrow", "Water", "UI"};

std::array<std::string, LayerMask::LAYER_COUNT>& Names() {
  static std::array<std::string, LayerMask::LAYER_COUNT> names;
  static Platform::StaticStateRegistration registration("Engine.LayerMask", [] {
    // Starts at 6, so the built-in names outlive a reset and needn't be seeded again.
    for (int i = BUILT_IN_COUNT; i < LayerMask::LAYER_COUNT; ++i) names[i].clear();
  });
  static const bool seeded = [] {
    for (int i = 0; i < BUILT_IN_COUNT; ++i) names[i] = BUILT_IN[i];
    return true;
  }();
  (void)seeded;
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < LAYER_COUNT; ++i) {
    if (names[i] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= LAYER_COUNT) return {};
  return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // Layers 2 and 5 give 4 | 32 = 36. Layer 31 sets the sign bit, so a valid mask can be
    // negative.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < BUILT_IN_COUNT || layer >= LAYER_COUNT) return false;
  // Giving a layer the name it already has passes. An empty name skips the clash test, since
  // several layers may be unnamed.
  if (!name.empty() && NameToLayer(name) >= 0 && NameToLayer(name) != layer) return false;
  Names()[layer] = std::move(name);
  return true;
}

}  // namespace Engine
