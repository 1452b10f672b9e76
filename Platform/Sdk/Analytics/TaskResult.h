// How an asynchronous request of the analytics and remote-configuration SDK ended, as its completion sees it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Sdk::Analytics {

enum class ETaskStatus { Completed, Faulted, Cancelled };

const char* TaskStatusName(ETaskStatus status);
std::optional<ETaskStatus> ParseTaskStatus(std::string_view name);

struct TaskResult {
  ETaskStatus status = ETaskStatus::Completed;
  std::string error;  // why it faulted; empty when it did not

  bool IsCompleted() const { return status == ETaskStatus::Completed; }
  bool IsFaulted() const { return status == ETaskStatus::Faulted; }
  bool IsCancelled() const { return status == ETaskStatus::Cancelled; }
};

// A result that carries a value; the value is meaningful only when the request completed.
template <typename T>
struct TaskResultOf : TaskResult {
  T value{};
};

}  // namespace Platform::Sdk::Analytics
