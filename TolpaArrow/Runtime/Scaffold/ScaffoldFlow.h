// ScaffoldFlow: the stand-in for the screens until they exist: plays the player's current level, moves on
// to the next after a short pause when it is won (saving the new current level), and plays it again after
// a short pause when it is lost. In developer mode, automatic play that clears the board wins the level,
// and the run may start automatic play by itself on its first levels.
// Delete this folder when the screens take over.
#pragma once

#include "Corvane/Runtime/Utils/CancellationHandle.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace TolpaArrow {

class GameplayManager;

class ScaffoldFlow : public Engine::Component {
 public:
  static constexpr float NEXT_LEVEL_PAUSE = 1.5f;  // game seconds: the clear-out plays, then the next level
  static constexpr float RESTART_PAUSE = 1.5f;
  static constexpr float AUTO_PLAY_DELAY = 1;  // after a level loads

  // Automatic play starts by itself on each of the next `levels` levels (developer runs); 0 by default.
  static void SetAutoPlayLevels(int levels);

  Engine::Ref<GameplayManager> gameplayManager;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayCurrentLevel();
  void MoveOn();
  void After(float seconds, void (ScaffoldFlow::*step)());
  void Restart();
  void WinByAutomaticPlay(bool cleared);
  void StartAutoPlay();

  Engine::ScopedConnection _completed;
  Engine::ScopedConnection _over;
  Engine::ScopedConnection _autoPlay;
  Corvane::Runtime::Utils::CancellationHandle _pending;
  Corvane::Runtime::Utils::CancellationHandle _autoPlayStart;
};

}  // namespace TolpaArrow
