// EventTrigger: per-type listener entries.
#include "Engine/UI/EventTrigger.h"

namespace Engine::UI {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
  _entries.push_back(std::make_unique<Entry>(type));
  return *_entries.back();
}

Connection EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> listener) {
  for (auto& entry : _entries) {
    if (entry->eventId == type) return entry->callback.Connect(std::move(listener));
  }
  return AddEntry(type).callback.Connect(std::move(listener));
}

void EventTrigger::Raise(EventTriggerType type, PointerEventData& data) {
  // Entries can be cleared by their own listeners: walk a snapshot of the live ones.
  std::vector<Entry*> matching;
  for (auto& entry : _entries) {
    if (entry->eventId == type) matching.push_back(entry.get());
  }
  for (Entry* entry : matching) {
    bool stillThere = false;
    for (auto& each : _entries) stillThere = stillThere || each.get() == entry;
    if (stillThere) entry->callback.InvokeSafe(data);
  }
}

}  // namespace Engine::UI
