// The timeline of one tween or sequence (delay, loops, callbacks), driven by the tween manager.
#pragma once

#include <functional>

#include "Engine/Tween/Ease.h"

namespace Engine {

class Object;

enum class LoopType {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // odd loops run backwards, from the end value to the start value
};

class TweenCore {
 public:
  enum class Status { Running, Completed, Dead };

  virtual ~TweenCore() = default;

  // Settings, made in the call that creates the tween.
  float delay = 0;
  float duration = 0;
  int loops = 1;  // -1: without end
  LoopType loopType = LoopType::Restart;
  Ease ease = DEFAULT_EASE;
  bool ignoreTimeScale = false;
  bool relative = false;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Manager state.
  bool paused = false;
  bool nested = false;           // owned by a sequence, which drives it
  bool killed = false;           // Kill asked for
  bool completeOnKill = false;   // Kill(complete) asked for while the tween was stepping
  bool finished = false;         // completed, killed or dropped: the manager lets go of it

  // The object the tween animates, for KillTarget; null when none.
  virtual const Object* Target() const { return nullptr; }
  virtual bool TargetAlive() const { return true; }
  // Starts from the given end value and runs to the current value (value tweens only).
  virtual bool MakeFrom() { return false; }
  virtual bool IsSequence() const { return false; }

  // Length of one loop (a sequence works it out from its children).
  virtual double LoopDuration() const { return duration > 0 ? duration : 0; }
  // Duration of all loops: infinite for endless loops, one loop's length when `oneLoopForEndless`.
  double TotalDuration(bool oneLoopForEndless = false) const;
  // The whole timeline: delay plus all loops.
  double Span(bool oneLoopForEndless = false) const { return Delay() + TotalDuration(oneLoopForEndless); }
  double Delay() const { return delay > 0 ? delay : 0; }

  // Moves the timeline to `t` seconds from its creation (the delay included).
  Status Goto(double t, bool callbacks);
  Status Advance(double dt) { return Goto(_time + dt, true); }
  // Sets the end state without the callbacks on the way; false when the target is gone.
  bool JumpToEnd();
  // Back to the start state, as if it had not been reached yet (a sequence's restart).
  void Rewind();
  // Runs onKill once, and that of the tweens it owns.
  virtual void FireKill();

  bool Started() const { return _started; }
  bool Rendered() const { return _rendered; }
  bool Busy() const { return _busy > 0; }
  double Time() const { return _time; }

  // Runs a callback; a throwing one is logged and the tween goes on.
  static void Fire(const std::function<void()>& callback);

 protected:
  // Reads the start values, when the timeline first passes its delay.
  virtual void Begin() {}
  // Shows the state at `local` seconds into a loop running forwards or backwards.
  virtual void Render(double local, bool forward, bool callbacks) = 0;
  // A loop ended while the timeline moved forwards past it.
  virtual void LoopEnded(long long /*loop*/, bool /*forward*/, bool /*callbacks*/) {}
  // The state at the very start (position 0 of the first loop).
  virtual void RenderStart() { Render(0, true, false); }

  // Gone, or killed (except while a kill sets the end state).
  bool Dead() const { return _dead || (killed && !_ending); }
  long long LoopIndex(double position) const;
  void RenderAt(double position, bool callbacks);

 private:
  double _time = 0;
  bool _started = false;
  bool _rendered = false;  // the timeline has been shown since its (re)start
  bool _dead = false;      // the target went away
  int _busy = 0;
  bool _killFired = false;
  bool _ending = false;
};

}  // namespace Engine
