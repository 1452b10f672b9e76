// Easing curves: exact end points, monotonic where the curve is, and the in/out pairing.
#include <cmath>

#include <gtest/gtest.h>

#include "Engine/Tween/Ease.h"

namespace {

using Engine::Ease;
using Engine::EaseEvaluate;

// Back overshoots, bounce and elastic swing: the only curves allowed to turn back.
bool Monotonic(Ease ease) {
  // An ease that is not listed counts as monotonic, so a new curve that turns back has to be added
  // here or the test on turning back fails.
  switch (ease) {
    case Ease::InBack: case Ease::OutBack: case Ease::InOutBack:
    case Ease::InBounce: case Ease::OutBounce: case Ease::InOutBounce:
    case Ease::InElastic: case Ease::OutElastic: case Ease::InOutElastic: return false;
    default: return true;
  }
}

// Steps of 0.0005, fine enough to catch the small swings of the bounce and elastic curves.
constexpr int SAMPLES = 2000;

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  for (Ease ease : Engine::ALL_EASES) {
    SCOPED_TRACE(std::string(Engine::EaseName(ease)));
    // Exact equality is intended: a tween that ends must land on its end value and not merely near
    // it.
    EXPECT_EQ(EaseEvaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseEvaluate(ease, 1.0f), 1.0f);
    // Outside the range it holds the end points.
    EXPECT_EQ(EaseEvaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseEvaluate(ease, 1.5f), 1.0f);
    // NaN compares false with everything, so a plain range check can let it through; the rule is
    // that it counts as the start.
    EXPECT_EQ(EaseEvaluate(ease, std::nanf("")), 0.0f);
  }
}

TEST(EaseTest, MonotonicEasesNeverTurnBackAndTheOthersDo) {
  for (Ease ease : Engine::ALL_EASES) {
    SCOPED_TRACE(std::string(Engine::EaseName(ease)));
    // Every ease is zero at zero, so the sampling can begin at i = 1.
    float previous = 0;
    bool turnsBack = false;
    for (int i = 1; i <= SAMPLES; ++i) {
      const float value = EaseEvaluate(ease, static_cast<float>(i) / SAMPLES);
      // The small margin keeps float rounding on flat stretches from counting as a turn.
      if (value < previous - 1e-6f) turnsBack = true;
      previous = value;
    }
    // Checked both ways: a listed curve that never turns back fails as well.
    EXPECT_EQ(turnsBack, !Monotonic(ease));
  }
}

TEST(EaseTest, InIsOutMirrored) {
  const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
                           {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
                           {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
                           {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
                           {Ease::InBounce, Ease::OutBounce},   {Ease::InElastic, Ease::OutElastic}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::string(Engine::EaseName(pair[0])));
    for (int i = 1; i < 100; ++i) {
      const float t = i / 100.0f;
      // In at t equals one minus out at 1 - t. For the quadratic pair at 0.3, in gives 0.09 and
      // out at 0.7 gives 0.91.
      EXPECT_NEAR(EaseEvaluate(pair[0], t), 1.0f - EaseEvaluate(pair[1], 1.0f - t), 1e-5f);
    }
  }
}

TEST(EaseTest, InOutEasesPassTheMiddleAtHalf) {
  for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                    Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce, Ease::InOutElastic}) {
    SCOPED_TRACE(std::string(Engine::EaseName(ease)));
    EXPECT_NEAR(EaseEvaluate(ease, 0.5f), 0.5f, 1e-5f);
    // The two halves mirror each other about the middle, so the values at 0.25 and 0.75 add up to
    // one.
    EXPECT_NEAR(EaseEvaluate(ease, 0.25f), 1.0f - EaseEvaluate(ease, 0.75f), 1e-5f);
  }
}

TEST(EaseTest, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked by hand from the formulas: InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, OutSine at a
  // third is the sine of 30 degrees, and InExpo at 0.5 is 2 to the power -5. OutBounce touches one
  // at 1 / 2.75 and again at 2 / 2.75.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},  {Ease::OutSine, 1.0f / 3, 0.5f},  {Ease::InExpo, 0.5f, 1.0f / 32},
      {Ease::OutBounce, 1 / 2.75f, 1},  {Ease::OutBounce, 2 / 2.75f, 1},  {Ease::InCirc, 0.6f, 0.2f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Engine::EaseName(c.ease)));
    EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 1e-5f);
  }
  // Back dips below zero and overshoots one; elastic overshoots one on the way out.
  EXPECT_LT(EaseEvaluate(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(EaseEvaluate(Ease::OutBack, 0.8f), 1.0f);
  EXPECT_GT(EaseEvaluate(Ease::OutElastic, 0.1f), 1.0f);
}

}  // namespace
