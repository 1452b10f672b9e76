// Names of the task states, as the simulation settings write them.
#include "Platform/Sdk/Analytics/TaskResult.h"

namespace Platform::Sdk::Analytics {

const char* TaskStatusName(ETaskStatus status) {
  switch (status) {
    case ETaskStatus::Completed: return "Completed";
    case ETaskStatus::Faulted: return "Faulted";
    case ETaskStatus::Cancelled: return "Cancelled";
  }
  return "Unknown";
}

std::optional<ETaskStatus> ParseTaskStatus(std::string_view name) {
  for (auto status : {ETaskStatus::Completed, ETaskStatus::Faulted, ETaskStatus::Cancelled}) {
    if (name == TaskStatusName(status)) return status;
  }
  return std::nullopt;
}

}  // namespace Platform::Sdk::Analytics
