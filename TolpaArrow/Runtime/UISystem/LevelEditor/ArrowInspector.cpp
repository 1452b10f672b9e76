// The selected piece's panel.
#include "TolpaArrow/Runtime/UISystem/LevelEditor/ArrowInspector.h"

#include <algorithm>

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayDatabase.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"
#include "TolpaArrow/Runtime/UISystem/LevelEditor/ColorSelectButton.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"

namespace TolpaArrow {

// Runs the panel around one reference, _currentArrow: InspectArrow sets it, highlights the piece
// and shows the node, and a null piece empties it and hides the node again. Swatch order gives a
// click its meaning: swatch 0 stands for colour index -1, swatch i for database colour i - 1, so
// InspectArrow adds one where ChangeColor takes one away. The swatches are built in the first
// InspectArrow call, so Create fills in the container and the template beforehand. Update polls
// for a lost piece and for the keys.
void ArrowInspector::Update() {
  if (!_currentArrow) {
    InspectArrow(nullptr);  // the piece went (a new board, a deletion)
    return;
  }
  // Escape is tested first: if it comes in the same frame as Z, _currentArrow is already empty
  // when DeleteArrow runs, and nothing is destroyed.
  if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) InspectArrow(nullptr);
  if (Engine::Input::GetKeyDown(Engine::KeyCode::Z)) DeleteArrow();
}

void ArrowInspector::BuildSwatches() {
  // Raised before the checks, so building is tried once per inspector and later changes to the
  // database's colours do not reach the row.
  _swatchesBuilt = true;
  Engine::Node* container = arrowColorButtonContainer.Get();
  if (!container || !arrowColorSelectButtonPrefab) return;
  // White goes in outside the database lookup, so the random choice is offered even without a
  // database. Three materials give four swatches, with database colour 2 on swatch 3.
  std::vector<Engine::Color> colors{Engine::Color::White()};
  if (const Database* database = GameplayDatabase::Find()) {
    for (int i = 0; i < database->ColorMaterialCount(); ++i) {
      const auto material = database->ColorMaterial(i);
      // A missing material still takes a white slot; leaving it out would shift each later swatch
      // onto its neighbour's colour index.
      colors.push_back(material ? material->GetColor() : Engine::Color::White());
    }
  }
  for (const Engine::Color& color : colors) {
    Engine::Node* node = arrowColorSelectButtonPrefab(container);
    auto* swatch = node ? node->GetComponent<ColorSelectButton>() : nullptr;
    if (!swatch) continue;
    swatch->Initialize(color, false);
    // The listener holds a reference, not a bare this, so a click that outlives the inspector does
    // nothing.
    swatch->onClick.Connect([self = Engine::Ref<ArrowInspector>(this)](ColorSelectButton* button) {
      if (ArrowInspector* inspector = self.Get()) inspector->ChangeColor(button);
    });
    _colorSelectButtons.emplace_back(swatch);
  }
}

void ArrowInspector::InspectArrow(Arrow* piece) {
  if (!_swatchesBuilt) BuildSwatches();
  // Comes before the null test, so closing the panel takes the highlight off as well as moving to
  // another piece does.
  if (Arrow* previous = _currentArrow.Get()) previous->ClearHighlight();
  if (!piece) {
    _currentArrow = Engine::Ref<Arrow>();
    GetNode()->SetActive(false);
    return;
  }
  _currentArrow = Engine::Ref<Arrow>(piece);
  piece->Highlight(Engine::Color::White(), HIGHLIGHT_FREQUENCY);
  if (Engine::UI::Text* name = arrowNameText.Get()) name->SetText(piece->GetNode()->Name());
  // A negative index means the piece has no fixed colour and marks swatch 0; fixed colour 2 marks
  // swatch 3.
  const int marked = piece->FixedColorIndex() < 0 ? 0 : piece->FixedColorIndex() + 1;
  for (std::size_t i = 0; i < _colorSelectButtons.size(); ++i) {
    if (ColorSelectButton* swatch = _colorSelectButtons[i].Get()) swatch->SetSelected(static_cast<int>(i) == marked);
  }
  GetNode()->SetActive(true);
}

void ArrowInspector::ChangeColor(ColorSelectButton* button) {
  Arrow* piece = _currentArrow.Get();
  if (!piece || !button) return;
  // Matches the swatch itself and not its colour, since white can appear more than once in the
  // row. A button from elsewhere changes nothing.
  const auto it = std::find_if(_colorSelectButtons.begin(), _colorSelectButtons.end(),
                               [&](const auto& swatch) { return swatch.Is(button); });
  if (it == _colorSelectButtons.end()) return;
  const int k = static_cast<int>(it - _colorSelectButtons.begin());
  // Undoes the shift made in InspectArrow: swatch 0 passes -1, swatch 3 passes 2.
  piece->ApplyColorSelection(k - 1);
  for (std::size_t i = 0; i < _colorSelectButtons.size(); ++i) {
    if (ColorSelectButton* swatch = _colorSelectButtons[i].Get()) swatch->SetSelected(static_cast<int>(i) == k);
  }
}

// Reached from the delete control and from Z in Update, so it has to accept an empty selection.
void ArrowInspector::DeleteArrow() {
  Arrow* piece = _currentArrow.Get();
  if (!piece) return;
  Engine::Destroy(piece->GetNode());
  // Gone from the saved board from now on, though its node lasts to the end of the frame.
  _currentArrow = Engine::Ref<Arrow>();
  GetNode()->SetActive(false);
}

// ---- The panel -------------------------------------------------------------------------------------

namespace {

using namespace ThemeWidgets;

constexpr glm::vec2 PANEL_SIZE{1000, 340};
// The marker is derived from this: 68 wide and 14 high, centred 58 below the swatch's middle,
// which leaves 9 units between it and the swatch's lower edge.
constexpr float SWATCH = 84;
constexpr glm::vec2 DELETE_SIZE{220, 110};

Engine::Node* Swatch(Engine::Node* container) {
  auto* face = Box("Swatch", *container, {SWATCH, SWATCH})->GetNode()->AddComponent<Engine::UI::Image>();
  face->SetSprite(std::string(Theme::Sprites::PLATE));
  face->SetType(Engine::UI::ImageType::Sliced);
  auto* swatch = face->GetNode()->AddComponent<ColorSelectButton>();
  // The marker: a bar under the swatch while it is the piece's colour.
  swatch->selected = Sliced("Selected", *face->GetNode(), Theme::Sprites::PILL, {SWATCH - 16, 14},
                            {0, -SWATCH / 2 - 16}, Theme::INK)->GetNode();
  swatch->selected.Get()->SetActive(false);
  Bind(MakeButton(*face), swatch, &ColorSelectButton::OnClick);
  return face->GetNode();
}

}  // namespace

ArrowInspector* ArrowInspector::Create(Engine::Node& parent) {
  // Positions count from the middle of a screen 1920 units high, so -960 is its lower edge; adding
  // half the panel's height rests the panel's bottom on the SAFE_BOTTOM line.
  Engine::Node& node = *Box("ArrowInspector", parent, PANEL_SIZE, {0, -960 + Theme::SAFE_BOTTOM + PANEL_SIZE.y / 2})->GetNode();
  node.SetActive(false);
  Sliced("Card", node, Theme::Sprites::PANEL, PANEL_SIZE);
  auto* inspector = node.AddComponent<ArrowInspector>();

  // The width leaves one SPACE_L at the left edge, one before the delete control and one after it;
  // the shift to the left keeps those three gaps equal.
  auto* title = Box("Name", node, {PANEL_SIZE.x - DELETE_SIZE.x - 3 * Theme::SPACE_L, 80},
                    {-DELETE_SIZE.x / 2 - Theme::SPACE_L / 2, PANEL_SIZE.y / 2 - 70});
  inspector->arrowNameText = Label("Text", *title->GetNode(), "", Theme::FONT_BODY, Theme::INK);
  Engine::UI::Button* remove = LabelledButton("Delete", node, "Delete", {Theme::Sprites::BUTTON_DANGER, Theme::DANGER_RIM, {}, Theme::TEXT_LIGHT, Theme::FONT_BUTTON},
                                              DELETE_SIZE, {PANEL_SIZE.x / 2 - Theme::SPACE_L - DELETE_SIZE.x / 2,
                                                            PANEL_SIZE.y / 2 - 80});
  Bind(remove, inspector, &ArrowInspector::DeleteArrow);

  auto* row = Box("Swatches", node, {PANEL_SIZE.x - 2 * Theme::SPACE_L, SWATCH + 40}, {0, -50});
  auto* layout = row->GetNode()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
  layout->SetSpacing(Theme::SPACE_S);
  layout->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
  inspector->arrowColorButtonContainer = row->GetNode();
  inspector->arrowColorSelectButtonPrefab = Swatch;
  return inspector;
}

}  // namespace TolpaArrow
