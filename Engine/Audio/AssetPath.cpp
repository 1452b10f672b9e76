// Resource lookup under the asset root.
#include "Engine/Audio/AssetPath.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "Platform/Log.h"

namespace Engine {

std::filesystem::path AssetRoot() {
  if (const char* root = std::getenv("TOLPA_ASSETS"); root && *root) return root;
  std::filesystem::path base;
  if (char* path = SDL_GetBasePath()) {
    base = path;
    SDL_free(path);
  }
  return base / "assets";
}

bool IsSafeAssetName(std::string_view name) {
  if (name.empty() || name.size() > 200) return false;
  std::size_t segmentStart = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string_view segment = name.substr(segmentStart, i - segmentStart);
      if (segment.empty() || segment == "." || segment == "..") return false;
      segmentStart = i + 1;
      continue;
    }
    const auto c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
  }
  return true;
}

std::optional<std::filesystem::path> AssetFile(std::string_view folder, std::string_view name,
                                               std::string_view extension) {
  if (!IsSafeAssetName(name)) {
    Platform::Log::Error("Asset name refused (it must be a plain relative name): \"" + std::string(name) + "\"",
                         "assets");
    return std::nullopt;
  }
  return AssetRoot() / std::filesystem::path(folder) / (std::string(name) + std::string(extension));
}

}  // namespace Engine
