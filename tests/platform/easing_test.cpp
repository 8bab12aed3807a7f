/*
 * Checks the easing curves as pure functions of time, then the parsing of curve and loop mode
 * names. One shared list of curves feeds the endpoint and name checks, while tables of points and
 * of in/out/in-out families pin the shapes in between. Overshoot is measured by sampling a curve
 * densely and keeping its extreme. The tests share no mutable state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween.h"

namespace {

using mg::Ease;
using mg::Easing;

// The endpoint and round-trip tests loop over this list, so a new curve must be added here or it
// goes untested there.
constexpr Easing kAll[] = {
    Easing::Linear,           Easing::EaseInQuad,    Easing::EaseOutQuad,
    Easing::EaseInOutQuad,    Easing::EaseInCubic,   Easing::EaseOutCubic,
    Easing::EaseInOutCubic,   Easing::EaseInQuart,   Easing::EaseOutQuart,
    Easing::EaseInOutQuart,   Easing::EaseInQuint,   Easing::EaseOutQuint,
    Easing::EaseInOutQuint,   Easing::EaseInSine,    Easing::EaseOutSine,
    Easing::EaseInOutSine,    Easing::EaseInExpo,    Easing::EaseOutExpo,
    Easing::EaseInOutExpo,    Easing::EaseInCirc,    Easing::EaseOutCirc,
    Easing::EaseInOutCirc,    Easing::EaseInBack,    Easing::EaseOutBack,
    Easing::EaseInOutBack,    Easing::EaseInElastic, Easing::EaseOutElastic,
    Easing::EaseInOutElastic, Easing::EaseInBounce,  Easing::EaseOutBounce,
    Easing::EaseInOutBounce,  Easing::Spring,
};

TEST(Easing, EveryCurveHitsItsEndpointsExactlyAndClamps) {
  for (Easing e : kAll) {
    SCOPED_TRACE(mg::EasingName(e));
    // Exact equality is intended: a finished tween must land on its target with no rounding left
    // over.
    EXPECT_EQ(Ease(e, 0.0f), 0.0f);
    EXPECT_EQ(Ease(e, 1.0f), 1.0f);
    EXPECT_EQ(Ease(e, -0.5f), 0.0f);
    EXPECT_EQ(Ease(e, 1.5f), 1.0f);
    // NaN fails ordinary comparisons, so a plain clamp could let it through. The rule is that it
    // counts as the start.
    EXPECT_EQ(Ease(e, std::nanf("")), 0.0f);
    // Close to the ends the curves are continuous with the exact endpoints (circ is steep there).
    EXPECT_NEAR(Ease(e, 1e-5f), 0.0f, 5e-3f);
    // The tolerance is set by the circ curves. EaseInCirc is 1 - sqrt(1 - t*t), so 0.00001 before
    // the end the root is about 0.0045, just inside 0.005.
    EXPECT_NEAR(Ease(e, 1.0f - 1e-5f), 1.0f, 5e-3f);
  }
}

// One sample: the curve, the input time and the value expected there.
struct Point {
  Easing ease;
  float t;
  float expected;
};

TEST(Easing, KnownValues) {
  // An in-out curve is mostly its In curve at half size: EaseInOutQuad at 0.25 is 0.5 * 0.5 / 2 =
  // 0.125, and at 0.75 it is 1 - 0.125 = 0.875. Back is the exception, since half of -0.0876975 is
  // not -0.0996818. The bounce points at 0.2, 0.5 and 0.9 fall on three different arcs.
  const Point points[] = {
      {Easing::Linear, 0.3f, 0.3f},
      {Easing::EaseInQuad, 0.5f, 0.25f},
      {Easing::EaseOutQuad, 0.5f, 0.75f},
      {Easing::EaseInOutQuad, 0.25f, 0.125f},
      {Easing::EaseInOutQuad, 0.75f, 0.875f},
      {Easing::EaseInCubic, 0.5f, 0.125f},
      {Easing::EaseOutCubic, 0.5f, 0.875f},
      {Easing::EaseInOutCubic, 0.25f, 0.0625f},
      {Easing::EaseInQuart, 0.5f, 0.0625f},
      {Easing::EaseOutQuart, 0.5f, 0.9375f},
      {Easing::EaseInOutQuart, 0.25f, 0.03125f},
      {Easing::EaseInQuint, 0.5f, 0.03125f},
      {Easing::EaseOutQuint, 0.5f, 0.96875f},
      {Easing::EaseInOutQuint, 0.25f, 0.015625f},
      {Easing::EaseInSine, 0.5f, 0.2928932f},
      {Easing::EaseOutSine, 0.5f, 0.7071068f},
      {Easing::EaseInOutSine, 0.25f, 0.1464466f},
      {Easing::EaseInExpo, 0.5f, 0.03125f},
      {Easing::EaseOutExpo, 0.5f, 0.96875f},
      {Easing::EaseInOutExpo, 0.25f, 0.015625f},
      {Easing::EaseInCirc, 0.5f, 0.1339746f},
      {Easing::EaseOutCirc, 0.5f, 0.8660254f},
      {Easing::EaseInOutCirc, 0.25f, 0.0669873f},
      {Easing::EaseInBack, 0.5f, -0.0876975f},
      {Easing::EaseOutBack, 0.5f, 1.0876975f},
      {Easing::EaseInOutBack, 0.25f, -0.0996818f},
      {Easing::EaseInElastic, 0.5f, -0.015625f},
      {Easing::EaseOutElastic, 0.5f, 1.015625f},
      {Easing::EaseInOutElastic, 0.5f, 0.5f},
      {Easing::EaseInBounce, 0.5f, 0.234375f},
      {Easing::EaseOutBounce, 0.5f, 0.765625f},
      {Easing::EaseOutBounce, 0.2f, 0.3025f},
      {Easing::EaseOutBounce, 0.9f, 0.988125f},
      {Easing::EaseInOutBounce, 0.25f, 0.1171875f},
  };
  for (const Point& p : points) {
    // Names the curve and the time in a failure message, since the loop shares one assertion.
    SCOPED_TRACE(std::string(mg::EasingName(p.ease)) + " at " + std::to_string(p.t));
    EXPECT_NEAR(Ease(p.ease, p.t), p.expected, 1e-5f);
  }
}

// Out curves mirror In curves; InOut curves are point-symmetric about (0.5, 0.5).
TEST(Easing, FamiliesAreMirrored) {
  // The three variants of one curve. Linear and Spring have no such variants and stay out of the
  // table.
  struct Family {
    Easing in, out, inOut;
  };
  const Family families[] = {
      {Easing::EaseInQuad, Easing::EaseOutQuad, Easing::EaseInOutQuad},
      {Easing::EaseInCubic, Easing::EaseOutCubic, Easing::EaseInOutCubic},
      {Easing::EaseInQuart, Easing::EaseOutQuart, Easing::EaseInOutQuart},
      {Easing::EaseInQuint, Easing::EaseOutQuint, Easing::EaseInOutQuint},
      {Easing::EaseInSine, Easing::EaseOutSine, Easing::EaseInOutSine},
      {Easing::EaseInExpo, Easing::EaseOutExpo, Easing::EaseInOutExpo},
      {Easing::EaseInCirc, Easing::EaseOutCirc, Easing::EaseInOutCirc},
      {Easing::EaseInBack, Easing::EaseOutBack, Easing::EaseInOutBack},
      {Easing::EaseInElastic, Easing::EaseOutElastic, Easing::EaseInOutElastic},
      {Easing::EaseInBounce, Easing::EaseOutBounce, Easing::EaseInOutBounce},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(mg::EasingName(f.in));
    for (float t : {0.1f, 0.3f, 0.45f, 0.6f, 0.85f}) {
      // For the quad family at 0.3, Out gives 0.51 and In at 0.7 gives 0.49, so 1 - 0.49 matches.
      EXPECT_NEAR(Ease(f.out, t), 1 - Ease(f.in, 1 - t), 1e-5f) << t;
      // EaseInOutQuad gives 0.18 at 0.3 and 0.82 at 0.7, which add up to 1.
      EXPECT_NEAR(Ease(f.inOut, t) + Ease(f.inOut, 1 - t), 1.0f, 1e-5f) << t;
    }
    EXPECT_NEAR(Ease(f.inOut, 0.5f), 0.5f, 1e-5f);
  }
}

TEST(Easing, OvershootingCurvesOvershoot) {
  // Samples 0.001 to 0.999 and returns the highest or lowest value. The starting values of -10 and
  // 10 lie far outside the curves, so the first sample replaces them.
  auto extreme = [](Easing e, bool max) {
    float best = max ? -10.0f : 10.0f;
    for (int i = 1; i < 1000; ++i) {
      float v = Ease(e, static_cast<float>(i) / 1000.0f);
      best = max ? std::fmax(best, v) : std::fmin(best, v);
    }
    return best;
  };
  EXPECT_GT(extreme(Easing::EaseOutBack, true), 1.05f);
  EXPECT_LT(extreme(Easing::EaseInBack, false), -0.05f);
  EXPECT_GT(extreme(Easing::EaseOutElastic, true), 1.1f);
  // Spring has no entry in the value table, so this bound and the endpoint test are what hold its
  // shape.
  EXPECT_GT(extreme(Easing::Spring, true), 1.02f);
  // Bounce touches the end from below only.
  EXPECT_LE(extreme(Easing::EaseOutBounce, true), 1.0f);
  EXPECT_GE(extreme(Easing::EaseOutBounce, false), 0.0f);
}

TEST(Easing, NamesRoundTripAndParseIgnoringCase) {
  for (Easing e : kAll) {
    SCOPED_TRACE(mg::EasingName(e));
    EXPECT_EQ(mg::ParseEasing(mg::EasingName(e)), e);
  }
  // The round trip proves only that both functions agree with each other. These literals fix the
  // spelling itself.
  EXPECT_EQ(mg::ParseEasing("easeOutBounce"), Easing::EaseOutBounce);
  EXPECT_EQ(mg::ParseEasing("EASEOUTBOUNCE"), Easing::EaseOutBounce);
  EXPECT_EQ(mg::ParseEasing("Linear"), Easing::Linear);
  EXPECT_EQ(mg::ParseEasing("easeinoutback"), Easing::EaseInOutBack);
  EXPECT_EQ(mg::ParseEasing("Spring"), Easing::Spring);
  EXPECT_EQ(mg::ParseEasing("easeOutExpo"), Easing::EaseOutExpo);
  // Parsing needs the whole name: a missing last letter or a trailing space is refused, not
  // trimmed or completed.
  for (const char* bad : {"", "ease", "easeOutBounc", "easeOutBounce ", "punch"})
    EXPECT_EQ(mg::ParseEasing(bad), std::nullopt) << bad;
}

TEST(Easing, LoopModesParseIgnoringCase) {
  struct Case {
    const char* text;
    std::optional<mg::LoopMode> mode;
  };
  // The word none is a valid mode and yields LoopMode::None, whereas unknown or empty text yields
  // nullopt, so callers can tell the two apart.
  const Case cases[] = {
      {"none", mg::LoopMode::None},
      {"None", mg::LoopMode::None},
      {"loop", mg::LoopMode::Loop},
      {"LOOP", mg::LoopMode::Loop},
      {"pingPong", mg::LoopMode::PingPong},
      {"pingpong", mg::LoopMode::PingPong},
      {"PingPong", mg::LoopMode::PingPong},
      {"ping", std::nullopt},
      {"", std::nullopt},
      {"ping pong", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(mg::ParseLoopMode(c.text), c.mode) << c.text;
}

}  // namespace
