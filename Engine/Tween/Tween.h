// Tween: a weak handle to a running tween, with the settings and callbacks a caller chains on it.
//
//   TweenScale(panel, glm::vec3(1), 0.4f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([ref] { ... });
//
// Settings belong in the call that makes the tween (it first moves on the next frame's tween step).
// A handle to a finished or killed tween, or an empty one, reads inactive and ignores every call.
// Each callback slot holds one function; setting it again replaces it.
#pragma once

#include <functional>
#include <memory>

#include "Engine/Core/Routine.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenCore.h"

namespace Engine {

class Tween {
 public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<TweenCore>& core) : _core(core) {}

  // Not yet completed, killed or dropped.
  bool IsActive() const;
  bool IsPlaying() const;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // `loops` -1 runs without end; a yo-yo of 2 loops goes there and back.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // True: runs on real time, unaffected by the time scale; false (the default): game time.
  Tween& SetUpdate(bool ignoreTimeScale);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Runs from the given end value to the current one; the target jumps there at once.
  Tween& From();

  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // Ends the tween. With `complete` the end state is set and the completion runs now; else it
  // stays where it is. OnKill runs either way.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // Seconds of one loop, or of all loops (infinite for endless loops).
  double Duration(bool includeLoops = true) const;
  // Seconds since it was made, the delay included.
  double Elapsed() const;

  // For a routine: `co_await tween.WaitForCompletion();` resumes once the tween has ended.
  detail::TimedAwait WaitForCompletion() const;

  std::shared_ptr<TweenCore> Core() const { return _core.lock(); }

 protected:
  std::weak_ptr<TweenCore> _core;
};

}  // namespace Engine
