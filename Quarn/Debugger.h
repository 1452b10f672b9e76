// The SDK's leveled logger: a line reaches the engine log only when the configured level admits it.
#pragma once

#include <optional>
#include <string_view>

#include "Quarn/ELogLevel.h"

namespace Quarn {

// The level is read from the SDK settings asset at every call (Info when the asset is missing).
// A tag gives the line "[tag] message"; an empty tag still gives the brackets.
class Debugger {
 public:
  using Tag = std::optional<std::string_view>;

  static void LogError(std::string_view message, Tag tag = std::nullopt);
  static void LogWarning(std::string_view message, Tag tag = std::nullopt);
  static void LogInfo(std::string_view message, Tag tag = std::nullopt);
  // Detail lines, written only at level Silly.
  static void LogSilly(std::string_view message, Tag tag = std::nullopt);

 private:
  static ELogLevel LogLevel();
  static void Write(ELogLevel level, std::string_view message, Tag tag);
};

}  // namespace Quarn
