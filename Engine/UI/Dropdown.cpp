// Dropdown: value, caption and the list built when it opens.
#include "Engine/UI/Dropdown.h"

#include <algorithm>

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"

namespace Engine::UI {

// Keeps a chosen index over a list of options and mirrors it in the caption. A left click builds a
// blocker and a scrolling list under the root canvas; clicking an item sets the value and closes
// them, clicking the blocker just closes them. The items are built from the options as they are at
// opening, so later changes to the options show the next time it opens. _list alone decides
// whether the dropdown counts as open.
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& text : texts) _options.push_back({text, {}});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
  _options.insert(_options.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  _options.clear();
  _value = 0;
  RefreshShownValue();
}

int Dropdown::Clamped(int value) const {
  // std::clamp needs its low bound not above its high one, and an empty list would give 0 and -1.
  // With three options, 7 becomes 2 and -4 becomes 0.
  if (_options.empty()) return 0;
  return std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
}

void Dropdown::SetValue(int value) {
  const int previous = _value;
  SetValueWithoutNotify(value);
  // Compared after clamping: with three options and the value at 2, SetValue(9) stays at 2 and
  // raises nothing.
  if (_value != previous) onValueChanged.InvokeSafe(_value);
}

void Dropdown::SetValueWithoutNotify(int value) {
  _value = Clamped(value);
  RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* text) {
  _captionText = Ref<Text>(text);
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
  _captionImage = Ref<Image>(image);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // The index needs no range check here: options are only appended, or cleared together with a
  // reset of _value to 0.
  const DropdownOption* option = _options.empty() ? nullptr : &_options[static_cast<std::size_t>(_value)];
  if (Text* text = _captionText.Get()) text->SetText(option ? option->text : std::string());
  if (Image* image = _captionImage.Get()) {
    image->SetSprite(option ? option->sprite : std::string());
    image->SetEnabled(option && !option->sprite.empty());
  }
}

RectTransform* Dropdown::List() const {
  Node* list = _list.Get();
  return list ? RectTransform::Of(*list) : nullptr;
}

void Dropdown::OnPointerClick(PointerEventData& data) {
  if (data.button == PointerButton::Left) Show();
}

void Dropdown::Show() {
  // A second list would overwrite the refs to the first, and Hide could no longer reach it. The
  // empty check also keeps the row clamp below valid, as its upper bound is the option count.
  if (IsExpanded() || !IsInteractable() || _options.empty()) return;
  Canvas* canvas = Canvas::RootCanvasOf(*GetNode());
  auto* own = RectTransform::Of(*GetNode());
  if (!canvas || !own) return;
  RectTransform& root = canvas->Rect();
  const Rect rootRect = root.GetRect();

  // The control's lower and upper edges in the canvas's own units.
  const auto corners = own->GetWorldCorners();
  // Two left corners and the lower right one give both edges and the width. The conversions come
  // before anything is created, so a failure leaves no nodes behind.
  glm::vec2 lowerLeft, upperLeft, lowerRight;
  if (!root.ScreenPointToLocal(glm::vec2(corners[0]), lowerLeft) ||
      !root.ScreenPointToLocal(glm::vec2(corners[1]), upperLeft) ||
      !root.ScreenPointToLocal(glm::vec2(corners[3]), lowerRight)) {
    return;
  }

  RectTransform* blocker = RectTransform::Create("Dropdown Blocker", root.GetNode());
  blocker->FillParent();
  // The event system hits graphics, so the blocker needs one to receive clicks; zero alpha keeps
  // it unseen.
  auto* shade = blocker->GetNode()->AddComponent<Image>();
  shade->SetColor({0, 0, 0, 0});
  // The handler holds a Ref instead of this, so a click after the dropdown is gone does nothing.
  Ref<Dropdown> self(this);
  blocker->GetNode()->AddComponent<Button>()->onClick.Connect([self] {
    if (Dropdown* dropdown = self.Get()) dropdown->Hide();
  });
  _blocker = Ref<Node>(blocker->GetNode());

  const int count = static_cast<int>(_options.size());
  const int visible = std::clamp(_style.maxVisibleItems, 1, count);
  const float height = _style.itemHeight * static_cast<float>(visible);
  // Opens upward only if the list does not fit below and does fit above. On a canvas from 0 to
  // 1000 with a 540 high list, edges at 300 and 390 open it upward (390 + 540 = 930), while edges
  // at 400 and 490 keep it below, since 490 + 540 = 1030 does not fit either.
  const bool below = lowerLeft.y - height >= rootRect.y || upperLeft.y + height > rootRect.YMax();

  RectTransform* list = RectTransform::Create("Dropdown List", root.GetNode());
  // The pivot is the corner that touches the control: the list's top left hangs from the lower
  // edge, or its bottom left stands on the upper edge.
  list->SetPivot(below ? glm::vec2(0, 1) : glm::vec2(0, 0));
  list->SetSizeDelta({lowerRight.x - lowerLeft.x, height});
  list->GetNode()->SetLocalPosition(glm::vec3(below ? lowerLeft : upperLeft, 0));
  auto* background = list->GetNode()->AddComponent<Image>();
  background->SetColor(_style.listColor);
  background->SetSprite(_style.listSprite);
  if (!_style.listSprite.empty()) background->SetType(ImageType::Sliced);
  _list = Ref<Node>(list->GetNode());

  RectTransform* content = RectTransform::Create("Content", list->GetNode());
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, _style.itemHeight * static_cast<float>(count)});
  content->SetAnchoredPosition({0, 0});
  auto* scroll = list->GetNode()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  scroll->SetMovement(MovementType::Clamped);
  for (int i = 0; i < count; ++i) BuildItem(*content, i);
  // The chosen option starts in view.
  const int firstShown = std::clamp(_value - visible + 1, 0, count - visible);
  // Moving the content up by whole rows brings the chosen one to the bottom of the view. With 10
  // options, 6 visible and value 8, firstShown is 3, so rows 3 to 8 show at an offset of 270 for
  // 90 high rows; value 2 gives -3, clamped to 0.
  content->SetAnchoredPosition({0, _style.itemHeight * static_cast<float>(firstShown)});
}

void Dropdown::BuildItem(RectTransform& content, int index) {
  const DropdownOption& option = _options[static_cast<std::size_t>(index)];
  RectTransform* item = RectTransform::Create("Item " + std::to_string(index), content.GetNode());
  item->SetAnchors({0, 1}, {1, 1});
  item->SetPivot({0.5f, 1});
  item->SetSizeDelta({0, _style.itemHeight});
  // Anchors and pivot sit at the top edge, so rows go downward with negative y: row 2 of 90 high
  // rows is at -180.
  item->SetAnchoredPosition({0, -_style.itemHeight * static_cast<float>(index)});
  auto* background = item->GetNode()->AddComponent<Image>();
  background->SetColor(index == _value ? _style.selectedItemColor : _style.itemColor);
  Ref<Dropdown> self(this);
  item->GetNode()->AddComponent<Button>()->onClick.Connect([self, index] {
    if (Dropdown* dropdown = self.Get()) {
      dropdown->SetValue(index);
      // This deactivates the item whose click is still running; the nodes are freed later, at the
      // end of the frame.
      dropdown->Hide();
    }
  });

  // The left edge of the label, pushed right by an icon. With the default style the icon is 63
  // wide and centred at 24 + 31.5 = 55.5, and the label starts at 24 + 63 + 12 = 99.
  float inset = _style.textInset;
  if (!option.sprite.empty()) {
    const float iconSize = _style.itemHeight * 0.7f;
    RectTransform* icon = RectTransform::Create("Icon", item->GetNode());
    icon->SetAnchors({0, 0.5f}, {0, 0.5f});
    icon->SetSizeDelta({iconSize, iconSize});
    icon->SetAnchoredPosition({inset + iconSize * 0.5f, 0});
    auto* image = icon->GetNode()->AddComponent<Image>();
    image->SetSprite(option.sprite);
    image->SetRaycastTarget(false);
    inset += iconSize + _style.textInset * 0.5f;
  }
  RectTransform* label = RectTransform::Create("Label", item->GetNode());
  label->FillParent();
  label->SetOffsetMin({inset, 0});
  label->SetOffsetMax({-_style.textInset, 0});
  auto* text = label->GetNode()->AddComponent<Text>();
  text->SetText(option.text);
  text->SetFontSize(_style.fontSize);
  text->SetColor(_style.textColor);
  text->SetAlignment(TextAnchor::MiddleLeft);
  text->SetRaycastTarget(false);
}

void Dropdown::Hide() {
  // When closed both refs are empty and the loop has no effect, so OnDisable and OnDestroy can
  // both come through here.
  for (Ref<Node>* part : {&_list, &_blocker}) {
    if (Node* node = part->Get()) {
      // Gone from view and from pointers now; freed at the end of the frame.
      node->SetActive(false);
      Runtime::Get().Destroy(node);
    }
    // Clearing the ref makes IsExpanded false at once, so Show can build a new list in the same
    // frame.
    part->Reset();
  }
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::OnDestroy() { Hide(); }

}  // namespace Engine::UI
