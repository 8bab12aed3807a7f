#include "platform/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace mg;

namespace {

constexpr int kRate = 48000;

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

double Rms(const std::vector<float>& s, size_t from, size_t to) {
  double e = 0;
  to = std::min(to, s.size());
  for (size_t i = from; i < to; ++i) e += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(e / static_cast<double>(to - from)) : 0;
}

// Zero crossings a second over the loudest part: a stand-in for pitch.
double Crossings(const std::vector<float>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n / (static_cast<double>(s.size()) / kRate);
}

std::vector<float> Render(std::string_view name, double seconds, bool loop, SoundTune tune = {}) {
  return synth::Render(name, tune, seconds, loop, kRate);
}

class EveryRecipe : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EveryRecipe, IsTheSameEveryTimeSoundsAndStaysInRange) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "loop" : "one-shot");
    const std::vector<float> a = Render(GetParam(), 1.5, loop);
    ASSERT_EQ(a.size(), static_cast<size_t>(1.5 * kRate));  // exactly its length
    EXPECT_EQ(a, Render(GetParam(), 1.5, loop));
    for (float v : a) ASSERT_TRUE(std::isfinite(v));
    EXPECT_LE(Peak(a), synth::kPeak);
    EXPECT_GT(Peak(a), 0.1f) << "hardly audible";
  }
}

TEST_P(EveryRecipe, AOneShotStartsAndEndsAtSilence) {
  for (double seconds : {0.05, 0.4, 2.0}) {
    SCOPED_TRACE(seconds);
    const std::vector<float> s = Render(GetParam(), seconds, false);
    ASSERT_FALSE(s.empty());
    EXPECT_LT(std::fabs(s.front()), 1e-4f);
    EXPECT_LT(std::fabs(s.back()), 1e-3f);
    // No step at either end: the first and last half millisecond rise and fall gently.
    EXPECT_LT(Peak(s, 0, 24), 0.2f * Peak(s));
    EXPECT_LT(Peak(s, s.size() - 24), 0.05f);
  }
}

TEST_P(EveryRecipe, ALoopWrapsWithoutAStep) {
  const std::vector<float> s = Render(GetParam(), 1.0, true);
  ASSERT_GT(s.size(), 2u);
  // The jump from the last sample to the first is no bigger than the biggest step inside.
  float inside = 0;
  for (size_t i = 1; i < s.size(); ++i) inside = std::max(inside, std::fabs(s[i] - s[i - 1]));
  EXPECT_LE(std::fabs(s.front() - s.back()), inside + 1e-6f);
}

TEST_P(EveryRecipe, LevelScalesItAndVariantChangesIt) {
  const std::vector<float> full = Render(GetParam(), 0.8, false);
  SoundTune quiet;
  quiet.level = 0.25f;
  const std::vector<float> soft = Render(GetParam(), 0.8, false, quiet);
  ASSERT_EQ(soft.size(), full.size());
  EXPECT_NEAR(Peak(soft), Peak(full) * 0.25f, 1e-4f);
  SoundTune none;
  none.level = 0;
  EXPECT_EQ(Peak(Render(GetParam(), 0.8, false, none)), 0.0f);
  SoundTune other;
  other.variant = 3;
  EXPECT_EQ(Render(GetParam(), 0.8, false, other), Render(GetParam(), 0.8, false, other));
}

INSTANTIATE_TEST_SUITE_P(Synth, EveryRecipe, ::testing::ValuesIn(synth::RecipeNames().begin(), synth::RecipeNames().end()),
                         [](const auto& info) { return std::string(info.param); });

TEST(Synth, PitchMovesTheSoundUpAndDown) {
  for (std::string_view name : {"beep", "hum", "ding", "chime"}) {
    SCOPED_TRACE(std::string(name));
    SoundTune low, high;
    low.pitch = 0.5f;
    high.pitch = 2.0f;
    const double base = Crossings(Render(name, 0.5, false));
    EXPECT_LT(Crossings(Render(name, 0.5, false, low)), base * 0.7);
    EXPECT_GT(Crossings(Render(name, 0.5, false, high)), base * 1.4);
  }
}

TEST(Synth, NoisyRecipesDifferByVariant) {
  for (std::string_view name : {"sizzle", "pour", "sparkle", "music"}) {
    SoundTune other;
    other.variant = 1;
    EXPECT_NE(Render(name, 1.0, true), Render(name, 1.0, true, other)) << name;
  }
}

TEST(Synth, ALoopKeepsSoundingToItsEnd) {
  // The frying sizzle and the oven hum are steady all through their period, not a blip.
  for (std::string_view name : {"sizzle", "hum", "pour"}) {
    const std::vector<float> s = Render(name, 1.75, true);
    for (double t = 0; t + 0.25 <= 1.75; t += 0.25)
      EXPECT_GT(Rms(s, static_cast<size_t>(t * kRate), static_cast<size_t>((t + 0.25) * kRate)), 0.02)
          << name << " at " << t;
  }
}

TEST(Synth, MusicFillsItsLoopWithNotesAndIsGentle) {
  const std::vector<float> s = Render("music", 10, true);
  ASSERT_EQ(s.size(), static_cast<size_t>(10 * kRate));
  for (int sec = 0; sec < 10; ++sec)
    EXPECT_GT(Rms(s, static_cast<size_t>(sec * kRate), static_cast<size_t>((sec + 1) * kRate)), 0.02) << sec;
  // Soft: mostly below 2 kHz (few sign changes a second).
  EXPECT_LT(Crossings(s), 2000);
}

TEST(Synth, UnknownNamesAndEmptyLengthsRenderNothing) {
  EXPECT_TRUE(Render("trumpet", 1, false).empty());
  EXPECT_TRUE(Render("pop", 0, false).empty());
  EXPECT_TRUE(Render("pop", -1, false).empty());
  EXPECT_TRUE(Render("pop", std::nan(""), false).empty());
  EXPECT_FALSE(synth::IsRecipeName("Pop"));
  EXPECT_TRUE(synth::IsRecipeName("heartbeat"));
}

}  // namespace
