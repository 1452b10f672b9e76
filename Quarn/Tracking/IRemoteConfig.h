// The SDK's remote-configuration service: whether data is fetched, and text values by key.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/IGlobalService.h"

namespace Quarn {

class IRemoteConfig : public IGlobalService<IRemoteConfig> {
 public:
  virtual bool IsDataFetched() const = 0;
  virtual std::string GetRemoteConfigData(std::string_view key, std::string_view defaultValue) = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::IRemoteConfig, "Quarn", "IRemoteConfig");
