// Resource files by name, on the packaged resources' root and name rules.
#include "Engine/Audio/AssetPath.h"

#include <string>

#include "Platform/Log.h"
#include "Platform/Storage/Resources.h"

namespace Engine {

std::optional<std::filesystem::path> AssetFile(std::string_view folder, std::string_view name,
                                               std::string_view extension) {
  if (!Platform::Resources::IsValidName(name)) {
    // The name itself stays out of the log: it may come from outside.
    Platform::Log::Error("Resource name refused in \"" + std::string(folder) +
                             "\": use letters, digits, '_' and '.' only",
                         "assets");
    return std::nullopt;
  }
  return Platform::Resources::Root() / std::filesystem::path(folder) /
         (std::string(name) + "." + std::string(extension));
}

}  // namespace Engine
