// LayerMask: the named layers (0..31) nodes are put on, and bit masks of them for ray casts and
// cameras. The built-in layers are "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2),
// "Arrow" (3), "Water" (4) and "UI" (5); the rest can be named by the game.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
 public:
  static constexpr int LAYER_COUNT = 32;
  static constexpr int DEFAULT = 0;
  static constexpr int IGNORE_RAYCAST = 2;
  static constexpr int ARROW = 3;
  static constexpr int UI = 5;
  static constexpr int ALL_LAYERS = ~0;
  // What a ray cast without a mask tests: every layer but "Ignore Raycast".
  static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST);

  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed or invalid layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Names a layer that is not built in; false for a built-in or invalid layer, or a name in use.
  static bool SetLayerName(int layer, std::string name);
};

}  // namespace Engine
