// SettingsPanel: the switches, the links to the studio and the game's settings card.
#include "TolpaArrow/Runtime/UISystem/Settings/SettingsPanel.h"

#include <exception>
#include <functional>
#include <string>

#include "Corvane/Runtime/UI/ToggleButton.h"
#include "Corvane/Runtime/UI/UIPanelEffect.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Platform/Device/UrlOpener.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioManager.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"
#include "TolpaArrow/Runtime/UISystem/Settings/RateUsPanel.h"
#include "TolpaArrow/Runtime/UISystem/Settings/SupportLinks.h"
#include "TolpaArrow/Runtime/UISystem/Settings/SupportSettings.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

// Builds the settings card and carries each tap to the player record. A row's tap goes through its
// ToggleButton to Toggle, which flips the field in PlayerData, redraws the switches and raises the
// settings change; the subscription made by Init then hands the record to AudioManager. PlayerData
// holds the state, and the widgets are redrawn from it whenever the card is enabled. The mail and
// privacy buttons build a link and pass it to OpenLink, which starts a watch for a late failure.
void ShowWhenOff(const Engine::Ref<Engine::Node>& indicator, bool on) {
  if (Engine::Node* node = indicator.Get()) node->SetActive(!on);
}

// OnValueChanged of these switches is wired to Toggle, so drawing a state here must not raise it,
// or showing a setting would flip it.
void ShowSwitch(const Engine::Ref<Corvane::Runtime::UI::ToggleButton>& toggle, bool on) {
  if (Corvane::Runtime::UI::ToggleButton* button = toggle.Get()) button->SetState(on, false);
}

}  // namespace

// When there is no link, or nothing on the device opens it, the error goes to the log and the player hears
// of it from a toast.
void SettingsPanel::OpenLink(const std::optional<std::string>& link, const std::string& error) {
  if (!link) Engine::Debug::LogError(error, this);
  // The test for a missing link comes first, so an empty optional is not dereferenced.
  if (!link || !Platform::UrlOpener::Open(*link)) {
    ToastManager::Show(LINK_FAILED_TOAST);
    return;
  }
  // Reached only when the platform accepted the link; a failure that shows up later is left to the
  // routine.
  StartRoutine(WatchLink());
}

// The desktop's handler answers after the tap: it may find nothing to open the link with.
Engine::Routine SettingsPanel::WatchLink() {
  const double giveUp = Engine::Time::RealtimeSinceStartup() + LINK_WATCH_SECONDS;
  // Running out of time ends the routine without a toast.
  while (Engine::Time::RealtimeSinceStartup() < giveUp) {
    const Platform::LinkState state = Platform::UrlOpener::Poll();
    if (state == Platform::LinkState::Failed) ToastManager::Show(LINK_FAILED_TOAST);
    // A failure leaves here too, right after its toast, so one watch shows at most one.
    if (state != Platform::LinkState::Opening) co_return;
    co_await Engine::NextFrame();
  }
}

void SettingsPanel::Init() {
  try {
    PlayerData& player = PlayerData::Instance();
    // Dropped before connecting again, so a second Init does not leave two subscriptions.
    _settingsChanged.Disconnect();
    // The callback holds a Ref instead of a bare this, and does nothing once the panel is gone.
    _settingsChanged = player.OnSettingsChanged.Connect([self = Engine::Ref<SettingsPanel>(this)] {
      if (SettingsPanel* panel = self.Get()) panel->OnSettingsChanged();
    });
    // The record may already hold switched-off sound or music, so the sound service gets the
    // switches without waiting for the first change.
    OnSettingsChanged();
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

// Create draws the switches off, and the record may change while the card is hidden, so the true
// state is read at each enable.
void SettingsPanel::OnEnable() {
  try {
    ShowIndicators();
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

// The card comes back once the rate-us card over it has closed (or was never shown).
void SettingsPanel::Update() {
  // This component sits on the outer node and not on the card, so Update goes on running while the
  // card is put away.
  Engine::Node* face = card.Get();
  if (!face || face->ActiveSelf()) return;
  const RateUsPanel* rateUs = rateUsPanel.Get();
  // Asks for the whole hierarchy, so a rate-us panel hidden through one of its parents also counts
  // as closed; so does a missing one.
  if (!rateUs || !rateUs->GetNode()->ActiveInHierarchy()) face->SetActive(true);
}

void SettingsPanel::OnDestroy() { _settingsChanged.Disconnect(); }

void SettingsPanel::ShowIndicators() {
  // Each setting drives two widgets in opposite senses: with sfxOn false the slash is active and
  // the switch is drawn off.
  const PlayerData& player = PlayerData::Instance();
  ShowWhenOff(soundOffIndicator, player.sfxOn);
  ShowWhenOff(musicOffIndicator, player.musicOn);
  ShowWhenOff(vibrationOffIndicator, player.hapticOn);
  ShowSwitch(soundToggle, player.sfxOn);
  ShowSwitch(musicToggle, player.musicOn);
  ShowSwitch(vibrationToggle, player.hapticOn);
}

void SettingsPanel::ToggleSound() { Toggle(&PlayerData::sfxOn); }

void SettingsPanel::ToggleMusic() { Toggle(&PlayerData::musicOn); }

void SettingsPanel::ToggleVibration() { Toggle(&PlayerData::hapticOn); }

// The pointer to member picks the field, so the three public toggles share one order of steps and
// one error path.
void SettingsPanel::Toggle(bool PlayerData::*setting) {
  try {
    PlayerData& player = PlayerData::Instance();
    player.*setting = !(player.*setting);
    // Drawn before the listeners run, so a listener that throws still leaves the switches matching
    // the record.
    ShowIndicators();
    player.InvokeSettingsChanged();
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

void SettingsPanel::OnSettingsChanged() {
  try {
    // Without an audio manager the change stays in the record and nothing is applied.
    if (AudioManager* audio = AudioManager::Instance()) audio->ApplySwitches(PlayerData::Instance());
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

// Two cards on top of each other would show two ribbons and two close buttons.
void SettingsPanel::RateUs() {
  RateUsPanel* rateUs = rateUsPanel.Get();
  if (!rateUs) return;
  // OpenPanel may show nothing, as for a player who has already rated, so the result is checked
  // before this card is put away. Hiding it regardless would make the card vanish until the next
  // Update.
  rateUs->OpenPanel();
  Engine::Node* face = card.Get();
  if (face && rateUs->GetNode()->ActiveInHierarchy()) face->SetActive(false);
}

void SettingsPanel::Support() { OpenMailApp(); }

void SettingsPanel::OpenMailApp() {
  try {
    std::string error;
    // The message is filled in only when no link comes back, and OpenLink logs it only in that
    // case.
    const auto link = SupportLinks::MailLink(SupportSettings::Instance().supportAddress, SupportLinks::MAIL_SUBJECT,
                                             SupportLinks::MAIL_BODY, &error);
    OpenLink(link, error);
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
    // An exception skips OpenLink and its toast, so the player is told from here.
    ToastManager::Show(LINK_FAILED_TOAST);
  }
}

void SettingsPanel::Community() { ToastManager::Show(COMMUNITY_TOAST); }

void SettingsPanel::PrivacyPolicy() {
  try {
    std::string error;
    // Only the host comes from the settings; the scheme and the path are fixed in SupportLinks.
    const auto url = SupportLinks::PrivacyPolicyUrl(SupportSettings::Instance().privacyPolicyHost, &error);
    OpenLink(url, error);
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
    ToastManager::Show(LINK_FAILED_TOAST);
  }
}

// ---- The card ---------------------------------------------------------------------------------------

namespace {

// Create stacks everything downwards from the top edge inside this fixed height, so another row or
// button needs a taller card.
constexpr float CARD_HEIGHT = 1150;
// Leaves a margin of SPACE_L on both sides; the rows and the full-width buttons share it.
constexpr float INNER_WIDTH = Theme::CARD_WIDTH - 2 * Theme::SPACE_L;
constexpr float ROW_HEIGHT = 136;
constexpr float ROUND = 104;  // the row's glyph button
constexpr float TOGGLE_WIDTH = 176;
constexpr float TOGGLE_HEIGHT = 96;

// One switch row: the glyph on a round blue button, the name, and the switch; tapping anywhere on the row
// flips the switch, which flips the setting. Answers the row's off indicator (the slash over the glyph).
struct SwitchRowParts {
  // Plain pointers into the tree just built, which Create stores in the panel's Refs.
  Engine::Node* offIndicator;
  Corvane::Runtime::UI::ToggleButton* toggle;
};

SwitchRowParts SwitchRow(Engine::Node& card, const std::string& name, std::string_view icon, float y, SettingsPanel* panel,
                         void (SettingsPanel::*toggle)()) {
  using namespace ThemeWidgets;
  Engine::UI::Image* row = Sliced(name + " Row", card, Theme::Sprites::PANEL_INSET, {INNER_WIDTH, ROW_HEIGHT}, {0, y});
  Engine::UI::Button* button = MakeButton(*row);
  Engine::Node& node = *row->GetNode();
  // Positions count from the row's centre, so this is the left edge plus the margin plus half the
  // round button. The switch mirrors it on the right.
  const float glyphX = -INNER_WIDTH / 2 + Theme::SPACE_M + ROUND / 2;
  const float toggleX = INNER_WIDTH / 2 - Theme::SPACE_M - TOGGLE_WIDTH / 2;
  // Picture takes its images out of raycasts, so a tap on the glyph or the switch reaches the
  // row's own button.
  Picture("Glyph Button", node, Theme::Sprites::BUTTON_ROUND_SECONDARY, {ROUND, ROUND}, {glyphX, 0});
  Picture("Glyph", node, icon, {60, 60}, {glyphX, 5});
  // The 180 is half the box's width of 360, which puts its left edge SPACE_M to the right of the
  // glyph button.
  auto* label = Box("Name", node, {360, ROW_HEIGHT}, {glyphX + ROUND / 2 + Theme::SPACE_M + 180, 0});
  ThemeWidgets::Label("Text", *label->GetNode(), name, Theme::FONT_BODY, Theme::INK)
      ->SetAlignment(Engine::TextAnchor::MiddleLeft);

  // Drawn off until the card shows the player's setting.
  Engine::UI::Image* face = Picture("Switch", node, Theme::Sprites::TOGGLE_OFF, {TOGGLE_WIDTH, TOGGLE_HEIGHT}, {toggleX, 0});
  auto* switchButton = node.AddComponent<Corvane::Runtime::UI::ToggleButton>();
  switchButton->icon = face;
  switchButton->iconOn = std::string(Theme::Sprites::TOGGLE_ON);
  switchButton->iconOff = std::string(Theme::Sprites::TOGGLE_OFF);
  // The row's button does not touch the setting itself; it clicks the switch, whose value change
  // does.
  button->onClick.Connect([flip = Engine::Ref<Corvane::Runtime::UI::ToggleButton>(switchButton)] {
    if (Corvane::Runtime::UI::ToggleButton* target = flip.Get()) target->OnClick();
  });
  // The reported value is ignored because Toggle inverts the record's own field and then redraws
  // the switch from it.
  switchButton->OnValueChanged.Connect([flipSetting = Calling(panel, toggle)](bool) { flipSetting(); });

  // An empty node over the whole row shares its centre, so the slash can use the same glyphX, and
  // switching this one node shows or hides it.
  Engine::Node* off = Fill("Off", node)->GetNode();
  Picture("Slash", *off, Theme::Sprites::OFF_SLASH, {ROUND, ROUND}, {glyphX, 0});
  return {off, switchButton};
}

}  // namespace

SettingsPanel* SettingsPanel::Create(Engine::Node& parent, RateUsPanel* rateUs) {
  using namespace ThemeWidgets;
  // The slice borders are set before the first sliced image of the card is made.
  UseThemeSlices();
  Engine::Node& node = *Fill("SettingsPanel", parent)->GetNode();
  // Switched off before the components are added, so that OnEnable does not run while the panel's
  // references are still empty.
  node.SetActive(false);
  node.AddComponent<Engine::UI::Image>()->SetColor(Theme::SCRIM.ToVec4());  // dims and stops taps behind it
  auto* panel = node.AddComponent<SettingsPanel>();
  // May be null: the rate-us button then does nothing, and Update treats the panel as closed.
  panel->rateUsPanel = rateUs;

  Engine::UI::Image* card = Sliced("Card", node, Theme::Sprites::PANEL, {Theme::CARD_WIDTH, CARD_HEIGHT}, {0, -30});
  Engine::Node& face = *card->GetNode();
  panel->card = &face;
  auto* effect = node.AddComponent<Corvane::Runtime::UI::UIPanelEffect>();
  // The effect lives on the outer node but works on the card's rect, so the dimming scrim is not
  // its panel.
  effect->panel = card->GetRectTransform();

  // Positions count from the card's centre, which puts its top edge at 1150 / 2 = 575.
  const float top = CARD_HEIGHT / 2;
  TitleRibbon(face, "Settings", 640, {0, top - 10}, Theme::SECONDARY, Theme::SECONDARY_RIM);
  // The centre lies 40 inside the corner and half the size is 56, so the button sticks out 16 past
  // the top and right edges.
  Engine::UI::Image* close = Picture("Close", face, Theme::Sprites::CLOSE_BUTTON, {112, 112}, {Theme::CARD_WIDTH / 2 - 40, top - 40});
  MakeButton(*close)->onClick.Connect([fx = Engine::Ref<Corvane::Runtime::UI::UIPanelEffect>(effect)] {
    // Closing goes through the effect; the node is not switched off directly here.
    if (auto* hide = fx.Get()) hide->Close();
  });

  // The centre of the first row: 575 - 150 - 68 = 357, which leaves 150 above the row for the
  // ribbon.
  float y = top - 150 - ROW_HEIGHT / 2;
  constexpr float ROW_STEP = ROW_HEIGHT + Theme::SPACE_S;
  const SwitchRowParts sound = SwitchRow(face, "Sound", Theme::Sprites::ICON_SOUND, y, panel, &SettingsPanel::ToggleSound);
  const SwitchRowParts music = SwitchRow(face, "Music", Theme::Sprites::ICON_MUSIC, y - ROW_STEP, panel, &SettingsPanel::ToggleMusic);
  const SwitchRowParts vibration =
      SwitchRow(face, "Vibration", Theme::Sprites::ICON_HAPTICS, y - 2 * ROW_STEP, panel, &SettingsPanel::ToggleVibration);
  // ShowIndicators reads these six references, so they are filled before the card is first shown.
  panel->soundOffIndicator = sound.offIndicator;
  panel->musicOffIndicator = music.offIndicator;
  panel->vibrationOffIndicator = vibration.offIndicator;
  panel->soundToggle = sound.toggle;
  panel->musicToggle = music.toggle;
  panel->vibrationToggle = vibration.toggle;

  // From the first row's centre to the rate button's centre: two steps to the last row, half a row
  // to its lower edge, the gap, then half a button.
  y -= 2 * ROW_STEP + ROW_HEIGHT / 2 + Theme::SPACE_XL / 2 + Theme::BUTTON_HEIGHT / 2;
  const ButtonLook rate{Theme::Sprites::BUTTON_ACCENT, Theme::ACCENT_RIM, Theme::Sprites::ICON_STAR};
  Bind(LabelledButton("Rate Us", face, "Rate Us", rate, {INNER_WIDTH, Theme::BUTTON_HEIGHT}, {0, y}), panel,
       &SettingsPanel::RateUs);

  // Both rows of buttons have the same height, so one height plus the gap leads from centre to
  // centre.
  y -= Theme::BUTTON_HEIGHT + Theme::SPACE_S;
  // Two halves and the gap add up to INNER_WIDTH. With a half of 100 and a gap of 10 the centres
  // lie at -55 and 55, and the inner edges at -5 and 5.
  const float half = (INNER_WIDTH - Theme::SPACE_S) / 2;
  constexpr int HALF_FONT = 42;  // "Community" and its glyph fit a half-width button
  const ButtonLook support{Theme::Sprites::BUTTON_SECONDARY, Theme::SECONDARY_RIM, Theme::Sprites::ICON_SUPPORT,
                           Theme::TEXT_LIGHT, HALF_FONT};
  const ButtonLook community{Theme::Sprites::BUTTON_PRIMARY, Theme::PRIMARY_RIM, Theme::Sprites::ICON_COMMUNITY,
                             Theme::TEXT_LIGHT, HALF_FONT};
  Bind(LabelledButton("Support", face, "Support", support, {half, Theme::BUTTON_HEIGHT}, {-(half + Theme::SPACE_S) / 2, y}),
       panel, &SettingsPanel::Support);
  Bind(LabelledButton("Community", face, "Community", community, {half, Theme::BUTTON_HEIGHT},
                      {(half + Theme::SPACE_S) / 2, y}),
       panel, &SettingsPanel::Community);

  y -= Theme::BUTTON_HEIGHT + Theme::SPACE_S;
  const ButtonLook privacy{Theme::Sprites::BUTTON_LIGHT, Theme::PANEL_RIM, Theme::Sprites::ICON_PRIVACY, Theme::INK,
                           Theme::FONT_BODY};
  Bind(LabelledButton("Privacy Policy", face, "Privacy Policy", privacy, {INNER_WIDTH, 128}, {0, y}), panel,
       &SettingsPanel::PrivacyPolicy);
  // Handed back still inactive and not subscribed: Init is a separate call, and without it a
  // toggle changes the record but this panel does not pass it to the sound service.
  return panel;
}

Engine::UI::Button* SettingsPanel::CreateOpenButton(Engine::Node& parent, SettingsPanel* panel) {
  using namespace ThemeWidgets;
  constexpr float SIZE = Theme::HUD_BUTTON;
  // Puts the button's left edge at -540 + SPACE_L and its top edge at 960 - SAFE_TOP; half the
  // size is taken off because the position is the centre.
  const glm::vec2 at{-(540 - Theme::SPACE_L - SIZE / 2), 960 - Theme::SAFE_TOP - SIZE / 2};
  Engine::UI::Image* gear = Picture("Settings", parent, Theme::Sprites::BUTTON_ROUND, {SIZE, SIZE}, at);
  Picture("Glyph", *gear->GetNode(), Theme::Sprites::ICON_GEAR, {72, 72}, {0, 6}, Theme::INK);
  Engine::UI::Button* button = MakeButton(*gear);
  button->onClick.Connect([card = Engine::Ref<SettingsPanel>(panel)] {
    // Activating the outer node runs OnEnable, which refreshes the switches. With a null panel the
    // tap does nothing.
    if (SettingsPanel* open = card.Get()) open->GetNode()->SetActive(true);
  });
  return button;
}

}  // namespace TolpaArrow
