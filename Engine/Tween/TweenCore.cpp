// Tween timelines: delay, loops (restart and yo-yo), completion, and callbacks that never break the loop.
#include "Engine/Tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "Platform/Log.h"

namespace Engine {
namespace {

// Frame times add up in doubles; a tween at its end within this margin counts as there.
constexpr double EPSILON = 1e-7;

// Marks a tween as busy for the length of a scope. A counter rather than a flag lets a callback
// re-enter the tween without the inner scope clearing the mark. The destructor also runs when a
// getter or setter throws.
struct BusyScope {
  int& counter;
  explicit BusyScope(int& c) : counter(c) { ++counter; }
  ~BusyScope() { --counter; }
};

}  // namespace

double TweenCore::TotalDuration(bool oneLoopForEndless) const {
  const double loop = LoopDuration();
  if (loop <= 0) return 0;
  if (loops < 0) return oneLoopForEndless ? loop : std::numeric_limits<double>::infinity();
  return loop * std::max(loops, 1);
}

// Zero-based loop at a position. With three loops of 2 s, position 6 would divide to 3, so the end
// is pinned to index 2. The small addition keeps a quotient just under a whole number from falling
// into the loop before.
long long TweenCore::LoopIndex(double position) const {
  const double loop = LoopDuration();
  if (loop <= 0) return 0;
  const double total = TotalDuration();
  if (std::isfinite(total) && position >= total) return std::max(loops, 1) - 1;
  return static_cast<long long>(std::floor(position / loop + 1e-9));
}

// With two yoyo loops of 1 s, position 2 gives index 1, local time 1 and backwards, so the tween
// ends on its start value.
void TweenCore::RenderAt(double position, bool callbacks) {
  const double loop = LoopDuration();
  const long long index = LoopIndex(position);
  const double local = std::clamp(position - static_cast<double>(index) * loop, 0.0, loop);
  const bool forward = loopType != LoopType::Yoyo || index % 2 == 0;
  Render(local, forward, callbacks);
}

TweenCore::Status TweenCore::Goto(double t, bool callbacks) {
  if (Dead()) return Status::Dead;
  if (!TargetAlive()) {
    _dead = true;
    return Status::Dead;
  }
  BusyScope busy(_busy);
  const double start = Delay();
  if (t + EPSILON < start) {
    // Back inside the delay (a sequence playing backwards): show the start state once.
    if (_started && _rendered && _time >= start) RenderStart();
    _time = t;
    return Status::Running;
  }
  if (!_started) {
    _started = true;
    Begin();
    if (callbacks) Fire(onStart);
    if (Dead()) return Status::Dead;
  }
  const double total = TotalDuration();
  double position = std::clamp(t - start, 0.0, total);
  if (position > total - EPSILON) position = total;
  // A tween not yet shown counts as being at -1, so position 0 is still a move forwards and a
  // zero-length tween can complete on its first step.
  const double previous = _rendered ? std::clamp(_time - start, 0.0, total) : -1.0;

  if (position > previous) {
    const long long from = LoopIndex(std::max(previous, 0.0));
    const long long to = LoopIndex(position);
    // One step may cross several loops: from 0.5 to 2.5 with 1 s loops, loops 0 and 1 end here.
    // The last loop's end never shows up as an index change, so it is reported at completion
    // below.
    for (long long loop = from; loop < to; ++loop) {
      LoopEnded(loop, loopType != LoopType::Yoyo || loop % 2 == 0, callbacks);
      if (callbacks) Fire(onStepComplete);
      // The callbacks above can kill the tween or destroy its target, so both are checked before
      // going on.
      if (Dead() || !TargetAlive()) return Status::Dead;
    }
  }
  RenderAt(position, callbacks);
  _rendered = true;
  _time = start + position;
  if (callbacks) Fire(onUpdate);
  if (Dead()) return Status::Dead;
  // Completion needs a crossing: a further call at the end finds the previous position already at
  // the total and returns Running.
  if (position >= total && previous < total) {
    if (callbacks) {
      Fire(onStepComplete);
      Fire(onComplete);
    }
    return Status::Completed;
  }
  return Status::Running;
}

bool TweenCore::JumpToEnd() {
  if (_dead || !TargetAlive()) return false;
  BusyScope busy(_busy);
  // TweenManager::Finish sets killed before it calls this. The flag makes Dead() ignore that, and
  // EndingScope clears it even when a setter throws.
  _ending = true;
  struct EndingScope {
    bool& flag;
    ~EndingScope() { flag = false; }
  } ending{_ending};
  if (!_started) {
    _started = true;
    Begin();
  }
  if (loops < 0) {
    // Endless loops end where one forward loop ends.
    Render(LoopDuration(), true, false);
  } else {
    const double total = TotalDuration();
    if (total > 0) {
      const long long from = _rendered ? LoopIndex(std::clamp(_time - Delay(), 0.0, total)) : 0;
      for (long long loop = from; loop < LoopIndex(total); ++loop)
        LoopEnded(loop, loopType != LoopType::Yoyo || loop % 2 == 0, false);
    }
    RenderAt(total, false);
  }
  _rendered = true;
  // One loop stands in for an endless timeline, which keeps the stored time finite.
  _time = Span(true);
  return TargetAlive();
}

// Leaves _started set, so a replay keeps the start values already read and does not fire onStart
// again.
void TweenCore::Rewind() {
  if (_started && _rendered && !_dead && TargetAlive()) RenderStart();
  _time = 0;
  _rendered = false;
}

void TweenCore::FireKill() {
  if (_killFired) return;
  // Set before the callback runs, so a nested call finds it done.
  _killFired = true;
  Fire(onKill);
}

void TweenCore::Fire(const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    Platform::Log::Exception(e.what(), "tween callback");
  } catch (...) {
    Platform::Log::Exception("unknown exception", "tween callback");
  }
}

}  // namespace Engine
