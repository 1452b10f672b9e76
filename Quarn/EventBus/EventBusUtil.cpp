// Event bus discovery and clearing.
#include "Quarn/EventBus/EventBusUtil.h"

#include <map>
#include <string>

#include "Engine/Core/Debug.h"
#include "Platform/Reflection/TypeRegistry.h"
#include "Platform/StaticState.h"
#include "Quarn/EventBus/IEvent.h"
#include "Quarn/EventBus/PredefinedAssemblyUtil.h"

namespace Quarn {
namespace {

// Finds the event record types of the game modules and clears their buses. Initialize fills both
// lists from one discovery, and ClearAllBuses walks the second, calling the clearing that each
// used bus handed over through AddBus. A static-state reset empties the lists but not the
// clearings, so ClearAllBuses reaches no bus until Initialize has run again.
struct Lists {
  std::vector<std::type_index> eventTypes;
  std::vector<std::type_index> eventBusTypes;
};

Lists& TheLists() {
  static Lists lists;
  // The reset assigns into the same object, so references given out by EventTypes and
  // EventBusTypes stay valid.
  static Platform::StaticStateRegistration reset("Quarn.EventBusUtil", [] { TheLists() = Lists{}; });
  return lists;
}

// Must survive a static-state reset: a bus calls AddBus only once in a run, so a dropped entry
// would not come back.
std::map<std::type_index, std::function<void()>>& Clearers() {
  static std::map<std::type_index, std::function<void()>> clearers;
  return clearers;
}

std::string BareName(std::type_index type) {
  const auto* info = Platform::Reflection::TypeRegistry::Find(type);
  return info ? info->bareName : std::string("?");
}

}  // namespace

std::vector<std::type_index>& EventBusUtil::EventTypes() { return TheLists().eventTypes; }
std::vector<std::type_index>& EventBusUtil::EventBusTypes() { return TheLists().eventBusTypes; }

void EventBusUtil::AddBus(std::type_index eventType, std::function<void()> clear) {
  Clearers()[eventType] = std::move(clear);
}

void EventBusUtil::Initialize() {
  auto& lists = TheLists();
  lists.eventTypes = PredefinedAssemblyUtil::GetTypes(typeid(IEvent));
  // Emptied first, so a repeated run does not list a type twice.
  lists.eventBusTypes.clear();
  for (const auto& type : lists.eventTypes) {
    lists.eventBusTypes.push_back(type);
    Engine::Debug::Log("Initialized EventBus<" + BareName(type) + ">");
  }
}

void EventBusUtil::ClearAllBuses() {
  Engine::Debug::Log("Clearing all buses...");
  // Works on a copy, so that code run by a clearing cannot upset the loop by changing the list.
  const auto busTypes = TheLists().eventBusTypes;
  for (const auto& type : busTypes) {
    auto found = Clearers().find(type);
    if (found != Clearers().end()) {
      found->second();
    } else {
      // A bus never used has no bindings; its clearing still says so.
      Engine::Debug::Log("Clearing " + BareName(type) + " bindings");
    }
  }
}

}  // namespace Quarn
