// How much the attribution SDK writes to the log: the configured level and every level above it.
#pragma once

#include "Platform/Reflection/EnumNames.h"

namespace Platform::Sdk::Attribution {

enum class AttributionLogLevel { Verbose = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Assert = 5, Suppress = 6 };

}  // namespace Platform::Sdk::Attribution

TOLPA_ENUM_NAMES(Platform::Sdk::Attribution::AttributionLogLevel,
                 {Platform::Sdk::Attribution::AttributionLogLevel::Verbose, "Verbose"},
                 {Platform::Sdk::Attribution::AttributionLogLevel::Debug, "Debug"},
                 {Platform::Sdk::Attribution::AttributionLogLevel::Info, "Info"},
                 {Platform::Sdk::Attribution::AttributionLogLevel::Warn, "Warn"},
                 {Platform::Sdk::Attribution::AttributionLogLevel::Error, "Error"},
                 {Platform::Sdk::Attribution::AttributionLogLevel::Assert, "Assert"},
                 {Platform::Sdk::Attribution::AttributionLogLevel::Suppress, "Suppress"});
