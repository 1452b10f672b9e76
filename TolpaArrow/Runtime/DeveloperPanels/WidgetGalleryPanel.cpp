// WidgetGalleryPanel: the gallery card, its rows and the panel that drives them.
#include "TolpaArrow/Runtime/DeveloperPanels/WidgetGalleryPanel.h"

#include <cmath>
#include <exception>

#include "Corvane/Runtime/UI/HoldButton.h"
#include "Corvane/Runtime/UI/Jiggle.h"
#include "Corvane/Runtime/UI/MultiTapBtn.h"
#include "Corvane/Runtime/UI/ProgressBarSlicedImage.h"
#include "Corvane/Runtime/UI/ScrollToCenter.h"
#include "Corvane/Runtime/UI/SmoothGraphic.h"
#include "Corvane/Runtime/UI/ToggleButton.h"
#include "Engine/Animation/Puppet.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "Engine/DevOverlay/DevWidgets.h"
#include "Engine/Render/Material.h"
#include "Engine/Tween/NodeTweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Platform/Format.h"
#include "TolpaArrow/Runtime/CoreSystem/SkeletonSequencePlayer.h"
#include "TolpaArrow/Runtime/UISystem/Menu/HomeTab/HomeTab.h"
#include "TolpaArrow/Runtime/UISystem/Settings/PatternImage.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"
#include "TolpaArrow/Runtime/UISystem/UVscroll.h"

namespace TolpaArrow {
namespace {

using namespace ThemeWidgets;
using Platform::Format;

// Builds a card of working sample widgets on its own canvas and ties it to a developer panel.
// Awake runs Build and then registers the panel; Update matches the card to the panel's
// visibility, while Draw prints Rows and offers buttons that act on the same widgets. Handlers
// joined in Build raise the counters that the status line and the rows read. The widgets are
// reached through Refs that are tested before use, so a widget that was not made, or is gone,
// drops out of the panel without stopping the rest.
constexpr int CANVAS_ORDER = 900;  // over the game's screens, under the toasts and the overlay
constexpr glm::vec2 CARD_SIZE{1000, 1180};
constexpr float CARD_Y = -340;
constexpr float FIRST_ROW = 430;
// Row middles go down from 430 in steps of 110: row 8 lies at 430 - 880 = -450, just above the
// status line at -1180 / 2 + 70 = -520. Another row would run into that line unless the card or
// the step changes.
constexpr float ROW_STEP = 110;
constexpr float CAPTION_X = -300;
constexpr float WIDGET_X = 150;
// Centred on 150, the widget column spans -110 to 410. That keeps it clear of the captions, whose
// boxes end at -300 + 170 = -130, and inside the card's edge at 500.
constexpr float WIDGET_WIDTH = 520;
constexpr float SCROLL_ITEM = 96;
constexpr float SCROLL_GAP = 16;
constexpr float FOLLOW_SWING = 230;
constexpr float FOLLOW_TIME = 1.4f;
constexpr int BUTTON_FONT = 40;  // the labels fit the short buttons

// The caption at the left of row `row`; answers the row's height of the card.
float Row(Engine::Node& card, int row, const std::string& caption) {
  const float y = FIRST_ROW - ROW_STEP * static_cast<float>(row);
  Engine::Node& box = *Box(caption, card, {340, ROW_STEP}, {CAPTION_X, y})->GetNode();
  Label("Text", box, caption, Theme::FONT_CAPTION, Theme::TEXT_LIGHT, std::nullopt, true)
      ->SetAlignment(Engine::TextAnchor::MiddleLeft);
  return y;
}

// A handler that reaches the gallery only while it lives.
template <typename Fn>
auto While(WidgetGalleryPanel* owner, Fn fn) {
  // The Ref is resolved anew on each call, and a lost gallery turns the call into nothing.
  // Whatever the event sends is passed on after the gallery, which is why the toggle's handler
  // also takes a bool.
  return [self = Engine::Ref<WidgetGalleryPanel>(owner), fn](auto&&... args) {
    if (WidgetGalleryPanel* gallery = self.Get()) fn(*gallery, args...);
  };
}

}  // namespace

WidgetGalleryPanel* WidgetGalleryPanel::Create() {
  return Engine::Node::Create("WidgetGallery")->AddComponent<WidgetGalleryPanel>();
}

void WidgetGalleryPanel::Awake() {
  // An exception from Build is logged and goes no further, so the panel is still registered and
  // can show the widgets made before the failure.
  try {
    Build();
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
  Engine::DevPanelOptions options;
  options.position = glm::vec2(16, 16);
  options.size = glm::vec2(560, 480);
  _panel = Engine::DevPanels::Add(PANEL, While(this, [](WidgetGalleryPanel& gallery) { gallery.Draw(); }), options);
}

void WidgetGalleryPanel::Build() {
  UseThemeSlices();
  Engine::Node& root = *Engine::UI::Canvas::Create("Widget Gallery Canvas", CANVAS_ORDER)->GetNode();
  // Switched off before the card is filled, so nothing shows while it is being built; Update turns
  // it on together with the panel.
  root.SetActive(false);
  // Set before the widgets are made, so Update can find even a card whose building stopped
  // halfway.
  gallery = &root;
  Engine::Node& card = *Sliced("Card", root, Theme::Sprites::PANEL_DARK, CARD_SIZE, {0, CARD_Y})->GetNode();
  Engine::Node& title = *Box("Title", card, {CARD_SIZE.x, 80}, {0, CARD_SIZE.y / 2 - 70})->GetNode();
  Label("Text", title, "Widget gallery", Theme::FONT_BODY, Theme::TEXT_LIGHT, Theme::SHADOW);

  // Jiggle: a star pulsing twice a second.
  float y = Row(card, 0, "Jiggle");
  Engine::UI::Image* star = Picture("Star", card, Theme::Sprites::ICON_STAR, {84, 84}, {WIDGET_X, y}, Theme::ACCENT);
  jiggle = star->GetNode()->AddComponent<Corvane::Runtime::UI::Jiggle>();

  // Multi-tap: five quick taps fire it.
  y = Row(card, 1, "Multi-tap (5)");
  const ButtonLook blue{Theme::Sprites::BUTTON_SECONDARY, Theme::SECONDARY_RIM, {}, Theme::TEXT_LIGHT, BUTTON_FONT};
  Engine::UI::Button* taps = LabelledButton("Tap", card, "Tap 5x", blue, {260, 96}, {WIDGET_X, y});
  multiTap = taps->GetNode()->AddComponent<Corvane::Runtime::UI::MultiTapBtn>();
  multiTap->tapCount = 5;
  // The connection is stored in _links so that it lasts as long as the gallery holds it; the same
  // goes for the other connections made below.
  _links.emplace_back(multiTap->onMultiTap.Connect(While(this, [](WidgetGalleryPanel& g) { ++g.multiTaps; })));

  // Sliced progress bar at a half.
  y = Row(card, 2, "Progress bar");
  progress = ProgressBar("Bar", card, WIDGET_WIDTH, {WIDGET_X, y}, 0.5f).bar;

  // Toggle: the settings' switch.
  y = Row(card, 3, "Toggle");
  Engine::UI::Image* face = Picture("Switch", card, Theme::Sprites::TOGGLE_OFF, {176, 96}, {WIDGET_X, y});
  toggle = face->GetNode()->AddComponent<Corvane::Runtime::UI::ToggleButton>();
  // One picture is both the toggle's icon and the face of the button. The click reaches the toggle
  // through the button joined below, while changes are counted from the toggle's own event and not
  // from the click.
  toggle->icon = face;
  toggle->iconOn = std::string(Theme::Sprites::TOGGLE_ON);
  toggle->iconOff = std::string(Theme::Sprites::TOGGLE_OFF);
  _links.emplace_back(MakeButton(*face)->onClick.Connect(While(this, [](WidgetGalleryPanel& g) {
    if (auto* button = g.toggle.Get()) button->OnClick();
  })));
  _links.emplace_back(toggle->OnValueChanged.Connect(While(this, [](WidgetGalleryPanel& g, bool) { ++g.toggleChanges; })));

  // Hold: counts the frames it is held.
  y = Row(card, 4, "Hold");
  const ButtonLook green{Theme::Sprites::BUTTON_PRIMARY, Theme::PRIMARY_RIM, {}, Theme::TEXT_LIGHT, BUTTON_FONT};
  Engine::UI::Button* held = LabelledButton("Hold", card, "Hold me", green, {260, 96}, {WIDGET_X, y});
  hold = held->GetNode()->AddComponent<Corvane::Runtime::UI::HoldButton>();
  // This handler has no entry in _links, so the Ref test inside While is what covers a call that
  // comes after the gallery is gone.
  hold->AddOnHoldAction(While(this, [](WidgetGalleryPanel& g) { ++g.heldFrames; }));

  // Centring: a strip of numbered pills scrolling sideways; a tapped pill comes to the middle.
  y = Row(card, 5, "Centre in scroll");
  Engine::UI::RectTransform* view = Box("Strip", card, {WIDGET_WIDTH, SCROLL_ITEM}, {WIDGET_X, y});
  auto* strip = view->GetNode()->AddComponent<Engine::UI::ScrollRect>();
  strip->SetVertical(false);
  // One gap before each pill and one after the last: 10 * (96 + 16) + 16 = 1136. The view is 520
  // wide, which leaves 616 to scroll.
  const float length = SCROLL_ITEMS * (SCROLL_ITEM + SCROLL_GAP) + SCROLL_GAP;
  Engine::UI::RectTransform* content = Box("Content", *view->GetNode(), {length, SCROLL_ITEM}, {0, 0}, {0, 0.5f});
  // With the pivot on the left edge, the content's x position is that of its left edge, and this
  // is the figure Rows prints for the strip.
  content->SetPivot({0, 0.5f});
  strip->SetContent(content);
  centre = view->GetNode()->AddComponent<Corvane::Runtime::UI::ScrollToCenter>();
  centre->scrollRect = strip;
  for (int i = 0; i < SCROLL_ITEMS; ++i) {
    // The pill's middle, measured from the content's left edge. Taking off half the length below
    // makes it an offset from the content's middle: pill 0 is at 16 + 48 = 64, so 64 - 568 = -504,
    // and pill 9 is at 1072, so 504.
    const float x = SCROLL_GAP + (SCROLL_ITEM + SCROLL_GAP) * static_cast<float>(i) + SCROLL_ITEM / 2;
    Engine::UI::Image* pill = Sliced(Format("Item {0}", i + 1), *content->GetNode(), Theme::Sprites::PANEL_INSET,
                                     {SCROLL_ITEM, SCROLL_ITEM - 12}, {x - length / 2, 0});
    Label("Text", *pill->GetNode(), std::to_string(i + 1), Theme::FONT_CAPTION, Theme::INK);
    scrollItems.emplace_back(pill->GetRectTransform());
    // The index is captured by value, so each pill keeps its own number. It matches the pill's
    // place in scrollItems, which CentreOn uses for the look-up.
    _links.emplace_back(MakeButton(*pill)->onClick.Connect(While(this, [i](WidgetGalleryPanel& g) { g.CentreOn(i); })));
  }

  // Smooth follow: a heart trailing a dot that swings from side to side.
  y = Row(card, 6, "Smooth follow");
  // The dot starts at the left end, 150 - 230 = -80, and the tween carries it to 380 in 1.4 s. The
  // yoyo loop then brings it back, with no last round.
  Engine::UI::Image* dot = Picture("Target", card, Theme::Sprites::PATH_DOT, {28, 28}, {WIDGET_X - FOLLOW_SWING, y});
  Engine::TweenLocalMoveX(dot->GetNode(), WIDGET_X + FOLLOW_SWING, FOLLOW_TIME)
      .SetEase(Engine::Ease::InOutSine)
      .SetLoops(-1, Engine::LoopType::Yoyo);
  // As a child of the dot, the heart would by itself move rigidly with it; the trailing comes from
  // the SmoothGraphic added below.
  Engine::Node& trailing = *Picture("Follower", *dot->GetNode(), Theme::Sprites::ICON_HEART, {52, 52}, {}, Theme::HEART)->GetNode();
  trailing.SetActive(false);  // smoothing is on before it wakes
  follower = trailing.AddComponent<Corvane::SmoothGraphic>();
  follower->enableSmooth = true;
  follower->lerpSpeed = 5;
  trailing.SetActive(true);

  // Texture scroll: stars sliding through a window.
  y = Row(card, 7, "Texture scroll");
  Engine::UI::RectTransform* window = Box("Window", card, {WIDGET_WIDTH, SCROLL_ITEM}, {WIDGET_X, y});
  auto* stars = window->GetNode()->AddComponent<PatternImage>();
  stars->SetSprite(std::string(Theme::Sprites::ICON_STAR));
  // The tile is as large as the window is high, 96, so a single row of stars fills it, about 520 /
  // 96 = 5.4 across.
  stars->SetTileSize(glm::vec2(SCROLL_ITEM));
  stars->SetColor(Theme::ACCENT.WithAlpha(150).ToVec4());
  scroll = window->GetNode()->AddComponent<UVscroll>();
  scroll->scrollSpeedX = 0.5f;
  scroll->scrollSpeedY = 0;

  // Sequence player: the home mascot's appear, wave and idle.
  y = Row(card, 8, "Sequence");
  Engine::Node& rig = *Box("Mascot", card, {1, 1}, {WIDGET_X, y - 50})->GetNode();
  // The rig stays off while the player gets its list and its play-on-activation flag, so that the
  // activation at the end finds both in place.
  rig.SetActive(false);
  auto* puppet = rig.AddComponent<Engine::Puppet>();
  // If the puppet does not load, no player is added: Rows leaves out the sequence and its header
  // in Draw has no buttons. A missing bone costs only the picture.
  if (puppet->Load(HomeTab::MASCOT_PUPPET)) {
    if (Engine::Node* bone = puppet->Bone("mascot")) Picture("Picture", *bone, Theme::Sprites::MASCOT, {110, 110}, {0, 55});
    sequence = rig.AddComponent<SkeletonSequencePlayer>();
    sequence->skeletonAnimationNames = {"Appear", "Wave", "Idle"};
    sequence->playWhenActivated = true;
    _links.emplace_back(sequence->OnSequenceCompleted.Connect(While(this, [](WidgetGalleryPanel& g) { ++g.sequencesCompleted; })));
  }
  rig.SetActive(true);

  Engine::Node& status = *Box("Status", card, {CARD_SIZE.x - 80, 60}, {0, -CARD_SIZE.y / 2 + 70})->GetNode();
  _status = Label("Text", status, "", Theme::FONT_CAPTION, Theme::MUTED, std::nullopt, false);
}

void WidgetGalleryPanel::Update() {
  Engine::Node* card = gallery.Get();
  if (!card) return;
  const bool shown = Engine::DevPanels::IsVisible(PANEL);
  // The comparison limits SetActive to the frames on which the panel opens or closes.
  if (card->ActiveSelf() != shown) card->SetActive(shown);
  if (!shown) return;
  // The text is rewritten only while the card is shown. The counters go on regardless, so the
  // first frame after reopening already has the current figures.
  if (Engine::UI::Text* text = _status.Get()) {
    text->SetText(Format("series {0} - changes {1} - held {2} frames - sequences {3}", multiTaps, toggleChanges, heldFrames,
                         sequencesCompleted));
  }
}

void WidgetGalleryPanel::CentreOn(int item) {
  // Covers a strip that was only partly built: with three pills, items 0 to 2 pass, while the
  // panel's buttons for 4 and 9 do nothing.
  if (item < 0 || item >= static_cast<int>(scrollItems.size())) return;
  if (auto* strip = centre.Get()) strip->CenterOn(scrollItems[static_cast<std::size_t>(item)].Get());
}

std::vector<std::pair<std::string, std::string>> WidgetGalleryPanel::Rows() const {
  std::vector<std::pair<std::string, std::string>> rows;
  // Each block adds its row only if its widget can be reached, so the number of rows can vary and
  // callers should look rows up by name, not by position.
  if (const auto* pulse = jiggle.Get()) {
    rows.emplace_back("Jiggle", Format("{0}, scale {1:F2}, strength {2:F2}, {3:F1} per second",
                                       pulse->IsJiggling() ? "pulsing" : "still", pulse->GetNode()->LocalScale().x,
                                       pulse->strength, pulse->frequency));
  }
  if (const auto* taps = multiTap.Get()) {
    rows.emplace_back("Multi-tap", Format("{0} of {1}, fired {2}", taps->currentTapCount, taps->tapCount, multiTaps));
  }
  if (const auto* bar = progress.Get()) rows.emplace_back("Progress bar", Format("{0:F0}%", bar->currentProgress * 100));
  if (const auto* button = toggle.Get()) {
    rows.emplace_back("Toggle", Format("{0}, {1} changes told", button->IsOn() ? "on" : "off", toggleChanges));
  }
  if (const auto* button = hold.Get()) {
    rows.emplace_back("Hold", Format("{0}, {1} frames held", button->IsHolding() ? "holding" : "up", heldFrames));
  }
  if (const auto* strip = centre.Get(); strip && strip->scrollRect) {
    rows.emplace_back("Centre in scroll", Format("content at x {0:F0}", strip->scrollRect->Content()->AnchoredPosition().x));
  }
  if (const auto* smooth = follower.Get()) {
    // Only the x distance counts, because the dot moves sideways alone. The absolute value keeps
    // the lag positive on both halves of the swing: a target at 380 and a heart at 350 give 30.0
    // px.
    const float behind = std::abs(smooth->DesiredPosition().x - smooth->currentPosition.x);
    rows.emplace_back("Smooth follow", Format("{0}, {1}, {2:F1} px behind", smooth->enableSmooth ? "smoothing" : "on the target",
                                              smooth->smoothType == Corvane::SmoothType::Lerp ? "lerp" : "smooth damp", behind));
  }
  // The cast drops const so that ScrolledMaterial can be called from this const method. Without a
  // material the offset reads as (0.00, 0.00).
  if (auto* texture = const_cast<UVscroll*>(scroll.Get())) {
    const Engine::Material* material = texture->ScrolledMaterial();
    const glm::vec2 offset = material ? material->GetTextureOffset(Engine::Material::MAIN_TEXTURE) : glm::vec2(0);
    rows.emplace_back("Texture scroll", Format("offset ({0:F2}, {1:F2})", offset.x, offset.y));
  }
  if (const auto* player = sequence.Get()) {
    const int count = static_cast<int>(player->skeletonAnimationNames.size());
    // The index is checked at both ends before the look-up. With three names, index 1 prints "Wave
    // (2 of 3)", and an index of -1 prints "- (0 of 3)".
    const std::string current = player->currentIndex >= 0 && player->currentIndex < count
                                    ? player->skeletonAnimationNames[static_cast<std::size_t>(player->currentIndex)]
                                    : "-";
    rows.emplace_back("Sequence", Format("{0} ({1} of {2}), {3}, loop {4}, loop last {5}, {6} completed", current,
                                         player->currentIndex + 1, count, player->isPlaying ? "playing" : "stopped",
                                         player->loop ? "on" : "off", player->loopLastAnimation ? "on" : "off",
                                         sequencesCompleted));
  }
  return rows;
}

void WidgetGalleryPanel::Draw() {
  namespace Dev = Engine::DevWidgets;
  // Printed ahead of the buttons, so a change made by a press below shows in the rows on the next
  // draw.
  for (const auto& [name, value] : Rows()) Dev::NameValue(name, value);
  if (Dev::Header("Jiggle", false)) {
    if (auto* pulse = jiggle.Get()) {
      if (Dev::Button("Start")) pulse->StartJiggle();
      if (Dev::Button("Stop")) pulse->StopJiggle();
      if (Dev::Button("Stronger and slower")) pulse->SetJiggleParameters(0.4f, 1);
      if (Dev::Button("As made")) pulse->SetJiggleParameters(0.2f, 2);
    }
  }
  if (Dev::Header("Progress bar", false)) {
    if (auto* bar = progress.Get()) {
      // The last two amounts lie outside 0 to 1 and are passed on as they are, so the row above
      // shows what the bar makes of 150% and -20%.
      for (const float amount : {0.0f, 0.25f, 0.5f, 1.0f, 1.5f, -0.2f}) {
        if (Dev::Button(Format("{0:F0}%", amount * 100))) bar->UpdateProgress(amount);
      }
    }
  }
  if (Dev::Header("Toggle", false)) {
    if (auto* button = toggle.Get()) {
      if (Dev::Button("Flip")) button->OnClick();
      if (Dev::Button("On, quietly")) button->SetState(true, false);
    }
  }
  if (Dev::Header("Centre in scroll", false)) {
    // Items count from zero while the labels count from one, so the buttons read 1, 5 and 10. Item
    // 9 is the last of the ten pills; with a smaller SCROLL_ITEMS its button would do nothing.
    for (const int item : {0, 4, 9}) {
      if (Dev::Button(Format("Centre on {0}", item + 1))) CentreOn(item);
    }
  }
  if (Dev::Header("Smooth follow", false)) {
    if (auto* smooth = follower.Get()) {
      // The label is chosen from the state before the press, so it names what the press will
      // bring.
      if (Dev::Button(smooth->enableSmooth ? "Smoothing off" : "Smoothing on")) smooth->enableSmooth = !smooth->enableSmooth;
      if (Dev::Button("Lerp or smooth damp")) {
        smooth->smoothType = smooth->smoothType == Corvane::SmoothType::Lerp ? Corvane::SmoothType::SmoothDamp
                                                                              : Corvane::SmoothType::Lerp;
        smooth->smoothDampTime = 0.2f;
      }
    }
  }
  if (Dev::Header("Sequence", false)) {
    if (auto* player = sequence.Get()) {
      if (Dev::Button("Play")) player->PlaySequence();
      if (Dev::Button("Stop")) player->Stop();
      if (Dev::Button("Loop the list on or off")) player->loop = !player->loop;
      if (Dev::Button("Loop the last on or off")) player->SetLoopLastAnimation(!player->loopLastAnimation);
    }
  }
}

}  // namespace TolpaArrow
