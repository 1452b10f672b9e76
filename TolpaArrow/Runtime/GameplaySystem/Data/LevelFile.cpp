// Reading a level file's text from the packaged resources.
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace TolpaArrow {
namespace {

bool IsSafeName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name.front() == '.' || name.find("..") != std::string::npos) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// The one place that touches the file system for level text: <assets>/levels/<name>.json.
std::optional<std::string> LoadLevelText(const std::string& name) {
  if (!IsSafeName(name)) return std::nullopt;  // a name from an asset never becomes an arbitrary path
  const char* root = std::getenv("TOLPA_ASSETS");
  const std::filesystem::path path = std::filesystem::path(root && *root ? root : "assets") / "levels" / (name + ".json");
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::optional<std::string> LevelFile::Text() const {
  if (_text) return _text;
  if (!IsPresent()) return std::nullopt;
  return LoadLevelText(_name);
}

}  // namespace TolpaArrow
