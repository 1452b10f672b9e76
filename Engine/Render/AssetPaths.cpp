// Asset root lookup.
#include "Engine/Render/AssetPaths.h"

#include <cstdlib>
#include <system_error>

namespace Engine {
namespace {

// Finds the asset folder and joins checked relative names to it. The search starts from the folder
// of the running executable, read from its link in /proc, or from the current directory when that
// link can't be read. Root() repeats the lookup on each call, and Resolve() doesn't test whether
// the resource exists.
std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

}  // namespace

std::filesystem::path AssetPaths::Root() {
  if (const char* env = std::getenv("TOLPA_ASSETS"); env && *env) return std::filesystem::path(env);
  const auto folder = ExecutableFolder();
  std::error_code ec;
  if (std::filesystem::is_directory(folder / "assets", ec)) return folder / "assets";
  if (std::filesystem::is_directory(folder.parent_path() / "assets", ec)) return folder.parent_path() / "assets";
  // With neither folder found, callers still get a path, which may not exist.
  return folder / "assets";
}

std::optional<std::filesystem::path> AssetPaths::Resolve(std::string_view relative) {
  const std::filesystem::path path(relative);
  if (relative.empty() || path.is_absolute() || path.has_root_name()) return std::nullopt;
  // Whole components are compared: "a..b.svg" passes, while "sprites/../x" is refused although it
  // stays inside the root.
  for (const auto& part : path) {
    if (part == "..") return std::nullopt;
  }
  return Root() / path;
}

}  // namespace Engine
