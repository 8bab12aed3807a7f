// Ease curves over t in 0..1, by name. Every curve returns exactly 0 at t <= 0 and exactly 1
// at t >= 1; in between it follows the usual formulas (back overshoot 1.70158, elastic period
// 0.3, bounce with 7.5625 and 2.75).
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/tween.h"

namespace mg {
namespace {

constexpr float kBack = 1.70158f;
// A larger overshoot for the two-sided curve, about 2.595, because each half is scaled to half
// height.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPeriodInOut = 0.3f * 1.5f;  // over the doubled half-time
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float Pow2(float t) { return t * t; }

// Four parabolas joined at t = 1/d, 2/d and 2.5/d, about 0.364, 0.727 and 0.909, each joint
// touching 1. Later pieces shift t to the centre of their arc and add its lowest value. At t =
// 0.5: 0.5 - 0.5455 = -0.0455, squared times 7.5625 is 0.0156, plus 0.75 gives 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Open interval only: the endpoints are handled by Ease().
float Curve(Easing e, float t) {
  // In most families the Out form is the In form turned round, 1 - In(1 - t), and InOut runs In at
  // double speed and half height, then Out. For EaseInOutQuad, t = 0.25 gives 0.125 and t = 0.75
  // gives 0.875.
  switch (e) {
    case Easing::Linear:
      return t;
    case Easing::EaseInQuad:
      return t * t;
    case Easing::EaseOutQuad:
      return 1 - Pow2(1 - t);
    case Easing::EaseInOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - Pow2(-2 * t + 2) / 2;
    case Easing::EaseInCubic:
      return t * t * t;
    case Easing::EaseOutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Easing::EaseInOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = -2 * t + 2;
      return 1 - u * u * u / 2;
    }
    case Easing::EaseInQuart:
      return Pow2(t * t);
    case Easing::EaseOutQuart:
      return 1 - Pow2(Pow2(1 - t));
    case Easing::EaseInOutQuart:
      // The factor is 2 to the power (degree - 1), so the first half reaches 0.5 at t = 0.5 and
      // meets the second: 8 * 0.0625 = 0.5. The cubic has 4 and the quintic 16 for the same
      // reason.
      return t < 0.5f ? 8 * Pow2(t * t) : 1 - Pow2(Pow2(-2 * t + 2)) / 2;
    case Easing::EaseInQuint:
      return Pow2(t * t) * t;
    case Easing::EaseOutQuint: {
      float u = 1 - t;
      return 1 - Pow2(u * u) * u;
    }
    case Easing::EaseInOutQuint: {
      if (t < 0.5f) return 16 * Pow2(t * t) * t;
      float u = -2 * t + 2;
      return 1 - Pow2(u * u) * u / 2;
    }
    case Easing::EaseInSine:
      return 1 - std::cos(t * kHalfPi);
    case Easing::EaseOutSine:
      return std::sin(t * kHalfPi);
    case Easing::EaseInOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Easing::EaseInExpo:
      // Does not reach 0 by itself: near t = 0 it is 2^-10, about 0.001. The clamping in Ease()
      // supplies the exact end.
      return std::exp2(10 * t - 10);
    case Easing::EaseOutExpo:
      return 1 - std::exp2(-10 * t);
    case Easing::EaseInOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Easing::EaseInCirc:
      // The radicand stays positive only because t is inside 0..1; beyond 1 the root would be NaN.
      return 1 - std::sqrt(1 - t * t);
    case Easing::EaseOutCirc:
      return std::sqrt(1 - Pow2(t - 1));
    case Easing::EaseInOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - Pow2(2 * t))) / 2
                      : (std::sqrt(1 - Pow2(-2 * t + 2)) + 1) / 2;
    case Easing::EaseInBack:
      // Negative until t = kBack / (kBack + 1), about 0.63: t = 0.5 gives about -0.088. Users of
      // the value must accept results outside 0..1.
      return t * t * ((kBack + 1) * t - kBack);
    case Easing::EaseOutBack: {
      float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Easing::EaseInOutBack: {
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      }
      float u = 2 * t - 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Easing::EaseInElastic: {
      // A quarter period of shift puts the sine at -1 where u = 0, so the curve arrives at exactly
      // the end value there; EaseOutElastic uses the same shift to start at 0.
      constexpr float s = kElasticPeriod / 4;
      float u = t - 1;
      return -(std::exp2(10 * u) * std::sin((u - s) * kTwoPi / kElasticPeriod));
    }
    case Easing::EaseOutElastic: {
      constexpr float s = kElasticPeriod / 4;
      return std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / kElasticPeriod) + 1;
    }
    case Easing::EaseInOutElastic: {
      constexpr float p = kElasticPeriodInOut;
      constexpr float s = p / 4;
      // u runs from -1 to 1. At u = 0 the wave is -1 and both branches give 0.5, so the halves
      // join without a jump.
      float u = 2 * t - 1;
      float wave = std::sin((u - s) * kTwoPi / p);
      if (u < 0) return -0.5f * std::exp2(10 * u) * wave;
      return 0.5f * std::exp2(-10 * u) * wave + 1;
    }
    case Easing::EaseInBounce:
      return 1 - OutBounce(1 - t);
    case Easing::EaseOutBounce:
      return OutBounce(t);
    case Easing::EaseInOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Easing::Spring: {
      // Damped oscillation around 1 that overshoots and settles; the (1 - t) factor makes it
      // land on 1 exactly.
      return 1 - std::exp(-6 * t) * std::cos(3 * kPi * t) * (1 - t);
    }
  }
  // Reached only by a value that is none of the enumerators; it is treated as linear.
  return t;
}

struct Named {
  Easing ease;
  const char* name;
};

// The size is written out, so it must change with the list: too many entries fail to compile, but
// too few leave null names, which the lookup would turn into a string_view.
constexpr std::array<Named, 32> kNames{{
    {Easing::Linear, "linear"},
    {Easing::EaseInQuad, "easeInQuad"},
    {Easing::EaseOutQuad, "easeOutQuad"},
    {Easing::EaseInOutQuad, "easeInOutQuad"},
    {Easing::EaseInCubic, "easeInCubic"},
    {Easing::EaseOutCubic, "easeOutCubic"},
    {Easing::EaseInOutCubic, "easeInOutCubic"},
    {Easing::EaseInQuart, "easeInQuart"},
    {Easing::EaseOutQuart, "easeOutQuart"},
    {Easing::EaseInOutQuart, "easeInOutQuart"},
    {Easing::EaseInQuint, "easeInQuint"},
    {Easing::EaseOutQuint, "easeOutQuint"},
    {Easing::EaseInOutQuint, "easeInOutQuint"},
    {Easing::EaseInSine, "easeInSine"},
    {Easing::EaseOutSine, "easeOutSine"},
    {Easing::EaseInOutSine, "easeInOutSine"},
    {Easing::EaseInExpo, "easeInExpo"},
    {Easing::EaseOutExpo, "easeOutExpo"},
    {Easing::EaseInOutExpo, "easeInOutExpo"},
    {Easing::EaseInCirc, "easeInCirc"},
    {Easing::EaseOutCirc, "easeOutCirc"},
    {Easing::EaseInOutCirc, "easeInOutCirc"},
    {Easing::EaseInBack, "easeInBack"},
    {Easing::EaseOutBack, "easeOutBack"},
    {Easing::EaseInOutBack, "easeInOutBack"},
    {Easing::EaseInElastic, "easeInElastic"},
    {Easing::EaseOutElastic, "easeOutElastic"},
    {Easing::EaseInOutElastic, "easeInOutElastic"},
    {Easing::EaseInBounce, "easeInBounce"},
    {Easing::EaseOutBounce, "easeOutBounce"},
    {Easing::EaseInOutBounce, "easeInOutBounce"},
    {Easing::Spring, "spring"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast.
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[i]);
    if (std::tolower(ca) != std::tolower(cb)) return false;
  }
  return true;
}

}  // namespace

// The clamp pins the ends but not the range between them: the back, elastic and spring curves pass
// outside 0..1 on the way.
float Ease(Easing e, float t) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  return Curve(e, t);
}

// Case is ignored, so "EASEINQUAD" matches; nullopt leaves the choice of a default to the caller.
std::optional<Easing> ParseEasing(std::string_view name) {
  for (const Named& n : kNames)
    if (SameIgnoringCase(name, n.name)) return n.ease;
  return std::nullopt;
}

// The pointer refers to a string literal in the table and needs no freeing.
const char* EasingName(Easing e) {
  for (const Named& n : kNames)
    if (n.ease == e) return n.name;
  return "linear";
}

std::optional<LoopMode> ParseLoopMode(std::string_view name) {
  if (SameIgnoringCase(name, "none")) return LoopMode::None;
  if (SameIgnoringCase(name, "loop")) return LoopMode::Loop;
  if (SameIgnoringCase(name, "pingPong")) return LoopMode::PingPong;
  return std::nullopt;
}

}  // namespace mg
