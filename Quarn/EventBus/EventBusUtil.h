// Start-up discovery of the game modules' event record types, and the clearing of their buses.
#pragma once

#include <functional>
#include <typeindex>
#include <vector>

namespace Quarn {

template <typename T>
class EventBus;

// A bus is named by its event record type: EventBusTypes lists the record types whose buses exist for
// ClearAllBuses. In this program discovery finds no event types, so both lists stay empty.
class EventBusUtil {
 public:
  static std::vector<std::type_index>& EventTypes();
  static std::vector<std::type_index>& EventBusTypes();

  // Run once at start-up: the event types of the game modules and a line per bus.
  static void Initialize();
  // Writes "Clearing all buses...", then clears each bus of EventBusTypes in order.
  static void ClearAllBuses();

 private:
  template <typename T>
  friend class EventBus;
  // Each bus hands over its clearing at its first use; kept for the run (it is code, not state).
  static void AddBus(std::type_index eventType, std::function<void()> clear);
};

}  // namespace Quarn
