// Sequence handles: placing children and callbacks on the timeline.
#include "Engine/Tween/Sequence.h"

#include "Engine/Tween/SequenceCore.h"

namespace Engine {

// Forwards each placement call from a sequence handle to the shared timeline core, which does the
// checks and the layout. Lock guards every call, so a handle whose core is gone ignores it. Each
// method returns the handle itself for chaining and drops the core's true or false answer, so a
// refused child does not break the chain.
Sequence::Sequence(const std::shared_ptr<SequenceCore>& core) : Tween(core) {}

// The type is checked before the static cast, because the inherited weak pointer can hold any
// TweenCore.
std::shared_ptr<SequenceCore> Sequence::Lock() const {
  auto core = _core.lock();
  return core && core->IsSequence() ? std::static_pointer_cast<SequenceCore>(core) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto core = Lock()) core->Append(tween.Core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto core = Lock()) core->Join(tween.Core());
  return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
  if (auto core = Lock()) core->Insert(seconds, tween.Core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto core = Lock()) core->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto core = Lock()) core->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto core = Lock()) core->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  if (auto core = Lock()) core->InsertCallback(seconds, std::move(callback));
  return *this;
}

Sequence& Sequence::SetLink(Ref<Object> owner) {
  // Unlike placements, the link is accepted after the start as well.
  if (auto core = Lock()) core->link = std::move(owner);
  return *this;
}

}  // namespace Engine
