// Sequence: a handle to tweens and callbacks placed on one timeline, played, looped and killed as one.
//
//   Sequence pulse = Tweens::NewSequence();
//   pulse.Append(TweenScale(dot, 1.2f, 0.16f)).Append(TweenScale(dot, 1.0f, 0.16f)).SetLoops(-1);
//
// Children join it in the call that makes it; inside it they follow the sequence's time mode and
// are controlled through it (their own time mode is ignored).
#pragma once

#include <functional>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

namespace Engine {

class SequenceCore;

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(const std::shared_ptr<SequenceCore>& core);

  // After everything placed so far.
  Sequence& Append(const Tween& tween);
  // At the same time as the tween placed last.
  Sequence& Join(const Tween& tween);
  // At `seconds` from the sequence's start.
  Sequence& Insert(float seconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything placed so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float seconds, std::function<void()> callback);
  // Ties the sequence to an object: it ends silently when the object dies, and KillTarget finds it.
  Sequence& SetLink(Ref<Object> owner);

 private:
  std::shared_ptr<SequenceCore> Lock() const;
};

}  // namespace Engine
