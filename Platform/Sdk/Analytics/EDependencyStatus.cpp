// Names of the dependency-check statuses.
#include "Platform/Sdk/Analytics/EDependencyStatus.h"

namespace Platform::Sdk::Analytics {
namespace {

// Turns dependency statuses into names and back. Parsing walks this table and compares each
// entry's DependencyStatusName, so the spellings live in the switch alone; a new status must be
// added to both, or its name will not parse.
constexpr EDependencyStatus ALL[] = {EDependencyStatus::Available,        EDependencyStatus::Missing,
                                     EDependencyStatus::Disabled,         EDependencyStatus::OutOfDate,
                                     EDependencyStatus::Updating,         EDependencyStatus::PermissionDenied,
                                     EDependencyStatus::Invalid,          EDependencyStatus::Unknown};

}  // namespace

const char* DependencyStatusName(EDependencyStatus status) {
  switch (status) {
    case EDependencyStatus::Available: return "Available";
    case EDependencyStatus::Missing: return "Missing";
    case EDependencyStatus::Disabled: return "Disabled";
    case EDependencyStatus::OutOfDate: return "OutOfDate";
    case EDependencyStatus::Updating: return "Updating";
    case EDependencyStatus::PermissionDenied: return "PermissionDenied";
    case EDependencyStatus::Invalid: return "Invalid";
    case EDependencyStatus::Unknown: return "Unknown";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

// The match is exact and case-sensitive: "available" gives nullopt, while "Unknown" gives the
// status of that name.
std::optional<EDependencyStatus> ParseDependencyStatus(std::string_view name) {
  for (auto status : ALL) {
    if (name == DependencyStatusName(status)) return status;
  }
  return std::nullopt;
}

}  // namespace Platform::Sdk::Analytics
