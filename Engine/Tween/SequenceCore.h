// The timeline of a sequence: child tweens and callbacks placed in time, played as one tween.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/TweenCore.h"

namespace Engine {

class SequenceCore final : public TweenCore {
 public:
  // Each answers false (after logging why) when the child cannot join: it already runs, or the
  // sequence itself has started.
  bool Append(const std::shared_ptr<TweenCore>& child);
  bool Join(const std::shared_ptr<TweenCore>& child);
  bool Insert(double at, const std::shared_ptr<TweenCore>& child);
  bool AppendInterval(double seconds);
  bool PrependInterval(double seconds);
  bool AppendCallback(std::function<void()> callback);
  bool InsertCallback(double at, std::function<void()> callback);

  // An object whose death ends the sequence silently, and by which KillTarget finds it.
  Ref<Object> link;

  const Object* Target() const override { return link.Raw(); }
  bool TargetAlive() const override { return !link.Raw() || static_cast<bool>(link); }
  bool IsSequence() const override { return true; }
  double LoopDuration() const override;
  void FireKill() override;

 protected:
  void Begin() override;
  void Render(double local, bool forward, bool callbacks) override;
  void LoopEnded(long long loop, bool forward, bool callbacks) override;
  void RenderStart() override;

 private:
  enum class Placement { Append, Join, Insert, Interval, Prepend, AppendCallback, InsertCallback };
  struct Entry {
    Placement placement;
    double at = 0;  // Insert and InsertCallback: the time; Interval and Prepend: the length
    std::shared_ptr<TweenCore> child;
    std::function<void()> callback;
    double start = 0;  // worked out by Layout
  };

  bool Add(Entry entry, const char* what);
  void Layout() const;
  void RenderChildren(double from, double to, bool callbacks);

  std::vector<Entry> _entries;
  mutable double _length = 0;
  mutable bool _layoutDirty = true;
  double _at = -1;  // time shown last; -1 before the start, so that things at 0 still run
};

}  // namespace Engine
