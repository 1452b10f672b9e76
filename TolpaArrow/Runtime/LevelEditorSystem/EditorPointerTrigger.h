// EditorPointerTrigger: the editor board's pointer trigger: each frame it turns the mouse's buttons (and a
// single finger, as the primary button) into press, drag and release events with the screen position and
// button. A press that the interface or a developer panel took is not the board's, nor is its drag or release;
// a press it claims is not the board drag's either.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/UI/PointerEventData.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class EditorPointerTrigger : public Engine::Component {
 public:
  Engine::Event<const Engine::UI::PointerEventData*> pointerDown;
  Engine::Event<const Engine::UI::PointerEventData*> pointerDrag;
  Engine::Event<const Engine::UI::PointerEventData*> pointerUp;
  // Asked at each press: true keeps the press's touch for the trigger alone (a stroke does not drag the board).
  std::function<bool()> claimsPress;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Press {
    int pointerId = 0;
    glm::vec2 last{0.0f};
    glm::vec2 start{0.0f};
  };
  void Raise(Engine::Event<const Engine::UI::PointerEventData*>& event, int button, const Press& press, glm::vec2 at);
  void TrackMouse(int button);
  void TrackFinger();

  std::array<std::optional<Press>, 3> _mouse;  // by button
  std::optional<Press> _finger;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::EditorPointerTrigger, "TolpaArrow.Runtime.LevelEditorSystem", "EditorPointerTrigger");
