// FailPanel: the card shown when the hearts run out: revive (by rewarded ad unless the level is free to
// play), restart or return to the menu. Each opening takes exactly one choice.
#pragma once

#include <functional>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}

namespace TolpaArrow {

class LevelRuntimeData;

class FailPanel : public Engine::Component {
 public:
  static constexpr const char* REVIVE_REASON = "Watch Ad";
  static constexpr const char* REVIVE_TYPE = "Fail";
  static constexpr const char* LOSE_REASON = "Out of lives";

  // Heart marks on the card: the hearts a revive gives back.
  std::vector<Engine::Ref<Engine::Node>> heartObject;
  // Marks that the revive costs a rewarded ad; while it shows, the revive asks for one.
  Engine::Ref<Engine::Node> adsIcon;
  std::function<void()> playOnAction;
  std::function<void()> restartAction;
  std::function<void()> quitAction;
  // The ended attempt, while the panel is open.
  LevelRuntimeData* levelRuntimeData = nullptr;

  // Plays the fail sound, shows `liveCount` heart marks and the ad mark unless the level is free to play,
  // keeps the follow-ups and shows the card. A new opening takes a new choice.
  void OpenPanel(int liveCount, std::function<void()> onPlayOn, std::function<void()> onRestart,
                 std::function<void()> onQuit, LevelRuntimeData* attempt);
  // The revive is free: the free-to-play level (a level number) is above 0 and reaches the attempt's.
  bool IsFreeAds() const;
  // The revive: at once when free, otherwise when the rewarded ad grants its reward ("Ad not ready!" or
  // an ad closed without a reward leave the panel open for another choice).
  void PlayOn();
  void RestartLevel();
  void QuitToMenu();

  // This opening's choice has been made.
  bool ChoiceTaken() const { return _choiceTaken; }

  // The game's fail card under `parent`, inactive.
  static FailPanel* Create(Engine::Node& parent);

 protected:
  void OnDisable() override;

 private:
  // False when this opening already took its choice; otherwise takes it.
  bool TakeChoice();
  void Revive();
  // The card's hide, the follow-up, then the level's end report.
  void EndWith(const std::function<void()>& action);

  bool _choiceTaken = false;
  unsigned _opening = 0;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::FailPanel, "TolpaArrow.Runtime.UISystem.Gameplay", "FailPanel");
