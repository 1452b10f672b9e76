// ButtonEffect: the feedback of a button press: the click sound, a short squeeze, a haptic while the
// player allows them, an optional spin and an optional cooldown before the next press.
#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Platform/Device/Haptics.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine::UI {
class Button;
}

namespace TolpaArrow {

class ButtonEffect : public Engine::Component {
 public:
  bool useScaleEffect = true;
  bool useRotationEffect = false;
  bool useVibrationEffect = true;
  bool useCooldown = false;
  float scaleFactor = 0.95f;
  float rotationAngle = 360;     // degrees, turned through in full
  float rotationDuration = 0.3f;  // seconds
  Platform::HapticType hapticType = Platform::HapticType::Selection;
  float cooldownDuration = 0.5f;  // game seconds
  bool useSfx = true;
  std::string sfxName = "button_click";

  // Each half of the squeeze (seconds).
  static constexpr float PRESS_HALF = 0.1f;

  // The feedback, each step only while its switch is on: sound, squeeze, haptic (only while the player
  // record's hapticOn is on), spin, cooldown. Runs on every click of the button.
  void OnClick();

 protected:
  // Finds the button on the element and listens to its clicks.
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::UI::Button> _button;
  Engine::Connection _click;
  Engine::Tween _press;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::ButtonEffect, "TolpaArrow.Runtime.UISystem", "ButtonEffect");
