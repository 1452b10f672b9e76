// ThemeWidgets: builders of the theme's pieces for screens made in code (sliced cards and buttons, sprite
// pictures, outlined labels, title ribbons, click bindings), so every screen built in code shares one look.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace Engine {
class Node;
}
namespace Engine::UI {
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI
namespace Corvane::Runtime::UI {
class ProgressBarSlicedImage;
}

namespace TolpaArrow::ThemeWidgets {

// Tells the UI's sprite library the slice borders of every sliced sprite of the theme.
void UseThemeSlices();
// A sprite made from SVG text in code (gradients), found by `name` from now on.
void RegisterSvgSprite(const std::string& name, std::string_view svg);

// A rect of `size` under `parent`, its centre at `position` from the anchor (the parent's centre by default).
Engine::UI::RectTransform* Box(const std::string& name, Engine::Node& parent, glm::vec2 size, glm::vec2 position = {},
                               glm::vec2 anchor = {0.5f, 0.5f});
// A rect that covers its parent.
Engine::UI::RectTransform* Fill(const std::string& name, Engine::Node& parent);

// The sprite drawn whole, keeping its aspect, optionally tinted.
Engine::UI::Image* Picture(const std::string& name, Engine::Node& parent, std::string_view sprite, glm::vec2 size,
                           glm::vec2 position = {}, Theme::Rgba tint = Theme::TEXT_LIGHT);
// The sprite stretched by its slice borders.
Engine::UI::Image* Sliced(const std::string& name, Engine::Node& parent, std::string_view sprite, glm::vec2 size,
                          glm::vec2 position = {}, Theme::Rgba tint = Theme::TEXT_LIGHT);
// Text outlines as a share of the font size. The renderer draws an outline as eight offset copies, which
// show notches past a few pixels, so labels keep it thin and take the lettering's weight from a drop shadow.
inline constexpr float LABEL_OUTLINE = 0.09f;
inline constexpr float LABEL_SHADOW = 0.09f;

// One centred line over the whole parent, outlined when a colour is given. A drop shadow in the outline
// colour goes under lettering whose text stays as built (titles, button labels).
Engine::UI::Text* Label(const std::string& name, Engine::Node& parent, const std::string& text, int fontSize,
                        Theme::Rgba color, std::optional<Theme::Rgba> outline = std::nullopt, bool bold = true,
                        bool dropShadow = false);
// The colour moved towards black by `amount` (0..1): the outline of a title on a tinted ribbon.
Theme::Rgba Darker(Theme::Rgba color, float amount);
// A clickable face: the button with the game's click feedback on the image's element.
Engine::UI::Button* MakeButton(Engine::UI::Image& face);
// A call of `operation` of `owner` while the owner lives; what the operation throws is logged under the
// owner's name, and the caller goes on.
template <typename Owner>
std::function<void()> Calling(Owner* owner, void (Owner::*operation)()) {
  return [self = Engine::Ref<Owner>(owner), operation] {
    Owner* target = self.Get();
    if (!target) return;
    try {
      (target->*operation)();
    } catch (const std::exception& error) {
      Engine::Debug::LogException(error, target);
    }
  };
}
// Binds the button's click to `operation` of `owner` (as Calling does).
template <typename Owner>
void Bind(Engine::UI::Button* button, Owner* owner, void (Owner::*operation)()) {
  button->onClick.Connect(Calling(owner, operation));
}

// A card's title: the tinted ribbon, `width` wide, with the heading lettered on it in white over `rim`.
Engine::UI::Image* TitleRibbon(Engine::Node& card, const std::string& title, float width, glm::vec2 position,
                               Theme::Rgba tint, Theme::Rgba rim);

// A sliced button with an optional white glyph left of its label, both centred on the button's face.
struct ButtonLook {
  std::string_view sprite = Theme::Sprites::BUTTON_PRIMARY;
  Theme::Rgba rim = Theme::PRIMARY_RIM;  // the label's outline; INK labels on light buttons take none
  std::string_view icon;                 // none when empty
  Theme::Rgba ink = Theme::TEXT_LIGHT;   // label and glyph colour
  int fontSize = Theme::FONT_BUTTON;
};
Engine::UI::Button* LabelledButton(const std::string& name, Engine::Node& parent, const std::string& label,
                                   const ButtonLook& look, glm::vec2 size, glm::vec2 position = {});

// The theme's progress bar `width` wide: the frame, and its green fill over the frame's track drawn by a
// sliced progress bar (shortened from the right), starting at `progress`.
struct ProgressBarParts {
  Engine::UI::Image* frame;
  Engine::UI::Image* fill;
  Corvane::Runtime::UI::ProgressBarSlicedImage* bar;
};
ProgressBarParts ProgressBar(const std::string& name, Engine::Node& parent, float width, glm::vec2 position,
                             float progress);

}  // namespace TolpaArrow::ThemeWidgets
