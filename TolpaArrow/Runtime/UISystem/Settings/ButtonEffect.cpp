// ButtonEffect: the click's sound, squeeze, haptic, spin and cooldown.
#include "TolpaArrow/Runtime/UISystem/Settings/ButtonEffect.h"

#include <exception>

#include <glm/vec3.hpp>

#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Tween/NodeTweens.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioManager.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

namespace TolpaArrow {
namespace {

// The player's haptics switch; off when the record cannot be had (the failure is logged).
bool HapticsAllowed(const Engine::Object* context) {
  try {
    return PlayerData::Instance().hapticOn;
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, context);
    return false;
  }
}

}  // namespace

void ButtonEffect::Awake() {
  _button = GetComponent<Engine::UI::Button>();
  Engine::UI::Button* button = _button.Get();
  if (!button) {
    Engine::Debug::LogWarning("ButtonEffect: no button on this element", this);
    return;
  }
  // The handler tests its reference, so a click after this component is gone gives no feedback.
  _click = button->onClick.Connect([self = Engine::Ref<ButtonEffect>(this)] {
    if (ButtonEffect* effect = self.Get()) effect->OnClick();
  });
}

void ButtonEffect::OnDestroy() { _click.Disconnect(); }

void ButtonEffect::OnClick() {
  // The steps share one try: if the sound throws, the squeeze and all that follows are skipped for
  // this click and the error is logged.
  try {
    Engine::Node* node = GetNode();
    if (useSfx) AudioManager::PlaySound(sfxName, node->Position());
    if (useScaleEffect) {
      // A press over a running squeeze starts it again from where it is.
      _press.Kill();
      // Down to scaleFactor in 0.1 s and back in another 0.1 s. The end is always scale 1, so an
      // element meant to rest at another scale would lose it.
      Engine::Sequence squeeze = Engine::Tweens::NewSequence();
      squeeze.Append(Engine::TweenScale(node, scaleFactor, PRESS_HALF))
          .Append(Engine::TweenScale(node, 1.0f, PRESS_HALF))
          .SetLink(node);
      _press = squeeze;
    }
    if (useVibrationEffect && HapticsAllowed(this)) Platform::Haptics::Play(hapticType);
    if (useRotationEffect) {
      // The spin adds to the current z angle: from 30 with the default 360 it runs to 390 and ends
      // looking the same. FastBeyond360 makes it travel the whole way. The x and y angles go to 0.
      const float z = node->LocalEulerAngles().z;
      Engine::TweenLocalRotate(node, {0, 0, z + rotationAngle}, rotationDuration, Engine::RotateMode::FastBeyond360);
    }
    if (useCooldown) {
      if (Engine::UI::Button* button = _button.Get()) {
        // Disabled only once the other steps have passed. The timer holds the button, not this
        // component, so the button comes back even if the effect has been removed.
        button->SetInteractable(false);
        Corvane::Runtime::Utils::Scheduler::SetTimeout(
            [target = _button] {
              if (Engine::UI::Button* again = target.Get()) again->SetInteractable(true);
            },
            cooldownDuration);
      }
    }
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

}  // namespace TolpaArrow
