// The engine's log lines (info, warning, error, exception), each with an optional context object.
#pragma once

#include <exception>
#include <string_view>

#include "Engine/Core/Object.h"
#include "Platform/Log.h"

namespace Engine::Debug {

// Forwards messages to the platform log, one function per severity, adding the name of the context
// object or an empty name when there is none. The name is passed as a view into the object's own
// string, so the object must stay alive during the call.
inline void Log(std::string_view message, const Object* context = nullptr) {
  Platform::Log::Info(message, context ? std::string_view(context->Name()) : std::string_view());
}
inline void LogWarning(std::string_view message, const Object* context = nullptr) {
  Platform::Log::Warning(message, context ? std::string_view(context->Name()) : std::string_view());
}
inline void LogError(std::string_view message, const Object* context = nullptr) {
  Platform::Log::Error(message, context ? std::string_view(context->Name()) : std::string_view());
}
inline void LogException(const std::exception& error, const Object* context = nullptr) {
  Platform::Log::Exception(error.what(), context ? std::string_view(context->Name()) : std::string_view());
}

}  // namespace Engine::Debug
