// The SDK's own settings asset: the log level of the SDK logger.
#pragma once

#include <tuple>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/ELogLevel.h"
#include "Quarn/ScriptableSetting.h"

namespace Quarn {

class QuarnSetting : public ScriptableSetting<QuarnSetting> {
 public:
  ELogLevel LogLevel() const { return logLevel; }

  // Authored data of the packaged asset.
  ELogLevel logLevel = ELogLevel::Info;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::QuarnSetting, "Quarn", "QuarnSetting");

template <>
struct Platform::Json::Schema<Quarn::QuarnSetting> {
  static constexpr auto members = std::make_tuple(Field("logLevel", &Quarn::QuarnSetting::logLevel));
};
