// The attribution module's settings asset: the app token of each platform and the SDK's environment.
#pragma once

#include <string>
#include <tuple>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "Platform/Sdk/Attribution/AttributionEnvironment.h"
#include "Quarn/ScriptableSetting.h"

namespace Quarn::Attribution {

using AttributionEnvironment = Platform::Sdk::Attribution::AttributionEnvironment;

class AttributionConfig : public ScriptableSetting<AttributionConfig> {
 public:
  // The token of the build platform: Ios and Android their own, Windows the empty text. Another platform
  // value is a misuse (std::out_of_range).
  std::string AppToken() const;
  AttributionEnvironment Environment() const { return environment; }

  // Authored data of the packaged asset.
  std::string appTokenAndroid;
  std::string appTokenIos;
  AttributionEnvironment environment = AttributionEnvironment::Production;
};

}  // namespace Quarn::Attribution

TOLPA_TYPE_NAME(Quarn::Attribution::AttributionConfig, "Quarn.Attribution", "AttributionConfig");

template <>
struct Platform::Json::Schema<Quarn::Attribution::AttributionConfig> {
  using C = Quarn::Attribution::AttributionConfig;
  static constexpr auto members = std::make_tuple(Field("appTokenAndroid", &C::appTokenAndroid),
                                                  Field("appTokenIos", &C::appTokenIos),
                                                  Field("environment", &C::environment));
};
