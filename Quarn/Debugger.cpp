// The SDK logger: level resolution and line assembly.
#include "Quarn/Debugger.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Quarn/QuarnSetting.h"

namespace Quarn {

void Debugger::LogError(std::string_view message, Tag tag) { Write(ELogLevel::Error, message, tag); }
void Debugger::LogWarning(std::string_view message, Tag tag) { Write(ELogLevel::Warning, message, tag); }
void Debugger::LogInfo(std::string_view message, Tag tag) { Write(ELogLevel::Info, message, tag); }
void Debugger::LogSilly(std::string_view message, Tag tag) { Write(ELogLevel::Silly, message, tag); }

ELogLevel Debugger::LogLevel() {
  // The asset is asked anew at every call, so a level changed at run time applies at once.
  if (ScriptableSetting<QuarnSetting>::IsExist()) {
    if (const QuarnSetting* setting = QuarnSetting::Instance()) return setting->LogLevel();
  }
  return ELogLevel::Info;
}

void Debugger::Write(ELogLevel level, std::string_view message, Tag tag) {
  if (LogLevel() < level) return;
  std::string line = tag ? "[" + std::string(*tag) + "] " + std::string(message) : std::string(message);
  switch (level) {
    case ELogLevel::Error: Engine::Debug::LogError(line); break;
    case ELogLevel::Warning: Engine::Debug::LogWarning(line); break;
    case ELogLevel::Info:
    case ELogLevel::Silly: Engine::Debug::Log(line); break;
  }
}

}  // namespace Quarn
