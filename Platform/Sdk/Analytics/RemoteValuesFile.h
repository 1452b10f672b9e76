// The local file that stands in for the remote-configuration server: its format, and where it is found.
//
//   { "_source": "...", "values": { "key": "text", "flag": true, "count": 3, "record": { ... } } }
//
// Each value becomes the text a look-up answers: a string as it is, a number or boolean as its JSON text
// ("3", "true"), an object or array as its compact JSON. Other top-level members are comments.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Sdk::Analytics {

using RemoteValueMap = std::map<std::string, std::string>;

class RemoteValuesFile {
 public:
  static constexpr const char* SETTING_NAME = "RemoteValues";
  static constexpr std::size_t MAX_BYTES = 1u << 20;
  static constexpr int MAX_DEPTH = 32;
  static constexpr std::size_t MAX_KEY_LENGTH = 256;

  // The values of a file's text, or nullopt with the reason in `error`; one bad entry rejects the whole
  // file, so a half-read configuration is never served.
  static std::optional<RemoteValueMap> Parse(std::string_view text, std::string* error = nullptr);

  // The file the app named (--remote-values), else assets/settings/RemoteValues.json. Reset with static state.
  static void SetPath(std::filesystem::path file);
  static std::filesystem::path Path();

  // Reads and parses the file in use; nullopt with the reason in `error` when it is missing or bad.
  static std::optional<RemoteValueMap> Load(std::string* error = nullptr);
};

}  // namespace Platform::Sdk::Analytics
