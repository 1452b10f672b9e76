// EventTrigger: pointer events of its node handed to listeners added per event type (for scene wiring).
#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/UI/PointerHandlers.h"

namespace Engine::UI {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  struct Entry {
    EventTriggerType eventId;
    Event<PointerEventData&> callback;
    explicit Entry(EventTriggerType type) : eventId(type) {}
  };

  // The entries in the order added; each event runs every entry of its type.
  const std::vector<std::unique_ptr<Entry>>& Entries() const { return _entries; }
  Entry& AddEntry(EventTriggerType type);
  // Adds a listener to the first entry of the type (made when missing).
  Connection AddListener(EventTriggerType type, std::function<void(PointerEventData&)> listener);
  void ClearEntries() { _entries.clear(); }

  void OnPointerEnter(PointerEventData& data) override { Raise(EventTriggerType::PointerEnter, data); }
  void OnPointerExit(PointerEventData& data) override { Raise(EventTriggerType::PointerExit, data); }
  void OnPointerDown(PointerEventData& data) override { Raise(EventTriggerType::PointerDown, data); }
  void OnPointerUp(PointerEventData& data) override { Raise(EventTriggerType::PointerUp, data); }
  void OnPointerClick(PointerEventData& data) override { Raise(EventTriggerType::PointerClick, data); }
  void OnBeginDrag(PointerEventData& data) override { Raise(EventTriggerType::BeginDrag, data); }
  void OnDrag(PointerEventData& data) override { Raise(EventTriggerType::Drag, data); }
  void OnEndDrag(PointerEventData& data) override { Raise(EventTriggerType::EndDrag, data); }

 private:
  void Raise(EventTriggerType type, PointerEventData& data);
  std::vector<std::unique_ptr<Entry>> _entries;
};

}  // namespace Engine::UI
