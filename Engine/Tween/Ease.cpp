// Easing curves: the usual in/out/in-out families.
#include "Engine/Tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

// Turns linear progress into eased progress for every curve a tween can follow. EaseEvaluate
// settles the end points and passes only t strictly between 0 and 1 to Evaluate, so the formulas
// need not be exact at the ends or defined outside them. Evaluate picks one closed formula per
// ease, with the power and bounce families sharing small helpers. Nothing here keeps state, so a
// result depends on its arguments alone.
constexpr double PI = std::numbers::pi;
constexpr double BACK = 1.70158;
constexpr double BACK_IN_OUT = BACK * 1.525;

// Four parabolas with rising low points. Since n is d squared, the first reaches exactly 1 at t =
// 1/d, and the offsets added to the others make each join meet at 1 too.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    // Centres the arc on its low point: at t = 2/d the shifted t is 0.5/d, giving 0.25 + 0.75 = 1.
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// In of a power family; Out and InOut follow from it by symmetry.
double InPower(double t, int power) { return std::pow(t, power); }
double OutPower(double t, int power) { return 1 - std::pow(1 - t, power); }
double InOutPower(double t, int power) {
  return t < 0.5 ? std::pow(2, power - 1) * std::pow(t, power) : 1 - std::pow(-2 * t + 2, power) / 2;
}

double Evaluate(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * PI / 2);
    case Ease::OutSine: return std::sin(t * PI / 2);
    case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return std::pow(2, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo: return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    // The root needs t no larger than 1; beyond that it would be NaN.
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    // Dips to about -0.1 near t = 0.42 before rising, so callers must accept values below 0.
    case Ease::InBack: return (BACK + 1) * t * t * t - BACK * t * t;
    case Ease::OutBack: return 1 + (BACK + 1) * std::pow(t - 1, 3) + BACK * std::pow(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5 ? (std::pow(2 * t, 2) * ((BACK_IN_OUT + 1) * 2 * t - BACK_IN_OUT)) / 2
                     : (std::pow(2 * t - 2, 2) * ((BACK_IN_OUT + 1) * (t * 2 - 2) + BACK_IN_OUT) + 2) / 2;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 - 0.765625)
    // / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InElastic: return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * PI / 3));
    case Ease::OutElastic: return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * PI / 3)) + 1;
    case Ease::InOutElastic: {
      constexpr double c = 2 * PI / 4.5;
      return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                     : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c)) / 2 + 1;
    }
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

}  // namespace

// The first test is written as a negation so that a NaN t also gives 0.
float EaseEvaluate(Ease ease, float t) {
  // Exact end points whatever the formula's rounding (expo and elastic only approach them).
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return static_cast<float>(Evaluate(ease, t));
}

// The table is indexed by the enum's value, so its order must match the declaration of Ease.
std::string_view EaseName(Ease ease) {
  static constexpr std::string_view NAMES[] = {
      "Linear",
      "InSine", "OutSine", "InOutSine",
      "InQuad", "OutQuad", "InOutQuad",
      "InCubic", "OutCubic", "InOutCubic",
      "InQuart", "OutQuart", "InOutQuart",
      "InQuint", "OutQuint", "InOutQuint",
      "InExpo", "OutExpo", "InOutExpo",
      "InCirc", "OutCirc", "InOutCirc",
      "InBack", "OutBack", "InOutBack",
      "InBounce", "OutBounce", "InOutBounce",
      "InElastic", "OutElastic", "InOutElastic",
  };
  const auto index = static_cast<std::size_t>(ease);
  return index < std::size(NAMES) ? NAMES[index] : std::string_view("Unknown");
}

}  // namespace Engine
