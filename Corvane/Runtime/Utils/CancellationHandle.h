// The caller's handle on a running timeout or interval: cancel it, or ask whether it was cancelled.
#pragma once

#include <stop_token>

namespace Corvane::Runtime::Utils {

// Copies share one cancellation. Dropping every copy does not cancel: the running wait keeps its token.
class CancellationHandle {
 public:
  CancellationHandle() = default;

  void Cancel() { _source.request_stop(); }
  bool IsCancellationRequested() const { return _source.stop_requested(); }
  std::stop_token Token() const { return _source.get_token(); }

 private:
  std::stop_source _source;
};

}  // namespace Corvane::Runtime::Utils
