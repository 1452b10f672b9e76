// A simulated SDK's hand-over to the frame thread: completions wait here until their latency has passed in
// pumped time, then run inside Pump, never inside the call that posted them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Sdk {

class CompletionQueue {
 public:
  using Action = std::function<void()>;

  // `title` names the SDK in the line about a failed completion.
  explicit CompletionQueue(std::string title = "SDK") : _title(std::move(title)) {}

  // Safe from any thread. The action becomes due once `delaySeconds` of pumped time have passed; a delay
  // of zero (or less) runs it at the next Pump.
  void Post(double delaySeconds, Action action);

  // Frame thread. Advances the queue's clock by `elapsedSeconds`, then runs the due actions in due order
  // (ties in posting order). Actions posted while it runs wait for the next Pump, so a chain of requests
  // takes one pump per link at least. A throwing action is logged and the rest still run. A nested call
  // from inside an action does nothing. Answers how many actions ran.
  int Pump(double elapsedSeconds);

  std::size_t PendingCount() const;
  // Seconds pumped so far.
  double Now() const;

 private:
  struct Item {
    double due;
    std::uint64_t order;
    Action action;
  };

  std::string _title;
  mutable std::mutex _mutex;
  std::vector<Item> _items;
  double _now = 0;
  std::uint64_t _nextOrder = 0;
  bool _pumping = false;
};

}  // namespace Platform::Sdk
