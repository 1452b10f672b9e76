// Tween handles: settings, callbacks and control of a running tween.
#include "Engine/Tween/Tween.h"

#include "Engine/Tween/TweenManager.h"
#include "Platform/Log.h"

namespace Engine {
namespace {

// Applies what callers chain on a handle to the shared core behind it. Handles hold the core
// weakly, so each method locks it first and does nothing once it is gone. Delay, loops and
// relative mode are taken only before the start, while ease, time mode, callbacks and pausing can
// change at any time. Ending a tween goes through TweenManager. This test is what the methods here
// mean by active.
bool Alive(const std::shared_ptr<TweenCore>& core) { return core && !core->finished && !core->killed; }

}  // namespace

bool Tween::IsActive() const { return Alive(_core.lock()); }

bool Tween::IsPlaying() const {
  auto core = _core.lock();
  return Alive(core) && !core->paused;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto core = _core.lock()) core->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // The comparison turns a negative or NaN delay into 0.
  if (auto core = _core.lock(); core && !core->Started()) core->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto core = _core.lock(); core && !core->Started()) {
    // Any negative count becomes -1, endless, and 0 becomes a single loop.
    core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (auto core = _core.lock()) core->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto core = _core.lock(); core && !core->Started()) core->relative = relative;
  return *this;
}

Tween& Tween::From() {
  auto core = _core.lock();
  // Testing Alive first keeps an ended or empty handle silent; only a live tween that refuses gets
  // the warning.
  if (Alive(core) && !core->MakeFrom()) {
    Platform::Log::Warning("Tween: From() applies to a value tween that has not started", "tween");
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (auto core = _core.lock()) core->onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto core = _core.lock()) core->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (auto core = _core.lock()) core->onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto core = _core.lock()) core->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
  if (auto core = _core.lock()) core->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  auto core = _core.lock();
  // A handle can outlive the manager, in which case nothing is left to do.
  if (Alive(core) && TweenManager::Exists()) TweenManager::Get().Kill(core, complete);
}

void Tween::Pause() {
  if (auto core = _core.lock()) core->paused = true;
}

void Tween::Play() {
  if (auto core = _core.lock()) core->paused = false;
}

double Tween::Duration(bool includeLoops) const {
  auto core = _core.lock();
  if (!core) return 0;
  return includeLoops ? core->TotalDuration() : core->LoopDuration();
}

double Tween::Elapsed() const {
  auto core = _core.lock();
  return core ? core->Time() : 0;
}

detail::TimedAwait Tween::WaitForCompletion() const {
  // Captures a copy of the weak pointer, not the handle, which may be a temporary. The wait does
  // not keep the tween alive, and an expired core counts as ended.
  return WaitWhile([core = _core] { return Alive(core.lock()); });
}

}  // namespace Engine
