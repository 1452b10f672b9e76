// Jiggle: the pulse's sequence.
#include "Corvane/Runtime/UI/Jiggle.h"

#include "Engine/Core/Node.h"
#include "Engine/Tween/NodeTweens.h"
#include "Engine/Tween/Tweens.h"

namespace Corvane::Runtime::UI {

// Pulses the node's scale around the value captured once in Awake. Every start goes through
// StopJiggle, which kills the old sequence and restores that scale, so interrupted pulses never
// add up.
void Jiggle::Awake() {
  _rectNode = GetNode();
  _originalScale = GetNode()->LocalScale();
}

void Jiggle::OnEnable() {
  if (playWhenActivated) StartJiggle();
}

void Jiggle::OnDisable() { StopJiggle(); }

void Jiggle::StartJiggle() {
  StopJiggle();
  Engine::Node* node = _rectNode.Get();
  // A frequency of zero or less leaves the element still at its remembered scale, and also avoids
  // dividing by zero below.
  if (!node || frequency <= 0) return;
  // Growing and shrinking take half a period each: at frequency 2, 0.25 s up and 0.25 s down.
  const float half = (1 / frequency) * 0.5f;
  _jiggleSequence = Engine::Tweens::NewSequence();
  _jiggleSequence.Append(Engine::TweenScale(node, _originalScale * (1 + strength), half).SetEase(Engine::Ease::OutQuad))
      .Append(Engine::TweenScale(node, _originalScale, half).SetEase(Engine::Ease::InOutQuad))
      .SetLink(Engine::Ref<Engine::Object>(this));
  if (loopJiggle) _jiggleSequence.SetLoops(-1);
}

void Jiggle::StopJiggle() {
  if (_jiggleSequence.IsActive()) _jiggleSequence.Kill();
  _jiggleSequence = {};
  if (Engine::Node* node = _rectNode.Get()) node->SetLocalScale(_originalScale);
}

void Jiggle::SetJiggleParameters(float newStrength, float newFrequency) {
  strength = newStrength;
  frequency = newFrequency;
  // The running tweens hold the old values, so only a rebuild applies the new ones.
  if (_jiggleSequence.IsActive()) StartJiggle();
}

}  // namespace Corvane::Runtime::UI
