// Packaged resources (settings assets, levels, sprites...) found by validated name under the assets root.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Resources {
 public:
  // Longer names are refused: no file system takes them as one path element.
  static constexpr std::size_t MAX_NAME_LENGTH = 200;

  // An empty path goes back to the default root.
  static void SetRoot(std::filesystem::path root);
  // The root set, else $TOLPA_ASSETS, else "assets" next to the executable.
  static std::filesystem::path Root();

  // A name that is safe as one path element: letters, digits, '_' and '.', no leading dot, no "..".
  static bool IsValidName(std::string_view name);

  // The text of <root>/<folder>/<name>.<extension>; the folder may nest ("sprites/ui"). A refused name logs an
  // error; a missing file answers nullopt quietly, so that callers decide whether that is a fault.
  static std::optional<std::string> LoadText(std::string_view folder, std::string_view name, std::string_view extension);
  // assets/settings/<ClassName>.json
  static std::optional<std::string> LoadSettingText(std::string_view className);
  // Names (without the extension) of the folder's files with that extension, sorted; invalid names are left out.
  static std::vector<std::string> List(std::string_view folder, std::string_view extension);
};

}  // namespace Platform
