// The tween manager: ordering, time modes, kills, and the frame hook that drives it.
#include "Engine/Tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Runtime.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace Engine {
namespace {

// Keeps the single manager and its list of tweens, and steps them once per frame through a runtime
// hook. Add installs the hook when needed and appends to the list; Tick advances the live tweens
// in list order, settles those that completed, died or were killed, and then erases them. Kills
// from outside a step go straight to Finish, while a kill on a tween in mid-step only sets flags
// that Tick acts on afterwards. User callbacks can re-enter the manager at nearly every point, so
// loops work on indices or on copies of the list.
std::unique_ptr<TweenManager>& Slot() {
  static std::unique_ptr<TweenManager> manager;
  return manager;
}

void LogFailure(const char* what) { Platform::Log::Exception(what, "tween"); }

// Steps one tween, turning a throwing getter or setter into a dropped tween.
TweenCore::Status SafeAdvance(TweenCore& tween, double dt) {
  try {
    return tween.Advance(dt);
  } catch (const std::exception& e) {
    LogFailure(e.what());
  } catch (...) {
    LogFailure("unknown exception");
  }
  return TweenCore::Status::Dead;
}

}  // namespace

TweenManager& TweenManager::Get() {
  auto& slot = Slot();
  if (!slot) {
    // A function-local static, so the reset is registered once even though Get may build a new
    // manager after each Reset.
    static Platform::StaticStateRegistration registration("Engine.TweenManager", [] { TweenManager::Reset(); });
    slot.reset(new TweenManager());
  }
  return *slot;
}

bool TweenManager::Exists() { return Slot() != nullptr; }

void TweenManager::Reset() { Slot().reset(); }

TweenManager::~TweenManager() {
  // A live token means the runtime holding the hook is the live one.
  if (!_hookToken.expired() && Runtime::Exists()) Runtime::Get().RemoveFrameHook(_hookId);
}

// The hook's lambda keeps the only lasting strong reference to the token. When the runtime drops
// the hook the weak token expires, and the next Add installs a new one.
void TweenManager::EnsureHook() {
  if (!_hookToken.expired()) return;
  auto token = std::make_shared<int>(0);
  _hookToken = token;
  _hookId = Runtime::Get().AddFrameHook(FramePhase::Tweens, [token] {
    // The check comes before Get, which would otherwise create a manager just to tick an empty
    // list.
    if (!TweenManager::Exists()) return;
    const TimeState& time = Time::State();
    TweenManager::Get().Tick(time.deltaTime, time.unscaledDeltaTime);
  });
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  if (!tween) return;
  EnsureHook();
  _tweens.push_back(std::move(tween));
}

void TweenManager::Tick(double gameDelta, double realDelta) {
  // The count is fixed up front, so tweens added by callbacks wait for the next step.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy of the pointer, because an Add from a callback can reallocate the vector while this
    // tween is running.
    std::shared_ptr<TweenCore> tween = _tweens[i];
    if (!Live(*tween) || tween->paused) continue;
    const auto status = SafeAdvance(*tween, tween->ignoreTimeScale ? realDelta : gameDelta);
    // Tested before the status, since a tween killed in its own callback reports Dead and would
    // otherwise be dropped without its end state or onKill.
    if (tween->killed && !tween->finished) {
      // Killed by one of its own callbacks while it stepped.
      Finish(*tween, tween->completeOnKill);
    } else if (status == TweenCore::Status::Completed) {
      tween->finished = true;
      tween->FireKill();
    } else if (status == TweenCore::Status::Dead) {
      tween->finished = true;  // its target went away: no callbacks
    }
  }
  // Erasing waits until the loop is over so that indices stay valid. Tweens taken over by a
  // sequence go too, as the sequence drives them.
  std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& tween) { return !Live(*tween); });
}

// Marks the tween killed first, so a Kill from the callbacks below returns at once. onComplete
// runs only if the end state was reached; a throwing setter or a lost target skips it.
void TweenManager::Finish(TweenCore& tween, bool complete) {
  tween.killed = true;
  if (complete) {
    bool reached = false;
    try {
      reached = tween.JumpToEnd();
    } catch (const std::exception& e) {
      LogFailure(e.what());
    } catch (...) {
      LogFailure("unknown exception");
    }
    if (reached) TweenCore::Fire(tween.onComplete);
  }
  tween.finished = true;
  if (tween.TargetAlive()) tween.FireKill();
}

void TweenManager::Kill(const std::shared_ptr<TweenCore>& tween, bool complete) {
  if (!tween || tween->finished || tween->killed) return;
  if (tween->nested) {
    Platform::Log::Warning("Tween: a tween inside a sequence ends with its sequence; kill the sequence", "tween");
    return;
  }
  // Ending it now would change the state under the running step, so the request is stored for
  // Tick.
  if (tween->Busy()) {
    tween->killed = true;
    tween->completeOnKill = complete;
    return;
  }
  Finish(*tween, complete);
}

int TweenManager::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  // Collected first because the callbacks run by Kill may add tweens and invalidate iterators into
  // the list. The result counts the matches found here.
  std::vector<std::shared_ptr<TweenCore>> matching;
  for (const auto& tween : _tweens) {
    if (Live(*tween) && tween->Target() == target && tween->TargetAlive()) matching.push_back(tween);
  }
  for (const auto& tween : matching) Kill(tween, complete);
  return static_cast<int>(matching.size());
}

void TweenManager::KillAll(bool complete) {
  // Works on a copy for the same reason as KillTarget; tweens started by the callbacks survive.
  std::vector<std::shared_ptr<TweenCore>> all;
  for (const auto& tween : _tweens) {
    if (Live(*tween)) all.push_back(tween);
  }
  for (const auto& tween : all) Kill(tween, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
  if (!target) return false;
  return std::any_of(_tweens.begin(), _tweens.end(),
                     [target](const auto& tween) { return Live(*tween) && tween->Target() == target && tween->TargetAlive(); });
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return Live(*t); }));
}

}  // namespace Engine
