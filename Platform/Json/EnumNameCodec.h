// JSON by name for enumerations declared with TOLPA_ENUM_NAMES, so a person can edit the file:
//   template <> struct Platform::Json::Codec<MyEnum> : Platform::Json::EnumNameCodec<MyEnum> {};
#pragma once

#include <string>

#include "Platform/Format.h"
#include "Platform/Json/Json.h"
#include "Platform/Reflection/EnumNames.h"

namespace Platform::Json {

template <Reflection::NamedEnum E>
struct EnumNameCodec {
  static Value Encode(E value, Flavour) { return Reflection::EnumText(value); }
  static bool Decode(const Value& json, E& out, Flavour, ReadReport& report) {
    if (!json.is_string()) return report.Fail(Format("expected a name, got {0}", KindName(json)));
    const auto parsed = Reflection::EnumParse<E>(json.get_ref<const std::string&>());
    if (!parsed) return report.Fail(Format("unknown name \"{0}\"", json.get_ref<const std::string&>()));
    out = *parsed;
    return true;
  }
};

}  // namespace Platform::Json
