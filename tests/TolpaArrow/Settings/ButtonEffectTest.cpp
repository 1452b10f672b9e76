// The click feedback on the stepped clock: sound, squeeze, haptic under the player's switch, spin and
// cooldown, each behind its own switch.
#include <string>

#include <gtest/gtest.h>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Node.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "SettingsTest.h"
#include "TolpaArrow/Runtime/UISystem/Settings/ButtonEffect.h"

namespace TolpaArrow {
namespace {

using Platform::HapticType;

// Presses a real button that carries the effect and measures what follows: live click sounds, the
// list of played haptics, and the scale and rotation of the node. The effect is added after the
// Button on the same node, since it reports a missing one. The tests change its fields after that,
// and the next press obeys the new values. The fixture's own handler counts the presses that got
// through.
class ButtonEffectTest : public SettingsTests::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    auto* rect = Engine::UI::RectTransform::Create("Play", canvas->GetNode());
    node = rect->GetNode();
    node->AddComponent<Engine::UI::Image>();
    button = node->AddComponent<Engine::UI::Button>();
    effect = node->AddComponent<ButtonEffect>();
    button->onClick.Connect([this] { ++clicks; });
  }
  static int ClickSounds() {
    int count = 0;
    // A click sound is recognised by the name of its audio node, which ends in the default
    // sfxName, so changing that default changes what has to be counted here.
    for (auto* source : Engine::FindObjectsOfType<Engine::AudioSource>()) {
      count += source->GetNode()->Name() == "Audio button_click" ? 1 : 0;
    }
    return count;
  }
  float Scale() const { return node->LocalScale().x; }

  Engine::Node* node = nullptr;
  Engine::UI::Button* button = nullptr;
  ButtonEffect* effect = nullptr;
  int clicks = 0;
};

TEST_F(ButtonEffectTest, TheDefaultsMatchTheGamesButtons) {
  EXPECT_TRUE(effect->useScaleEffect);
  EXPECT_FALSE(effect->useRotationEffect);
  EXPECT_TRUE(effect->useVibrationEffect);
  EXPECT_FALSE(effect->useCooldown);
  // The timed tests below build on these defaults: the squeeze to 0.95, the spin of 0.3 seconds
  // and the cooldown of 0.5 seconds.
  EXPECT_FLOAT_EQ(effect->scaleFactor, 0.95f);
  EXPECT_FLOAT_EQ(effect->rotationAngle, 360);
  EXPECT_FLOAT_EQ(effect->rotationDuration, 0.3f);
  EXPECT_EQ(effect->hapticType, HapticType::Selection);
  EXPECT_FLOAT_EQ(effect->cooldownDuration, 0.5f);
  EXPECT_TRUE(effect->useSfx);
  EXPECT_EQ(effect->sfxName, "button_click");
}

TEST_F(ButtonEffectTest, AClickSoundsSqueezesAndBuzzes) {
  button->Press();
  EXPECT_EQ(ClickSounds(), 1);
  EXPECT_EQ(Platform::Haptics::Played(), std::vector<HapticType>{HapticType::Selection});
  // The squeeze takes 0.1 seconds down and 0.1 seconds back, so this samples its lowest point. The
  // two extra frames further down let the way back finish before the exact comparison with 1.
  StepSeconds(0.1);
  EXPECT_NEAR(Scale(), 0.95f, 0.002f);
  EXPECT_NEAR(node->LocalScale().y, 0.95f, 0.002f) << "uniformly";
  StepSeconds(0.1 + 2 * FRAME);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(ButtonEffectTest, WithVibrationOffAClickStillSoundsAndSqueezesButNeverBuzzes) {
  Player().hapticOn = false;
  button->Press();
  EXPECT_EQ(ClickSounds(), 1);
  StepSeconds(0.1);
  EXPECT_LT(Scale(), 0.96f);
  EXPECT_TRUE(Platform::Haptics::Played().empty());
}

TEST_F(ButtonEffectTest, EachStepKeepsToItsSwitch) {
  effect->useSfx = false;
  effect->useScaleEffect = false;
  effect->useVibrationEffect = false;
  button->Press();
  EXPECT_EQ(ClickSounds(), 0);
  // A running squeeze would be at its deepest now, so a scale of 1 shows that none was started.
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_TRUE(Platform::Haptics::Played().empty());
  EXPECT_EQ(clicks, 1) << "the button's own action still runs";
}

TEST_F(ButtonEffectTest, TheSpinTurnsThroughTheWholeAngle) {
  effect->useRotationEffect = true;
  button->Press();
  // Half of the 0.3 second spin. Turning by 360 degrees ends in the starting orientation, so only
  // a look midway can tell a spin from no movement.
  StepSeconds(0.15);
  EXPECT_GT(std::abs(node->LocalEulerAngles().z), 10) << "half way round, not standing still";
  StepSeconds(0.15 + 2 * FRAME);
  const float z = node->LocalEulerAngles().z;
  // A full turn may read as about 0, 360 or -360. Taking the smaller distance accepts all three:
  // for z = 359.995 it is min(359.995, 0.005) = 0.005.
  EXPECT_NEAR(std::min(std::abs(z), std::abs(std::abs(z) - 360)), 0, 0.01f) << "one full turn ends where it began";
}

TEST_F(ButtonEffectTest, TheCooldownIgnoresASecondQuickClick) {
  effect->useCooldown = true;
  button->Press();
  button->Press();
  EXPECT_EQ(clicks, 1);
  // Two frames before the cooldown ends a press is still ignored. The three frames after it go one
  // frame past the end, so ignored presses don't prolong the cooldown.
  StepSeconds(0.5 - 2 * FRAME);
  button->Press();
  EXPECT_EQ(clicks, 1);
  StepSeconds(3 * FRAME);
  button->Press();
  EXPECT_EQ(clicks, 2) << "interactable again after the cooldown";
}

TEST_F(ButtonEffectTest, AnElementWithoutAButtonIsReported) {
  auto* bare = Engine::UI::RectTransform::Create("Bare", canvas->GetNode())->GetNode();
  bare->AddComponent<ButtonEffect>();
  // No step is taken, so the warning has to come while the component is being added.
  EXPECT_TRUE(log.Has(Platform::LogKind::Warning, "no button"));
}

}  // namespace
}  // namespace TolpaArrow
