// Sequences: layout of children in time, and playback forwards, backwards and across loops.
#include "Engine/Tween/SequenceCore.h"

#include <algorithm>

#include "Platform/Log.h"

namespace Engine {

// Places tweens, intervals and callbacks on one timeline and plays it as a single tween. Every
// placement method goes through Add, which accepts entries only before the start and marks the
// layout dirty; Layout later turns the entries, in the order they were added, into start times and
// a length. Render and LoopEnded move the playhead _at, and RenderChildren brings the children to
// the new time and fires the callbacks crossed on the way. Accepted children are flagged as
// nested, so none can join a second sequence.
bool SequenceCore::Add(Entry entry, const char* what) {
  if (Started()) {
    Platform::Log::Error(std::string("Sequence: cannot ") + what + " after the sequence has started", "tween");
    return false;
  }
  if (entry.child) {
    if (entry.child.get() == this || entry.child->nested || entry.child->Started() || entry.child->finished ||
        entry.child->killed) {
      Platform::Log::Error(std::string("Sequence: cannot ") + what +
                               " a tween that is running, finished or already in a sequence",
                           "tween");
      return false;
    }
    if (entry.child->loops < 0) {
      Platform::Log::Warning("Sequence: a tween with endless loops plays one loop inside a sequence", "tween");
    }
    entry.child->nested = true;
  }
  _entries.push_back(std::move(entry));
  _layoutDirty = true;
  return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& child) {
  return child && Add({Placement::Append, 0, child, {}}, "append");
}
bool SequenceCore::Join(const std::shared_ptr<TweenCore>& child) {
  return child && Add({Placement::Join, 0, child, {}}, "join");
}
bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& child) {
  return child && Add({Placement::Insert, std::max(0.0, at), child, {}}, "insert");
}
bool SequenceCore::AppendInterval(double seconds) {
  return Add({Placement::Interval, std::max(0.0, seconds), nullptr, {}}, "append an interval");
}
bool SequenceCore::PrependInterval(double seconds) {
  return Add({Placement::Prepend, std::max(0.0, seconds), nullptr, {}}, "prepend an interval");
}
bool SequenceCore::AppendCallback(std::function<void()> callback) {
  return Add({Placement::AppendCallback, 0, nullptr, std::move(callback)}, "append a callback");
}
bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
  return Add({Placement::InsertCallback, std::max(0.0, at), nullptr, std::move(callback)}, "insert a callback");
}

// Walks the entries with two cursors: the end of everything placed, and the start of the last
// tween, which Join uses. Append A (1 s), Join B (2 s), Append C: A and B start at 0, C at 2.
// Prepending 0.5 then shifts them to 0.5, 0.5 and 2.5.
void SequenceCore::Layout() const {
  if (!_layoutDirty) return;
  auto& entries = const_cast<std::vector<Entry>&>(_entries);
  double end = 0;
  double lastStart = 0;
  for (auto& entry : entries) {
    switch (entry.placement) {
      case Placement::Append: entry.start = end; break;
      case Placement::Join: entry.start = lastStart; break;
      case Placement::Insert:
      case Placement::InsertCallback: entry.start = entry.at; break;
      case Placement::AppendCallback: entry.start = end; break;
      case Placement::Interval:
        end += entry.at;
        // Skips the code below, so an interval leaves lastStart alone and a later Join still
        // aligns with the last tween.
        continue;
      case Placement::Prepend: {
        // Everything placed so far moves later by the interval.
        for (auto& earlier : entries) {
          if (&earlier == &entry) break;
          earlier.start += entry.at;
        }
        end += entry.at;
        lastStart += entry.at;
        continue;
      }
    }
    if (entry.child) {
      lastStart = entry.start;
      // The maximum matters for Insert and Join, whose tween may end before what is already
      // placed.
      end = std::max(end, entry.start + entry.child->Span(true));
    } else {
      end = std::max(end, entry.start);
    }
  }
  _length = end;
  _layoutDirty = false;
}

double SequenceCore::LoopDuration() const {
  Layout();
  return _length;
}

void SequenceCore::Begin() { Layout(); }

void SequenceCore::RenderChildren(double from, double to, bool callbacks) {
  if (to >= from) {
    for (auto& entry : _entries) {
      // Checked before each entry because a callback fired by an earlier one may have killed the
      // sequence.
      if (Dead()) return;
      if (!entry.child) {
        // The start of the range is excluded and its end included, so a callback on a frame
        // boundary fires once. From _at = -1, one placed at 0 still fires.
        if (entry.callback && callbacks && entry.start > from && entry.start <= to) Fire(entry.callback);
        continue;
      }
      auto& child = *entry.child;
      // A child whose time has not come is left untouched, so it cannot write to a target that an
      // earlier child is still moving.
      if (entry.start > to && !child.Rendered()) continue;
      const double local = std::clamp(to - entry.start, 0.0, child.Span(true));
      if (child.Rendered() && local == child.Time()) continue;
      child.Goto(local, callbacks);
    }
  } else {
    // Backwards, the later children are undone first, so the earliest has the last word on a
    // shared target.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
      if (Dead()) return;
      if (!it->child) {
        // The mirrored range: a callback at the very end, already fired on the way there, does not
        // fire again when a yo-yo turns back.
        if (it->callback && callbacks && it->start >= to && it->start < from) Fire(it->callback);
        continue;
      }
      auto& child = *it->child;
      if (!child.Rendered()) continue;
      const double local = std::clamp(to - it->start, 0.0, child.Span(true));
      if (child.Rendered() && local == child.Time()) continue;
      child.Goto(local, callbacks);
    }
  }
}

void SequenceCore::Render(double local, bool forward, bool callbacks) {
  // A backward loop mirrors the time: with a length of 2, local 0.5 shows 1.5.
  const double at = forward ? local : _length - local;
  RenderChildren(_at, at, callbacks);
  _at = at;
}

// Plays the stretch left between the last frame and the loop's exact end, so that callbacks there
// are not lost. Only Restart rewinds; otherwise the playhead stays at the end it reached.
void SequenceCore::LoopEnded(long long /*loop*/, bool forward, bool callbacks) {
  const double end = forward ? _length : 0;
  RenderChildren(_at, end, callbacks);
  _at = end;
  if (loopType == LoopType::Restart) RenderStart();
}

void SequenceCore::RenderStart() {
  // Latest first, so that the earliest child's start state is what stays on screen.
  for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
    if (it->child) it->child->Rewind();
  }
  _at = -1;
}

void SequenceCore::FireKill() {
  TweenCore::FireKill();
  for (auto& entry : _entries) {
    if (!entry.child) continue;
    // Set before the child's own kill runs, so handles to it already read inactive inside its
    // OnKill.
    entry.child->finished = true;
    entry.child->FireKill();
  }
}

}  // namespace Engine
