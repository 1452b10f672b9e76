// The installation id: random, made once per data folder, kept in a small file there and read back later.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Sdk::Analytics {

class InstallationId {
 public:
  static constexpr const char* FILE_NAME = "analytics_installation_id.txt";

  // A new random id in the 8-4-4-4-12 lower-case hexadecimal form of a version-4 UUID; nullopt when the
  // system's secure generator fails.
  static std::optional<std::string> Make(std::string* error = nullptr);
  // Whether the text has that form (either letter case).
  static bool IsValid(std::string_view text);

  // The id stored in the folder, else a new one written there atomically. A stored file that does not
  // hold an id is renamed aside (never deleted) and replaced. Nullopt with the reason in `error` when
  // the id can be neither read nor stored.
  static std::optional<std::string> LoadOrCreate(const std::filesystem::path& folder, std::string* error = nullptr);
};

}  // namespace Platform::Sdk::Analytics
