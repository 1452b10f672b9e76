// A random identifier made once per data folder and read back on later runs.
#pragma once

#include <filesystem>
#include <string>

namespace Platform {

// Reads the id stored in `file`, or makes a new random one (32 hex digits), stores it and answers it.
// A file that cannot be written still answers an id for this run, with an error line.
std::string LoadOrCreatePersistentId(const std::filesystem::path& file);

}  // namespace Platform
