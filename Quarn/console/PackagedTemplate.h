// The look of a developer tool from its packaged template "<folder>/<name>.json", read with the
// field-based reader (missing keys keep T's defaults).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Debug.h"
#include "Platform/Json/Json.h"
#include "Platform/Storage/Resources.h"

namespace Quarn {

// None, with an error line naming the template, when it is missing or unreadable.
template <typename T>
std::optional<T> LoadPackagedTemplate(std::string_view folder, std::string_view name) {
  const std::string quoted = "\"" + std::string(name) + "\"";
  const auto text = Platform::Resources::LoadText(folder, name, "json");
  if (!text) {
    Engine::Debug::LogError("The " + quoted + " template was not found among the packaged resources");
    return std::nullopt;
  }
  T look;
  std::string error;
  if (!Platform::Json::FromJson(*text, look, Platform::Json::Flavour::FieldBased, &error)) {
    Engine::Debug::LogError("The " + quoted + " template is unreadable: " + error);
    return std::nullopt;
  }
  return look;
}

}  // namespace Quarn
