// Timed completion queue drained on the frame thread.
#include "Platform/Sdk/CompletionQueue.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>

#include "Platform/Log.h"

namespace Platform::Sdk {
namespace {

// Pumped time is a sum of frame steps: a latency of 0.3 s reached by three steps of 0.1 s must count.
constexpr double DUE_TOLERANCE = 1e-9;

// NaN, infinities and negative values all become 0, so a bad frame step can never turn the clock
// back or make it NaN, which would leave no item due.
double NonNegative(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

}  // namespace

void CompletionQueue::Post(double delaySeconds, Action action) {
  if (!action) return;
  std::lock_guard lock(_mutex);
  _items.push_back({_now + NonNegative(delaySeconds), _nextOrder++, std::move(action)});
}

int CompletionQueue::Pump(double elapsedSeconds) {
  std::vector<Item> due;
  {
    std::lock_guard lock(_mutex);
    // A nested call leaves before the clock moves, so the seconds it was given are not counted.
    if (_pumping) return 0;
    _pumping = true;
    _now += NonNegative(elapsedSeconds);
    const auto firstLater = std::stable_partition(_items.begin(), _items.end(), [this](const Item& item) {
      return item.due <= _now + DUE_TOLERANCE;
    });
    // Due items leave the queue under the lock and run after it is released. Actions can therefore
    // call Post or PendingCount without deadlocking on the non-recursive mutex, and what they post
    // stays out of this batch.
    due.assign(std::make_move_iterator(_items.begin()), std::make_move_iterator(firstLater));
    _items.erase(_items.begin(), firstLater);
  }
  std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& item : due) {
    try {
      item.action();
    } catch (const std::exception& e) {
      Log::Exception(_title + " completion failed: " + e.what());
    } catch (...) {
      Log::Exception(_title + " completion failed with an unknown error");
    }
  }
  std::lock_guard lock(_mutex);
  _pumping = false;
  // Counts actions that threw as well as those that finished.
  return static_cast<int>(due.size());
}

std::size_t CompletionQueue::PendingCount() const {
  std::lock_guard lock(_mutex);
  return _items.size();
}

double CompletionQueue::Now() const {
  std::lock_guard lock(_mutex);
  return _now;
}

}  // namespace Platform::Sdk
