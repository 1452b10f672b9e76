// A folder set at start-up (command line, tests) that otherwise answers a computed default.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>

namespace Platform {

// Meant as a function-local static: it registers its own reset (back to the default) with the static-state hub.
class PathSlot {
 public:
  PathSlot(std::string_view resetKey, std::function<std::filesystem::path()> defaultPath);
  PathSlot(const PathSlot&) = delete;
  PathSlot& operator=(const PathSlot&) = delete;

  // An empty path goes back to the default.
  void Set(std::filesystem::path path);
  // The path set, else the default, computed on each call so that it follows the environment.
  std::filesystem::path Get() const;

 private:
  mutable std::mutex _mutex;
  std::filesystem::path _path;
  std::function<std::filesystem::path()> _defaultPath;
};

}  // namespace Platform
