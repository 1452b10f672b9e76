// Resource look-up: names are checked before they become paths, so no name can leave the assets root.
#include "Platform/Storage/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PathSlot.h"

namespace Platform {
namespace {

std::filesystem::path DefaultRoot() {
  const char* fromEnvironment = std::getenv("TOLPA_ASSETS");
  // A variable that is set but empty counts as unset.
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  std::error_code code;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", code);
  // Without the executable's path the root is relative, so it depends on the working directory.
  if (code) return "assets";
  return executable.parent_path() / "assets";
}

// Built on first use. The slot gets the function DefaultRoot, not its result, so the default is
// worked out again on each Get.
PathSlot& RootSlot() {
  static PathSlot slot("Platform.Resources", DefaultRoot);
  return slot;
}

// Explicit ASCII ranges keep the answer independent of the locale. A slash is not in the set, so a
// name stays one path element.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

// Refused text is shown cut short and with controls masked, so it cannot forge or flood log lines.
std::string Shown(std::string_view text) {
  std::string shown(text.substr(0, 64));
  for (char& c : shown) {
    // Without the cast, bytes from 0x80 up could be negative where char is signed, and UTF-8 text
    // would be masked as controls.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text.size() > 64 ? shown + "..." : shown;
}

// Our folders may nest ("sprites/ui"): each segment is checked like a name.
bool IsValidFolder(std::string_view folder) {
  if (folder.empty()) return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = folder.find('/', start);
    // For "sprites/ui" the slash is at 7, so "sprites" is checked, then "ui" from 8 to the end. A
    // leading, doubled or trailing slash leaves an empty segment, which IsValidName refuses.
    if (!Resources::IsValidName(folder.substr(start, slash == std::string_view::npos ? slash : slash - start))) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// The answer is always false, so a check can log and fail in one return statement.
bool Refuse(std::string_view what, std::string_view text) {
  Log::Error(Format("Resource {0} \"{1}\" is refused: use letters, digits, '_' and '.' only", what, Shown(text)));
  return false;
}

bool CheckFolderAndExtension(std::string_view folder, std::string_view extension) {
  if (!IsValidFolder(folder)) return Refuse("folder", folder);
  if (!Resources::IsValidName(extension)) return Refuse("extension", extension);
  return true;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootSlot().Set(std::move(root)); }

std::filesystem::path Resources::Root() { return RootSlot().Get(); }

bool Resources::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > MAX_NAME_LENGTH || name.front() == '.') return false;
  // IsNameChar lets dots through, so "a.b" passes and "a..b" has to be stopped here.
  if (name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), IsNameChar);
}

std::optional<std::string> Resources::LoadText(std::string_view folder, std::string_view name, std::string_view extension) {
  if (!CheckFolderAndExtension(folder, extension)) return std::nullopt;
  if (!IsValidName(name)) {
    Refuse("name", name);
    return std::nullopt;
  }
  const auto file = Root() / folder / (std::string(name) + "." + std::string(extension));
  std::error_code code;
  // With an error code, exists does not throw; a failed look-up answers false and so counts as a
  // missing file.
  if (!std::filesystem::exists(file, code)) return std::nullopt;
  std::string error;
  auto text = ReadTextFile(file, &error);
  // The file was found just before, so a failed read is logged, unlike a missing file.
  if (!text) Log::Error(error);
  return text;
}

std::optional<std::string> Resources::LoadSettingText(std::string_view className) {
  return LoadText("settings", className, "json");
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
  std::vector<std::string> names;
  if (!CheckFolderAndExtension(folder, extension)) return names;
  const std::string suffix = "." + std::string(extension);
  std::error_code code;
  // Incremented by hand: the range form throws on a read error.
  for (std::filesystem::directory_iterator entry(Root() / folder, code), end; !code && entry != end; entry.increment(code)) {
    // Kept apart from the loop's code, so an entry whose type cannot be read is skipped without
    // ending the listing.
    std::error_code typeCode;
    if (!entry->is_regular_file(typeCode)) continue;
    const std::string fileName = entry->path().filename().string();
    // A file named only ".json" has no name before the suffix and is left out. "level1.json" has
    // 11 characters, less 5 for the suffix, which leaves "level1".
    if (fileName.size() <= suffix.size() || !fileName.ends_with(suffix)) continue;
    std::string name = fileName.substr(0, fileName.size() - suffix.size());
    if (IsValidName(name)) names.push_back(std::move(name));
  }
  // Directory order is unspecified, so sorting gives callers the same order every time.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace Platform
