// What the SDK's dependency check found: whether the service can be used on this device.
#pragma once

#include <optional>
#include <string_view>

namespace Platform::Sdk::Analytics {

enum class EDependencyStatus { Available, Missing, Disabled, OutOfDate, Updating, PermissionDenied, Invalid, Unknown };

// The status's name as callers log it ("Available", "OutOfDate", ...).
const char* DependencyStatusName(EDependencyStatus status);
std::optional<EDependencyStatus> ParseDependencyStatus(std::string_view name);

}  // namespace Platform::Sdk::Analytics
