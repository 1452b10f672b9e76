// Loading the generator settings asset.
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelGenConfig.h"

#include "Platform/Log.h"
#include "Platform/Storage/Resources.h"

namespace TolpaArrow {

// Finds the settings text by name and parses it, returning a config only when both steps succeed
// and logging which one failed otherwise.
std::optional<LevelGenConfig> LevelGenConfig::LoadAsset(std::string_view assetName) {
  const auto text = Platform::Resources::LoadSettingText(assetName);
  if (!text) {
    Platform::Log::Error(Platform::Format("Generator settings {0} are missing: there is no settings/{0}.json", assetName));
    return std::nullopt;
  }
  LevelGenConfig config;
  std::string error;
  // Parsing fills a local config, so a failure part way never hands half-read settings to the
  // caller.
  if (!Platform::Json::FromJson(*text, config, Platform::Json::Flavour::FieldBased, &error)) {
    Platform::Log::Error(Platform::Format("Generator settings {0} are unreadable: {1}", assetName, error));
    return std::nullopt;
  }
  return config;
}

}  // namespace TolpaArrow
