// ArrowInspector: the editor's panel of the selected piece: its name, a swatch per piece colour (the
// white first, for a random colour) with the piece's own marked, recolouring by swatch and deleting
// (its control or Z); Escape closes it, and so does the piece's end.
#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/GameplaySystem/NodeTemplate.h"

namespace Engine {
class Node;
}
namespace Engine::UI {
class Text;
}

namespace TolpaArrow {

class Arrow;
class ColorSelectButton;

class ArrowInspector : public Engine::Component {
 public:
  static constexpr float HIGHLIGHT_FREQUENCY = 5;

  Engine::Ref<Engine::UI::Text> arrowNameText;
  NodeTemplate arrowColorSelectButtonPrefab;  // a node with a ColorSelectButton at its root
  Engine::Ref<Engine::Node> arrowColorButtonContainer;

  // Shows the panel for the piece, or closes it for none.
  void InspectArrow(Arrow* piece);
  // Recolours the inspected piece with the swatch's colour (the first swatch: a random one).
  void ChangeColor(ColorSelectButton* button);
  // Destroys the inspected piece (at the end of the frame) and closes the panel.
  void DeleteArrow();

  Arrow* CurrentArrow() const { return _currentArrow.Get(); }
  const std::vector<Engine::Ref<ColorSelectButton>>& Swatches() const { return _colorSelectButtons; }

  // The panel under `parent` (hidden): the name, the swatch row and the delete control.
  static ArrowInspector* Create(Engine::Node& parent);

 protected:
  void Update() override;

 private:
  void BuildSwatches();

  std::vector<Engine::Ref<ColorSelectButton>> _colorSelectButtons;
  Engine::Ref<Arrow> _currentArrow;
  bool _swatchesBuilt = false;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::ArrowInspector, "TolpaArrow.Runtime.UISystem.LevelEditor", "ArrowInspector");
