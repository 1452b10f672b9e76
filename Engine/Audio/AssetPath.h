// Paths to packaged resources that are read as files (sounds decoded or streamed by SDL), by checked name.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

// <root>/<folder>/<name>.<extension> under the packaged resources' root; nullopt, after logging,
// for a name the resources refuse (anything but letters, digits, '_' and '.', or "..").
std::optional<std::filesystem::path> AssetFile(std::string_view folder, std::string_view name,
                                               std::string_view extension);

}  // namespace Engine
