// Parsing and locating the local remote-values file.
#include "Platform/Sdk/Analytics/RemoteValuesFile.h"

#include "Platform/Format.h"
#include "Platform/Json/Json.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PathSlot.h"
#include "Platform/Storage/Resources.h"

namespace Platform::Sdk::Analytics {
namespace {

// An empty slot means the packaged settings asset.
PathSlot& PathOverride() {
  static PathSlot slot("Platform.Sdk.Analytics.RemoteValuesFile", [] { return std::filesystem::path(); });
  return slot;
}

// Lets each check refuse in one statement; error may be null when the caller wants no reason.
std::optional<RemoteValueMap> Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

}  // namespace

// All or nothing: the first bad entry fails the whole text, so no partly filled map is returned.
// Top-level members other than "values" are ignored.
std::optional<RemoteValueMap> RemoteValuesFile::Parse(std::string_view text, std::string* error) {
  std::string parseError;
  auto json = Json::Parse(text, &parseError, Json::Limits{MAX_BYTES, MAX_DEPTH});
  if (!json) return Fail(error, parseError);
  if (!json->is_object()) return Fail(error, Format("expected an object at the top, got {0}", Json::KindName(*json)));
  const auto values = json->find("values");
  if (values == json->end()) return Fail(error, "no \"values\" member");
  if (!values->is_object()) return Fail(error, Format("\"values\" must be an object, got {0}", Json::KindName(*values)));
  RemoteValueMap map;
  for (auto it = values->begin(); it != values->end(); ++it) {
    const std::string& key = it.key();
    if (key.empty() || key.size() > MAX_KEY_LENGTH) {
      return Fail(error, Format("a key must have 1 to {0} characters", MAX_KEY_LENGTH));
    }
    const auto& value = it.value();
    if (value.is_null()) return Fail(error, Format("\"{0}\" has no value (null)", key));
    // Strings are stored without their quotes; other kinds are kept as JSON text, so true becomes
    // "true" and a nested object stays readable as JSON.
    map[key] = value.is_string() ? value.get<std::string>() : Json::Dump(value);
  }
  return map;
}

void RemoteValuesFile::SetPath(std::filesystem::path file) { PathOverride().Set(std::move(file)); }

// Names the file in use, whether overridden or packaged. It does not check that the file exists.
std::filesystem::path RemoteValuesFile::Path() {
  auto file = PathOverride().Get();
  return file.empty() ? Resources::Root() / "settings" / (std::string(SETTING_NAME) + ".json") : file;
}

// Reads the override if one is set, else the packaged setting, then parses it. Nothing is cached
// here, so each call reads again.
std::optional<RemoteValueMap> RemoteValuesFile::Load(std::string* error) {
  const auto overridden = PathOverride().Get();
  // The resolved path, so messages name a file even when no override is set.
  const auto shown = Path().string();
  std::optional<std::string> text;
  std::string readError;
  if (overridden.empty()) {
    text = Resources::LoadSettingText(SETTING_NAME);
    // LoadSettingText is given nowhere to put a reason, so a general one is written here;
    // ReadTextFile below fills in its own.
    if (!text) readError = Format("Remote values file {0} cannot be read or does not exist", shown);
  } else {
    text = ReadTextFile(overridden, &readError, MAX_BYTES);
  }
  if (!text) return Fail(error, readError);
  std::string parseError;
  auto values = Parse(*text, &parseError);
  // Parse knows only the text, so the path is added to its reason here.
  if (!values) return Fail(error, Format("Remote values file {0} is malformed: {1}", shown, parseError));
  return values;
}

}  // namespace Platform::Sdk::Analytics
