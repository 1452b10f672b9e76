// FailPanel: the three choices, their reports, and the game's fail card.
#include "TolpaArrow/Runtime/UISystem/Gameplay/FailPanel.h"

#include <string>

#include "Corvane/Runtime/UI/UIPanelEffect.h"
#include "Engine/Core/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioManager.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TolpaArrowTracker.h"
#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUIRules.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ThemeWidgets.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {

// Runs the card offered when the hearts are gone, from opening to the one choice that closes it.
// OpenPanel stores the attempt and three follow-ups, and the buttons lead to Revive or EndWith,
// which both pass through TakeChoice before they close the card, call the follow-up and report.
// The attempt pointer is borrowed and is dropped when the panel is disabled, so whatever a report
// needs is read before the card closes.
void FailPanel::OpenPanel(int liveCount, std::function<void()> onPlayOn, std::function<void()> onRestart,
                          std::function<void()> onQuit, LevelRuntimeData* attempt) {
  // This has to come before the attempt is stored: disabling an open card runs OnDisable, which
  // would clear the new pointer.
  GetNode()->SetActive(false);  // a card still hiding from the last opening shows afresh
  levelRuntimeData = attempt;
  AudioManager::PlaySound("fail", GetNode()->Position());
  for (std::size_t i = 0; i < heartObject.size(); ++i) {
    if (Engine::Node* mark = heartObject[i].Get()) mark->SetActive(static_cast<int>(i) < liveCount);
  }
  if (Engine::Node* icon = adsIcon.Get()) icon->SetActive(!IsFreeAds());
  playOnAction = std::move(onPlayOn);
  restartAction = std::move(onRestart);
  quitAction = std::move(onQuit);
  _choiceTaken = false;
  // The number marks this opening. A rewarded ad started in opening 4 carries 4, so its reward is
  // ignored once the panel has been opened again as 5.
  ++_opening;
  GetNode()->SetActive(true);
}

// Without an attempt the level number counts as 0. With a free-to-play level of 5, an attempt at
// level 5 revives free and one at level 6 needs the ad.
bool FailPanel::IsFreeAds() const {
  const int levelNumber = levelRuntimeData ? levelRuntimeData->GetCurrentLevel() : 0;
  return GameplayUIRules::IsFreeRevive(Configurations::remoteConfig().freeToPlayLevel.value, levelNumber);
}

// The gate for every button: the first caller gets true and later ones get false until OpenPanel
// resets the flag. A true result also promises that levelRuntimeData is set, which Revive and
// EndWith rely on.
bool FailPanel::TakeChoice() {
  if (_choiceTaken || !levelRuntimeData) return false;
  _choiceTaken = true;
  return true;
}

void FailPanel::OnDisable() { levelRuntimeData = nullptr; }

void FailPanel::PlayOn() {
  // The badge on the button decides, not a second look at the remote value, so the player gets
  // what the card shows. A missing badge counts as free.
  const Engine::Node* icon = adsIcon.Get();
  if (!icon || !icon->ActiveInHierarchy()) {
    Revive();
    return;
  }
  // The choice is only checked here, not taken, because the ad may end without a reward. Revive
  // takes it when the reward arrives.
  if (_choiceTaken) return;
  Global* global = Global::Instance();
  if (!global) return;
  global->ShowRewarded(Configurations::RW_CONTINUE, [self = Engine::Ref<FailPanel>(this), opening = _opening] {
    // A reward that arrives for an earlier opening, or after another choice, changes nothing.
    FailPanel* panel = self.Get();
    if (panel && panel->_opening == opening) panel->Revive();
  });
}

void FailPanel::Revive() {
  if (!TakeChoice()) return;
  const int levelNumber = levelRuntimeData->GetCurrentLevel();
  if (auto* effect = GetComponent<Corvane::Runtime::UI::UIEffect>()) effect->Close();
  if (playOnAction) playOnAction();
  TolpaArrowTracker::TrackLevelContinue(REVIVE_REASON, levelNumber, REVIVE_TYPE);
}

void FailPanel::RestartLevel() { EndWith(restartAction); }

void FailPanel::QuitToMenu() { EndWith(quitAction); }

// Shared by restart and quit, which differ only in the follow-up. The level number, duration and
// ad flag are copied first, since closing the card or starting the next level can leave
// levelRuntimeData null or changed.
void FailPanel::EndWith(const std::function<void()>& action) {
  if (!TakeChoice()) return;
  // The report describes the attempt as it ended; the follow-up may already start the next one.
  const int levelNumber = levelRuntimeData->GetCurrentLevel();
  const auto duration = static_cast<float>(levelRuntimeData->GetLevelDuration());
  const bool viewedAds = levelRuntimeData->isViewAds;
  if (auto* effect = GetComponent<Corvane::Runtime::UI::UIEffect>()) effect->Close();
  const std::function<void()> followUp = action;  // the panel may be re-opened from inside it
  if (followUp) followUp();
  TolpaArrowTracker::TrackEndLevel(levelNumber, duration, false, LOSE_REASON, viewedAds, viewedAds, false);
}

// ---- The card ---------------------------------------------------------------------------------------

namespace {

constexpr float CARD_HEIGHT = 1120;
constexpr float INNER_WIDTH = Theme::CARD_WIDTH - 2 * Theme::SPACE_XL;
constexpr float MARK = 104;  // a heart mark

}  // namespace

FailPanel* FailPanel::Create(Engine::Node& parent) {
  using namespace ThemeWidgets;
  UseThemeSlices();
  Engine::Node& node = *Fill("FailPanel", parent)->GetNode();
  // Inactive before the component is added, so the card stays hidden until OpenPanel activates it.
  node.SetActive(false);
  node.AddComponent<Engine::UI::Image>()->SetColor(Theme::SCRIM.ToVec4());  // dims the board and stops taps
  auto* panel = node.AddComponent<FailPanel>();

  Engine::UI::Image* card = Sliced("Card", node, Theme::Sprites::PANEL, {Theme::CARD_WIDTH, CARD_HEIGHT}, {0, -20});
  Engine::Node& face = *card->GetNode();
  auto* effect = node.AddComponent<Corvane::Runtime::UI::UIPanelEffect>();
  effect->panel = card->GetRectTransform();

  // Offsets are counted down from the card's upper edge, 560 above its centre, so the revive
  // button at top - 680 sits at -120 and the restart button at top - 850 sits at -290.
  const float top = CARD_HEIGHT / 2;
  TitleRibbon(face, "Out of hearts", 700, {0, top - 10}, Theme::DANGER, Theme::DANGER_RIM);

  Picture("Broken Heart", face, Theme::Sprites::HEART_BROKEN, {240, 240}, {0, top - 250});
  Engine::Node& caption = *Box("Caption", face, {INNER_WIDTH, 60}, {0, top - 420})->GetNode();
  Label("Text", caption, "Keep going with full hearts?", Theme::FONT_BODY, Theme::INK_SOFT, std::nullopt, false);

  auto* marks = Box("Heart Marks", face, {INNER_WIDTH, MARK}, {0, top - 520});
  auto* row = marks->GetNode()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
  row->SetSpacing(Theme::SPACE_S);
  row->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
  for (int i = 0; i < 3; ++i) {
    Engine::UI::Image* mark = Picture("Heart " + std::to_string(i), *marks->GetNode(), Theme::Sprites::HEART_FULL, {MARK, MARK});
    // Stored from left to right, the order in which OpenPanel lights them; a count above three
    // still shows three.
    panel->heartObject.emplace_back(mark->GetNode());
  }

  const ButtonLook revive{Theme::Sprites::BUTTON_PRIMARY, Theme::PRIMARY_RIM, Theme::Sprites::ICON_VIDEO};
  Engine::UI::Button* reviveButton = LabelledButton("Revive", face, "Revive", revive, {INNER_WIDTH, Theme::BUTTON_HEIGHT},
                                                    {0, top - 680});
  Bind(reviveButton, panel, &FailPanel::PlayOn);
  Engine::UI::Image* badge = Picture("Ad Badge", *reviveButton->GetNode(), Theme::Sprites::AD_BADGE, {120, 80},
                                     {INNER_WIDTH / 2 - 30, Theme::BUTTON_HEIGHT / 2 - 10});
  panel->adsIcon = badge->GetNode();

  const ButtonLook restart{Theme::Sprites::BUTTON_SECONDARY, Theme::SECONDARY_RIM, Theme::Sprites::ICON_RESTART};
  Bind(LabelledButton("Restart", face, "Restart", restart, {INNER_WIDTH, Theme::BUTTON_HEIGHT}, {0, top - 850}), panel,
       &FailPanel::RestartLevel);

  Engine::UI::Image* menu = Picture("Menu", face, Theme::Sprites::BUTTON_ROUND_ACCENT, {Theme::HUD_BUTTON, Theme::HUD_BUTTON},
                                    {0, top - 1010});
  Picture("Glyph", *menu->GetNode(), Theme::Sprites::ICON_HOME, {72, 72}, {0, 6}, Theme::INK);
  Bind(MakeButton(*menu), panel, &FailPanel::QuitToMenu);
  return panel;
}

}  // namespace TolpaArrow
