// AssetPaths: where packaged resources live. The one place that knows the lookup, so it can move
// to the platform's resource service without touching its callers.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

class AssetPaths {
 public:
  // TOLPA_ASSETS when set, else "assets" beside the executable, else "assets" in its parent folder.
  static std::filesystem::path Root();
  // The path of a resource given relative to the root ("sprites/dot.svg"); none for names that
  // are absolute or climb out of the root.
  static std::optional<std::filesystem::path> Resolve(std::string_view relative);
};

}  // namespace Engine
