// The framework's empty settings asset, kept as part of its public surface.
#pragma once

#include <tuple>

#include "Corvane/Runtime/Data/ScriptableSetting.h"
#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"

namespace Corvane::Runtime::Data {

class QuickAccessDatabase : public ScriptableSetting<QuickAccessDatabase> {};

}  // namespace Corvane::Runtime::Data

TOLPA_TYPE_NAME(Corvane::Runtime::Data::QuickAccessDatabase, "Corvane.Runtime.Data", "QuickAccessDatabase");

template <>
struct Platform::Json::Schema<Corvane::Runtime::Data::QuickAccessDatabase> {
  static constexpr auto members = std::make_tuple();
};
