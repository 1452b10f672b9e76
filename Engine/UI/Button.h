// Button: raises onClick when a left press is released over it while it is interactable.
#pragma once

#include "Engine/Core/Event.h"
#include "Engine/UI/Selectable.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
 public:
  // Handlers that throw are logged; the others still run.
  Event<> onClick;

  // Clicks the button as a pointer would (nothing while it is not interactable).
  void Press();
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace Engine::UI
