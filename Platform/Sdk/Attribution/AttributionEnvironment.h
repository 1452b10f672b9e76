// Where the attribution SDK sends its traffic: the sandbox for testing, or production.
#pragma once

#include "Platform/Json/EnumNameCodec.h"
#include "Platform/Reflection/EnumNames.h"

namespace Platform::Sdk::Attribution {

enum class AttributionEnvironment { Sandbox = 0, Production = 1 };

}  // namespace Platform::Sdk::Attribution

TOLPA_ENUM_NAMES(Platform::Sdk::Attribution::AttributionEnvironment,
                 {Platform::Sdk::Attribution::AttributionEnvironment::Sandbox, "Sandbox"},
                 {Platform::Sdk::Attribution::AttributionEnvironment::Production, "Production"});

// Written by name in settings assets ("Sandbox" or "Production").
template <>
struct Platform::Json::Codec<Platform::Sdk::Attribution::AttributionEnvironment>
    : Platform::Json::EnumNameCodec<Platform::Sdk::Attribution::AttributionEnvironment> {};
