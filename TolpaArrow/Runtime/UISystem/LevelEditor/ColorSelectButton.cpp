// The colour swatch.
#include "TolpaArrow/Runtime/UISystem/LevelEditor/ColorSelectButton.h"

#include "Engine/Core/Node.h"
#include "Engine/UI/Image.h"

namespace TolpaArrow {

// Paints the swatch and keeps its chosen state solely in the marker node's active flag, so a
// swatch without a marker reads as unselected whatever SetSelected was given; OnClick passes the
// swatch itself to its listeners.
void ColorSelectButton::Initialize(const Engine::Color& color, bool isSelected) {
  if (auto* image = GetComponent<Engine::UI::Image>()) image->SetColor({color.r, color.g, color.b, 1});
  SetSelected(isSelected);
}

void ColorSelectButton::SetSelected(bool isSelected) {
  if (Engine::Node* marker = selected.Get()) marker->SetActive(isSelected);
}

bool ColorSelectButton::IsSelected() const {
  const Engine::Node* marker = selected.Get();
  return marker && marker->ActiveSelf();
}

void ColorSelectButton::OnClick() { onClick.InvokeSafe(this); }

}  // namespace TolpaArrow
