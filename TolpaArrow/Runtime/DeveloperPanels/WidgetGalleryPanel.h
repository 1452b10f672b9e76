// WidgetGalleryPanel: the developer overlay's widget gallery: while its panel is shown, a card over the game
// holds one working example of each widget (jiggle, multi-tap, sliced progress bar, toggle, hold button,
// centring in a scroll view, smooth follower, texture scroll, sequence player), and the panel shows their
// state with buttons to drive them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/DevOverlay/DevPanelHandle.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}
namespace Engine::UI {
class RectTransform;
class Text;
}  // namespace Engine::UI
namespace Corvane {
class SmoothGraphic;
}
namespace Corvane::Runtime::UI {
class HoldButton;
class Jiggle;
class MultiTapBtn;
class ProgressBarSlicedImage;
class ScrollToCenter;
class ToggleButton;
}  // namespace Corvane::Runtime::UI

namespace TolpaArrow {

class SkeletonSequencePlayer;
class UVscroll;

class WidgetGalleryPanel : public Engine::Component {
 public:
  static constexpr const char* PANEL = "Widget Gallery";
  static constexpr int SCROLL_ITEMS = 10;

  // The gallery's examples (made at creation, shown with the panel).
  Engine::Ref<Engine::Node> gallery;
  Engine::Ref<Corvane::Runtime::UI::Jiggle> jiggle;
  Engine::Ref<Corvane::Runtime::UI::MultiTapBtn> multiTap;
  Engine::Ref<Corvane::Runtime::UI::ProgressBarSlicedImage> progress;
  Engine::Ref<Corvane::Runtime::UI::ToggleButton> toggle;
  Engine::Ref<Corvane::Runtime::UI::HoldButton> hold;
  Engine::Ref<Corvane::Runtime::UI::ScrollToCenter> centre;
  std::vector<Engine::Ref<Engine::UI::RectTransform>> scrollItems;
  Engine::Ref<Corvane::SmoothGraphic> follower;
  Engine::Ref<UVscroll> scroll;
  Engine::Ref<SkeletonSequencePlayer> sequence;

  int multiTaps = 0;       // series completed
  int toggleChanges = 0;
  int heldFrames = 0;
  int sequencesCompleted = 0;

  // What the panel shows, row by row: a name and its value.
  std::vector<std::pair<std::string, std::string>> Rows() const;
  void CentreOn(int item);

  // The gallery's card on its own canvas over the game (hidden until the panel shows) and the panel.
  static WidgetGalleryPanel* Create();

 protected:
  void Awake() override;
  // The card follows the panel's visibility; its captions follow the widgets.
  void Update() override;

 private:
  void Build();
  void Draw();
  Engine::DevPanelHandle _panel;
  std::vector<Engine::ScopedConnection> _links;
  Engine::Ref<Engine::UI::Text> _status;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::WidgetGalleryPanel, "TolpaArrow.Runtime.DeveloperPanels", "WidgetGalleryPanel");
