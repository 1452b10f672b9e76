// ThemeWidgets: rects, pictures, labels and buttons in the theme's sizes and colours.
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"

#include <algorithm>

#include "Corvane/Runtime/UI/ProgressBarSlicedImage.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ITextMeasurer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiSystem.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ButtonEffect.h"

namespace TolpaArrow::ThemeWidgets {
namespace {

// A sliced button's lip and shadow take its bottom 20 px: its face, where labels go, sits this much higher.
constexpr float FACE_LIFT = 10;
// A glyph's share of the button's height, and the room between glyph and label.
constexpr float ICON_SHARE = 0.5f;
// A second limit, tied to the lettering: at font size 42 a glyph is at most 54.6 high.
constexpr float ICON_PER_FONT = 1.3f;
constexpr float ICON_GAP = Theme::SPACE_S;

}  // namespace

void UseThemeSlices() {
  auto& sprites = Engine::UI::UiSystem::Get().Sprites();
  for (const auto& entry : Theme::SLICED_SPRITES) {
    const auto& b = entry.borders;
    // The values go in as left, bottom, right, top, which is not the order of a clockwise list.
    sprites.SetBorder(std::string(entry.name), {b.left, b.bottom, b.right, b.top});
  }
}

void RegisterSvgSprite(const std::string& name, std::string_view svg) {
  Engine::UI::UiSystem::Get().Sprites().Register(name, Engine::Sprite::FromSvgText(name, svg));
}

Engine::UI::RectTransform* Box(const std::string& name, Engine::Node& parent, glm::vec2 size, glm::vec2 position,
                               glm::vec2 anchor) {
  auto* rect = Engine::UI::RectTransform::Create(name, &parent);
  // Both anchors on one point mean the box does not stretch with its parent, so the size delta is
  // its full size.
  rect->SetAnchors(anchor, anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

Engine::UI::RectTransform* Fill(const std::string& name, Engine::Node& parent) {
  auto* rect = Engine::UI::RectTransform::Create(name, &parent);
  rect->FillParent();
  return rect;
}

Engine::UI::Image* Picture(const std::string& name, Engine::Node& parent, std::string_view sprite, glm::vec2 size,
                           glm::vec2 position, Theme::Rgba tint) {
  auto* image = Box(name, parent, size, position)->GetNode()->AddComponent<Engine::UI::Image>();
  image->SetSprite(std::string(sprite));
  image->SetPreserveAspect(true);
  image->SetColor(tint.ToVec4());
  // Decoration lets taps through to what lies under it. MakeButton turns this on again for a
  // picture that serves as a button.
  image->SetRaycastTarget(false);
  return image;
}

Engine::UI::Image* Sliced(const std::string& name, Engine::Node& parent, std::string_view sprite, glm::vec2 size,
                          glm::vec2 position, Theme::Rgba tint) {
  // Unlike Picture, this leaves the raycast setting alone; a caller that wants taps to pass
  // changes it, as ProgressBar does for its fill.
  auto* image = Box(name, parent, size, position)->GetNode()->AddComponent<Engine::UI::Image>();
  image->SetSprite(std::string(sprite));
  image->SetType(Engine::UI::ImageType::Sliced);
  image->SetColor(tint.ToVec4());
  return image;
}

namespace {

Engine::UI::Text* Line(const std::string& name, Engine::Node& parent, const std::string& text, int fontSize,
                       Theme::Rgba color, std::optional<Theme::Rgba> outline, bool bold) {
  // The text fills its parent, so a caller places it by placing the box around it.
  auto* label = Fill(name, parent)->GetNode()->AddComponent<Engine::UI::Text>();
  label->SetText(text);
  label->SetFontSize(static_cast<float>(fontSize));
  label->SetBold(bold);
  label->SetColor(color.ToVec4());
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  // Text wider than its box runs past the edges and does not wrap.
  label->SetHorizontalOverflow(Engine::UI::HorizontalOverflow::Overflow);
  label->SetRaycastTarget(false);
  // The outline's width grows with the font size, so large and small lettering keep the same look.
  if (outline) label->SetOutline({true, outline->ToVec4(), fontSize * LABEL_OUTLINE});
  return label;
}

}  // namespace

Engine::UI::Text* Label(const std::string& name, Engine::Node& parent, const std::string& text, int fontSize,
                        Theme::Rgba color, std::optional<Theme::Rgba> outline, bool bold, bool dropShadow) {
  // The shadow takes its colour from the outline, so without an outline there is none, even when
  // asked for.
  if (dropShadow && outline) {
    Engine::UI::Text* shadow = Line(name + " Shadow", parent, text, fontSize, *outline, outline, bold);
    shadow->GetRectTransform()->SetAnchoredPosition({0, -fontSize * LABEL_SHADOW});
  }
  // Only the front line is returned. Changing its text later leaves the shadow with the old text.
  return Line(name, parent, text, fontSize, color, outline, bold);
}

Theme::Rgba Darker(Theme::Rgba color, float amount) {
  const auto scale = [amount](std::uint8_t channel) {
    // The clamp keeps the factor between 0 and 1, so the cast cannot overflow. A channel of 200
    // darkened by 0.25 becomes 150; fractions are cut off and alpha stays as it was.
    return static_cast<std::uint8_t>(static_cast<float>(channel) * (1 - std::clamp(amount, 0.0f, 1.0f)));
  };
  return {scale(color.r), scale(color.g), scale(color.b), color.a};
}

Engine::UI::Button* MakeButton(Engine::UI::Image& face) {
  Engine::Node* node = face.GetNode();
  // Pictures arrive with raycasts off, and without this the button would get no taps.
  face.SetRaycastTarget(true);
  auto* button = node->AddComponent<Engine::UI::Button>();
  // A light press tint: the press scale already shows the touch.
  Engine::UI::ColorBlock colors;
  colors.pressed = {0.9f, 0.9f, 0.9f, 1};
  button->SetColors(colors);
  node->AddComponent<ButtonEffect>();
  return button;
}

Engine::UI::Image* TitleRibbon(Engine::Node& card, const std::string& title, float width, glm::vec2 position,
                               Theme::Rgba tint, Theme::Rgba rim) {
  constexpr float HEIGHT = 128;
  Engine::UI::Image* ribbon = Sliced("Ribbon", card, Theme::Sprites::RIBBON, {width, HEIGHT}, position, tint);
  // The lettering sits a little above the ribbon's centre.
  Engine::Node& text = *Box("Title", *ribbon->GetNode(), {width, HEIGHT}, {0, 8})->GetNode();
  // The rim colours both the outline and the shadow; the two flags ask for bold and for the
  // shadow.
  Label("Text", text, title, Theme::FONT_HEADING, Theme::TEXT_LIGHT, rim, true, true);
  return ribbon;
}

Engine::UI::Button* LabelledButton(const std::string& name, Engine::Node& parent, const std::string& label,
                                   const ButtonLook& look, glm::vec2 size, glm::vec2 position) {
  Engine::UI::Image* face = Sliced(name, parent, look.sprite, size, position);
  Engine::UI::Button* button = MakeButton(*face);
  Engine::Node& node = *face->GetNode();

  // Measured at the size and weight the label is drawn with below, since another style would put
  // glyph and label off centre.
  const Engine::UI::TextStyle style{"", static_cast<float>(look.fontSize), true};
  const float textWidth = Engine::UI::UiSystem::Get().TextMeasurer().Width(label, style);
  // The smaller limit wins: a button 128 high allows 64, font size 42 allows 54.6, so the glyph is
  // 54.6.
  const float icon = look.icon.empty() ? 0 : std::min(size.y * ICON_SHARE, look.fontSize * ICON_PER_FONT);
  // The gap counts only between a glyph and a label, so either one alone is centred.
  const float gap = look.icon.empty() || label.empty() ? 0 : ICON_GAP;
  // Glyph, gap and text are centred as one group. With 50, 10 and 140 the group starts at -100,
  // the glyph's centre is at -75 and the label's at 30.
  const float left = -(icon + gap + textWidth) / 2;
  if (!look.icon.empty()) Picture("Icon", node, look.icon, {icon, icon}, {left + icon / 2, FACE_LIFT}, look.ink);
  if (!label.empty()) {
    // True for any ink other than TEXT_LIGHT; such lettering gets neither outline nor shadow.
    const bool light = look.ink != Theme::TEXT_LIGHT;
    auto* text = Box("Label", node, {textWidth + 2, size.y}, {left + icon + gap + textWidth / 2, FACE_LIFT});
    Label("Text", *text->GetNode(), label, look.fontSize, look.ink,
          light ? std::nullopt : std::optional<Theme::Rgba>(look.rim), true, !light);
  }
  return button;
}

ProgressBarParts ProgressBar(const std::string& name, Engine::Node& parent, float width, glm::vec2 position,
                             float progress) {
  constexpr float HEIGHT = 102;  // the frame's sprite
  constexpr float INSET = 8;     // the fill sits this far inside the frame
  constexpr float TRACK = 80;
  Engine::UI::Image* frame = Sliced(name, parent, Theme::Sprites::PROGRESS_FRAME, {width, HEIGHT}, position);
  // Anchor and pivot are both the top left corner, so the offset runs right and down from there. A
  // frame 500 wide gives a track of 484, from 8 to 492.
  Engine::UI::RectTransform* track = Box("Track", *frame->GetNode(), {width - 2 * INSET, TRACK}, {INSET, -INSET}, {0, 1});
  track->SetPivot({0, 1});
  Engine::UI::Image* fill = Sliced("Fill", *track->GetNode(), Theme::Sprites::PROGRESS_FILL, {0, TRACK});
  // Stretches the fill over the track, so the zero width it was made with does not matter.
  fill->GetRectTransform()->FillParent();
  fill->SetRaycastTarget(false);
  track->GetNode()->SetActive(false);  // the bar's fields are in place before it wakes
  auto* bar = track->GetNode()->AddComponent<Corvane::Runtime::UI::ProgressBarSlicedImage>();
  bar->fillRectNode = fill->GetRectTransform();
  bar->currentProgress = progress;
  track->GetNode()->SetActive(true);
  return {frame, fill, bar};
}

}  // namespace TolpaArrow::ThemeWidgets
