// SupportSettings: the settings asset with where players reach the studio: the support mail address and
// the host of the privacy page. Both are checked before use (see SupportLinks).
#pragma once

#include <string>
#include <tuple>

#include "Corvane/Runtime/Data/ScriptableSetting.h"
#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class SupportSettings : public Corvane::Runtime::Data::ScriptableSetting<SupportSettings> {
 public:
  std::string supportAddress;     // "name@host"
  std::string privacyPolicyHost;  // a DNS host name, no scheme, port or path
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::SupportSettings, "TolpaArrow.Runtime.UISystem", "SupportSettings");

template <>
struct Platform::Json::Schema<TolpaArrow::SupportSettings> {
  using T = TolpaArrow::SupportSettings;
  static constexpr auto members = std::make_tuple(Field("supportAddress", &T::supportAddress),
                                                  Field("privacyPolicyHost", &T::privacyPolicyHost));
};
