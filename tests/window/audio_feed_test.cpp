#include "window/audio_feed.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using mg::window::AudioFeed;

namespace {

// Numbered samples, so what the device gets shows where it came from.
std::vector<float> Ramp(float from, size_t n) {
  std::vector<float> s(n);
  std::iota(s.begin(), s.end(), from);
  return s;
}

std::vector<float> Pull(AudioFeed& feed, size_t n) {
  std::vector<float> out(n, -1.0f);
  feed.Pull(out);
  return out;
}

TEST(AudioFeed, TheDeviceGetsTheSamplesInOrderAcrossTheRingsEnd) {
  AudioFeed feed(10, 4, 8);
  std::vector<float> got;
  float next = 1;
  for (int round = 0; round < 7; ++round) {
    feed.Push(Ramp(next, 3));
    next += 3;
    for (float v : Pull(feed, 3)) got.push_back(v);
  }
  EXPECT_EQ(got, Ramp(1, 21));
  EXPECT_EQ(feed.Starved(), 0);
  EXPECT_EQ(feed.Skipped(), 0);
  EXPECT_EQ(feed.Pulled(), 21);
}

TEST(AudioFeed, RunningDryGivesSilenceNowAndTheRestLater) {
  AudioFeed feed(100, 10, 50);
  feed.Push(Ramp(1, 3));
  EXPECT_EQ(Pull(feed, 5), (std::vector<float>{1, 2, 3, 0, 0}));
  EXPECT_EQ(feed.Starved(), 2);
  // The device never waits: later samples follow at once, nothing is made up in between.
  feed.Push(Ramp(4, 2));
  EXPECT_EQ(Pull(feed, 2), (std::vector<float>{4, 5}));
  EXPECT_EQ(feed.Starved(), 2);
}

TEST(AudioFeed, ABacklogIsSkippedToTheNewestNotQueued) {
  AudioFeed feed(100, 10, 30);
  feed.Push(Ramp(1, 25));  // the device stalled: nothing pulled
  feed.Push(Ramp(26, 8));  // over the most it holds: down to the target (the newest 8 among them)
  EXPECT_EQ(feed.Fill(), 10u);
  EXPECT_EQ(feed.Skipped(), 23);
  EXPECT_EQ(Pull(feed, 10), Ramp(24, 10));
  // A push larger than the whole bound keeps its newest part.
  feed.Push(Ramp(100, 40));
  EXPECT_EQ(feed.Fill(), 30u);
  EXPECT_EQ(Pull(feed, 1), (std::vector<float>{110}));
}

TEST(AudioFeed, PrimingGivesTheDeviceAMarginOfSilenceOnce) {
  AudioFeed feed(12, 10, 11);
  feed.Push(Ramp(1, 3));
  feed.Prime();
  feed.Prime();
  EXPECT_EQ(feed.Fill(), 10u);
  feed.Push(Ramp(4, 1));
  EXPECT_EQ(Pull(feed, 11), (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}));
  EXPECT_EQ(feed.Starved(), 0);
  // Enough there already: nothing to add.
  AudioFeed full(100, 10, 50);
  full.Push(Ramp(1, 20));
  full.Prime();
  EXPECT_EQ(Pull(full, 1), (std::vector<float>{1}));
}

// A fake device clock against a game clock: the device takes `devicePerTick` samples a tick,
// the game pushes 800-sample frames whenever its paced clock says one is due.
struct Clocks {
  double pushed = 0;  // frames' worth of game time, as the loop's accumulator runs it
  void Run(AudioFeed& feed, double devicePerTick, int ticks, double* worstFill = nullptr) {
    double deviceDebt = 0, gameDebt = 0;
    for (int t = 0; t < ticks; ++t) {
      gameDebt += 48.0 * feed.Pace();  // a 1 ms tick of wall time at the pace asked for
      while (gameDebt >= 800) {
        feed.Push(std::vector<float>(800, 0.5f));
        gameDebt -= 800;
        pushed += 800;
      }
      deviceDebt += devicePerTick;
      while (deviceDebt >= 480) {
        std::vector<float> out(480);
        feed.Pull(out);
        deviceDebt -= 480;
      }
      if (worstFill) *worstFill = std::max(*worstFill, static_cast<double>(feed.Fill()));
    }
  }
};

TEST(AudioFeed, ThePaceKeepsADeviceWithItsOwnClockFedWithoutABacklog) {
  // Devices 3% slow and 3% fast against the wall clock, for ten minutes of 1 ms ticks.
  for (double rate : {48.0 * 0.97, 48.0, 48.0 * 1.03}) {
    SCOPED_TRACE(rate);
    AudioFeed feed(48000, 1200, 1200 + 1600);
    feed.Prime();
    Clocks c;
    c.Run(feed, rate, 20000);  // settle
    const int64_t starved = feed.Starved(), skipped = feed.Skipped();
    double worst = 0;
    c.Run(feed, rate, 600000, &worst);
    EXPECT_EQ(feed.Starved(), starved) << "the device ran dry";
    EXPECT_EQ(feed.Skipped(), skipped) << "samples were dropped";
    // A frame's first sample waits behind the rest of the ring and one device buffer.
    EXPECT_LT(worst - 800 + 480, 2400) << "a cue would wait more than 50 ms";
  }
}

TEST(AudioFeed, ThePaceLeansTowardsTheTargetWithinItsBound) {
  AudioFeed feed(1000, 100, 500);
  EXPECT_EQ(feed.Pace(), 1.0);  // nothing seen yet
  feed.Push(std::vector<float>(10, 0));  // seen empty: run ahead
  EXPECT_GT(feed.Pace(), 1.0);
  EXPECT_LE(feed.Pace(), 1.0 + AudioFeed::kMaxPace);
  AudioFeed full(1000, 100, 500);
  full.Push(std::vector<float>(450, 0));
  for (int i = 0; i < 200; ++i) full.Push({});  // seen far above the target for a while
  EXPECT_LT(full.Pace(), 1.0);
  EXPECT_GE(full.Pace(), 1.0 - AudioFeed::kMaxPace);
}

}  // namespace
