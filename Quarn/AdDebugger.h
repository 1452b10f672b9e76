// The ad module's logger: every line behind the tag "Ads"; all but errors exist only in QUARN_DEBUG builds.
#pragma once

#include <string_view>

#include "Quarn/Debugger.h"

namespace Quarn {

class AdDebugger {
 public:
  static constexpr std::string_view DEBUG_TAG = "Ads";

#if defined(QUARN_DEBUG) && QUARN_DEBUG
  static void Log(std::string_view message) { Debugger::LogInfo(message, DEBUG_TAG); }
  static void LogWarning(std::string_view message) { Debugger::LogWarning(message, DEBUG_TAG); }
  static void LogSilly(std::string_view message) { Debugger::LogSilly(message, DEBUG_TAG); }
#else
  // Compiled out: the calls vanish and not even the settings asset is asked for the level.
  static void Log(std::string_view) {}
  static void LogWarning(std::string_view) {}
  static void LogSilly(std::string_view) {}
#endif
  static void LogError(std::string_view message) { Debugger::LogError(message, DEBUG_TAG); }
};

}  // namespace Quarn
