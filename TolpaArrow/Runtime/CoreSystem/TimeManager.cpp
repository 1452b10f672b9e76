// The clock's routines and its resume report.
#include "TolpaArrow/Runtime/CoreSystem/TimeManager.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Runtime.h"
#include "TolpaArrow/Runtime/CoreSystem/ClockRules.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

namespace TolpaArrow {

// Recorded at creation too: a resume before the first start must not report the time since 1970.
TimeManager::TimeManager() : _currentDateTime(Platform::WallClock::Now()) {}

void TimeManager::Start() {
  StartRoutine(GameTimeTicks());
  StartRoutine(RealTimeTicks());
  _currentDateTime = Platform::WallClock::Now();
  _clockHook = Engine::Runtime::Get().AddFrameHook(Engine::FramePhase::Clock, [this] {
    // A disabled or inactive manager keeps its hook but raises no OnUpdate.
    if (IsActiveAndEnabled()) OnUpdate.InvokeSafe();
  });
}

void TimeManager::OnDestroy() {
  // The hook captures this object, so it must be gone before the object is. Zero means that none
  // was added.
  if (_clockHook != 0) Engine::Runtime::Get().RemoveFrameHook(_clockHook);
  _clockHook = 0;
}

void TimeManager::OnApplicationPause(bool paused) {
  if (paused) return;
  // Measured from the last recorded time, not from the moment of the pause: a last tick at
  // 12:00:00 and a resume at 12:00:10 report 10. A clock set back reports nothing.
  const int skipped = WholeSeconds(Elapsed(_currentDateTime, Platform::WallClock::Now()));
  if (skipped > 0) OnTimeSkip.InvokeSafe(skipped);
}

Engine::Routine TimeManager::GameTimeTicks() {
  while (true) {
    co_await Engine::WaitForSeconds(1);
    OnASecondPassed.InvokeSafe();
  }
}

Engine::Routine TimeManager::RealTimeTicks() {
  while (true) {
    co_await Engine::WaitForSecondsRealtime(1);
    OnASecondPassedRealtime.InvokeSafe();
    CountDay(Platform::WallClock::Now());
  }
}

void TimeManager::CountDay(Platform::WallTime now) {
  // A gap adds one day however long it is: from Monday to Thursday is a single AddADay.
  if (IsLaterLocalDay(now, _currentDateTime)) {
    try {
      PlayerData::Instance().dayAndSession.AddADay();
    } catch (const std::exception& error) {
      Engine::Debug::LogException(error, this);
    }
  }
  // Moves on even when AddADay threw, so a failed day is not tried again at the next tick.
  _currentDateTime = now;
}

}  // namespace TolpaArrow
