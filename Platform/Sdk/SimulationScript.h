// Reading a simulated SDK's script from its settings asset: the defaults when there is none, and an
// error line with the defaults when the asset does not read as a script.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/Storage/Resources.h"

namespace Platform::Sdk {

// `parse(text, &error)` gives the script or nullopt; `what` names the script in the error line.
template <typename Script, typename Parse>
Script LoadSimulationScript(std::string_view settingName, std::string_view what, Parse parse) {
  const auto text = Resources::LoadSettingText(settingName);
  if (!text) return {};
  std::string error;
  std::optional<Script> script = parse(*text, &error);
  if (!script) {
    Log::Error(Format("Settings asset {0} is not a valid {1} ({2}); using the defaults", settingName, what, error));
    return {};
  }
  return *script;
}

}  // namespace Platform::Sdk
