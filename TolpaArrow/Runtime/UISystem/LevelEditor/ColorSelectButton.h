// ColorSelectButton: one colour swatch of the editor's inspector: its image shows the colour, its marker
// shows when it is the piece's colour, and a click hands the swatch to whoever listens.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Color.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}

namespace TolpaArrow {

class ColorSelectButton : public Engine::Component {
 public:
  Engine::Ref<Engine::Node> selected;  // the marker shown while this is the choice
  Engine::Event<ColorSelectButton*> onClick;

  // The image shows the colour, opaque; the marker follows isSelected.
  void Initialize(const Engine::Color& color, bool isSelected);
  void SetSelected(bool isSelected);
  bool IsSelected() const;
  void OnClick();
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::ColorSelectButton, "TolpaArrow.Runtime.UISystem.LevelEditor", "ColorSelectButton");
