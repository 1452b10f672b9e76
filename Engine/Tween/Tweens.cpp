// Making tweens and finding them by target, on the live tween manager.
#include "Engine/Tween/Tweens.h"

#include "Engine/Tween/SequenceCore.h"
#include "Engine/Tween/TweenManager.h"

namespace Engine {
namespace {

// Nothing to show: only time passes, then the completion runs.
class WaitCore final : public TweenCore {
 protected:
  void Render(double, bool, bool) override {}
};

}  // namespace

// The manager shares ownership from here on, so the tween runs even if the caller discards the
// handle.
Tween Tweens::Register(const std::shared_ptr<TweenCore>& core) {
  TweenManager::Get().Add(core);
  return Tween(core);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
  auto core = std::make_shared<WaitCore>();
  // The wait sits in the delay and the duration stays 0, so the step that passes the delay also
  // completes the tween. Zero, negative or NaN seconds give no delay, and the callback runs on the
  // tween's first step.
  core->delay = seconds > 0 ? seconds : 0;
  core->ignoreTimeScale = ignoreTimeScale;
  core->onComplete = std::move(callback);
  return Register(core);
}

Sequence Tweens::NewSequence() {
  auto core = std::make_shared<SequenceCore>();
  TweenManager::Get().Add(core);
  return Sequence(core);
}

int Tweens::KillTarget(const Object* target, bool complete) {
  // Asking through Exists first avoids creating a manager, and its reset registration, only to
  // find nothing to kill.
  return TweenManager::Exists() ? TweenManager::Get().KillTarget(target, complete) : 0;
}

void Tweens::KillAll(bool complete) {
  if (TweenManager::Exists()) TweenManager::Get().KillAll(complete);
}

bool Tweens::IsTweening(const Object* target) {
  return TweenManager::Exists() && TweenManager::Get().IsTweening(target);
}

int Tweens::ActiveCount() { return TweenManager::Exists() ? TweenManager::Get().ActiveCount() : 0; }

}  // namespace Engine
