// Selectable: the base of controls (buttons, dropdowns): interactable, and a tint of its target graphic
// that follows the pointer (normal, highlighted, pressed, disabled).
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/PointerHandlers.h"

namespace Engine::UI {

class Graphic;

struct ColorBlock {
  glm::vec4 normal{1, 1, 1, 1};
  glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1};
  glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1};
  glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value);
  // Interactable itself, enabled, and under canvas groups that all allow interaction.
  bool IsInteractable() const;

  // The graphic tinted by the state; the image on the same node unless set.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& colors);
  SelectionState State() const;

  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Keeps the tint right when groups above change without telling the control.
  void LateUpdate() override;
  void ApplyTint();

 private:
  bool _interactable = true;
  bool _pointerInside = false;
  bool _pointerDown = false;
  ColorBlock _colors;
  Ref<Graphic> _targetGraphic;
};

}  // namespace Engine::UI
