// The game's remote-configuration service: whether its data is fetched, and typed values by key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/IGlobalService.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteValueText.h"

namespace TolpaArrow {

class ITolpaArrowRemoteConfig : public Quarn::IGlobalService<ITolpaArrowRemoteConfig> {
 public:
  virtual bool IsDataFetched() const = 0;

  // The service's text for the key once its data is fetched; none before that, for an undefined or empty
  // value, and when the look-up fails (silently).
  virtual std::optional<std::string> GetRemoteText(std::string_view key) = 0;

  // The remote value as T, or `defaultValue` when there is no remote text; a text that does not convert
  // gives T's zero value and an exception line.
  template <RemoteValueType T>
  T GetRemoteConfigData(std::string_view key, T defaultValue) {
    const auto text = GetRemoteText(key);
    if (!text) return defaultValue;
    return RemoteValueText::GetReturnValue<T>(*text);
  }
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::ITolpaArrowRemoteConfig, "TolpaArrow.Runtime.CoreSystem", "ITolpaArrowRemoteConfig");
