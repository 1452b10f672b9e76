// The game's clock: turns the frame loop into per-frame, game-second and real-second notifications, counts
// calendar days, and reports the whole seconds skipped while the application was paused.
#pragma once

#include "Corvane/Runtime/Data/Singleton.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Routine.h"
#include "Platform/Reflection/TypeName.h"
#include "Platform/Time/WallClock.h"

namespace TolpaArrow {

// Created by the first use of its instance unless a scene holds it; lives for the whole run.
class TimeManager : public Corvane::Runtime::Data::Singleton<TimeManager> {
 public:
  TimeManager();

  Engine::Event<> OnUpdate;                 // every frame, at the frame loop's clock step
  Engine::Event<> OnASecondPassed;          // once per second of game time
  Engine::Event<> OnASecondPassedRealtime;  // once per second of real time
  Engine::Event<int> OnTimeSkip;            // on resume, with the whole seconds skipped

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  Engine::Routine GameTimeTicks();
  Engine::Routine RealTimeTicks();
  // After each real second: a later local date adds a day to the player record.
  void CountDay(Platform::WallTime now);

  // The local time at creation, at start and at the last real-time tick.
  Platform::WallTime _currentDateTime;
  int _clockHook = 0;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::TimeManager, "TolpaArrow.Runtime.CoreSystem", "TimeManager");
