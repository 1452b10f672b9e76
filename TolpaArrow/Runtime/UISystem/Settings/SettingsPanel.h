// SettingsPanel: the sound, music and vibration switches of the player record, applied to the sound
// service, and the ways to the studio: rate us, support mail, community and the privacy page.
#pragma once

#include <optional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}
namespace Engine::UI {
class Button;
}
namespace Corvane::Runtime::UI {
class ToggleButton;
}

namespace TolpaArrow {

class PlayerData;
class RateUsPanel;

class SettingsPanel : public Engine::Component {
 public:
  static constexpr const char* COMMUNITY_TOAST = "Coming Soon!";
  // Told when the support mail or the privacy page cannot be opened (no mail app or browser, a bad setting).
  static constexpr const char* LINK_FAILED_TOAST = "Couldn't open the link";
  // How long the desktop's handler is watched for a failure (real seconds); one still busy then has opened it.
  static constexpr double LINK_WATCH_SECONDS = 10;

  Engine::Ref<RateUsPanel> rateUsPanel;
  // Shown exactly while the matching switch (sfxOn, musicOn, hapticOn) is off.
  Engine::Ref<Engine::Node> soundOffIndicator;
  Engine::Ref<Engine::Node> musicOffIndicator;
  Engine::Ref<Engine::Node> vibrationOffIndicator;
  // The switches drawn on or off; a tap on a row goes through its switch.
  Engine::Ref<Corvane::Runtime::UI::ToggleButton> soundToggle;
  Engine::Ref<Corvane::Runtime::UI::ToggleButton> musicToggle;
  Engine::Ref<Corvane::Runtime::UI::ToggleButton> vibrationToggle;
  // The card itself: put away while the rate-us card is open over it, back when that one has gone.
  Engine::Ref<Engine::Node> card;

  // Follows the player record's settings changes from now on (for the scene's life), and applies the
  // switches once now.
  void Init();
  // Each flips its switch in the player record, shows its indicator to match and raises the record's
  // settings change. The record is written with the next save of the game data.
  void ToggleSound();
  void ToggleMusic();
  void ToggleVibration();
  // The player's music and sound switches to the sound service.
  void OnSettingsChanged();
  // Opens the rate-us card, which takes this card's place until it closes.
  void RateUs();
  void Support();
  // The support mail in the mail app; when it cannot be opened (a bad support address setting, no mail
  // app) the error is logged and the player told with a toast.
  void OpenMailApp();
  void Community();
  // The studio's privacy page in the browser; failures as for the support mail.
  void PrivacyPolicy();

  // The game's settings card under `parent` (inactive), opening `rateUs` from its rate-us button.
  static SettingsPanel* Create(Engine::Node& parent, RateUsPanel* rateUs);
  // The round gear control in the top left corner of the screen element `parent` that opens `panel`.
  static Engine::UI::Button* CreateOpenButton(Engine::Node& parent, SettingsPanel* panel);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowIndicators();
  void OpenLink(const std::optional<std::string>& link, const std::string& error);
  Engine::Routine WatchLink();
  // Flips the switch in the player record, shows the indicators and switches to match and raises the change.
  void Toggle(bool PlayerData::*setting);

  // Scoped: a card destroyed before it was ever opened gets no OnDestroy.
  Engine::ScopedConnection _settingsChanged;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::SettingsPanel, "TolpaArrow.Runtime.UISystem", "SettingsPanel");
