// Where packaged resources are found, and safe paths to them by name.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

// The folder of packaged resources: $TOLPA_ASSETS when set, else "assets" beside the executable.
std::filesystem::path AssetRoot();

// A name is a relative path of plain segments (letters, digits, '_', '-', '.', separated by '/'),
// never "." or "..": it cannot leave its folder.
bool IsSafeAssetName(std::string_view name);

// <root>/<folder>/<name><extension>; nullopt, after logging why, for an unsafe name.
std::optional<std::filesystem::path> AssetFile(std::string_view folder, std::string_view name,
                                               std::string_view extension);

}  // namespace Engine
