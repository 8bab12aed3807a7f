#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/engine.h"
#include "platform/media.h"

using namespace mg;

namespace {

constexpr float kDt = 1.0f / 60;
constexpr double kRate = AudioMixer::kSampleRate;
constexpr double kFrameSamples = kRate / 60;

struct MixerTest : ::testing::Test {
  Engine engine;
  SoundClip* beep = nullptr;
  SoundClip* loop = nullptr;
  std::vector<float> samples;

  void SetUp() override {
    beep = engine.Assets().Add<SoundClip>("cues/beep");
    beep->length = 0.2f;
    loop = engine.Assets().Add<SoundClip>("cues/loop");
    loop->length = 0.5f;
    loop->loop = true;
    engine.Audio().SetCapture(true);
  }
  SoundPlayer* Player(const char* name, SoundClip* clip) {
    SoundPlayer* p = nullptr;
    engine.LoadSceneFrom([&](Engine& en) {
      p = en.AttachComponent<SoundPlayer>(en.CreateObject(name));
      p->clip = clip;
      p->PlayOnStart = false;
    });
    return p;
  }
  // Steps frames, keeping everything the mixer rendered.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Step(kDt);
      auto got = engine.Audio().TakeSamples();
      samples.insert(samples.end(), got.begin(), got.end());
    }
  }
  // First sample at or after `from` that is not silent; -1 when none.
  long FirstSound(long from = 0) const {
    for (long i = from; i < static_cast<long>(samples.size()); ++i)
      if (std::fabs(samples[static_cast<size_t>(i)]) > 1e-6f) return i;
    return -1;
  }
  bool SilentFrom(long from) const { return FirstSound(from) < 0; }
  double Energy(long from, long to) const {
    double e = 0;
    for (long i = from; i < to && i < static_cast<long>(samples.size()); ++i)
      e += samples[static_cast<size_t>(i)] * samples[static_cast<size_t>(i)];
    return e;
  }
};

TEST_F(MixerTest, RendersExactlyAsManySamplesAsGameTimePasses) {
  Frames(97);
  EXPECT_EQ(engine.Audio().SamplesRendered(), std::llround(engine.GameTime() * kRate));
  EXPECT_EQ(static_cast<int64_t>(samples.size()), engine.Audio().SamplesRendered());
  // Uneven steps too.
  for (float dt : {0.003f, 0.1f, 0.0171f}) engine.Step(dt);
  EXPECT_EQ(engine.Audio().SamplesRendered(), std::llround(engine.GameTime() * kRate));
}

TEST_F(MixerTest, ASoundStartsAtItsGameTimeAndAOneShotEnds) {
  SoundPlayer* p = Player("p", beep);
  Frames(30);
  p->Play();
  const double t = engine.GameTime();
  Frames(60);
  const long start = FirstSound();
  ASSERT_GE(start, 0);
  EXPECT_NEAR(static_cast<double>(start), t * kRate, kFrameSamples);
  EXPECT_TRUE(SilentFrom(start + static_cast<long>(0.21 * kRate)));  // the clip is 0.2 s
}

TEST_F(MixerTest, ALoopGoesOnPastItsLengthUntilStopped) {
  SoundPlayer* p = Player("music", loop);
  p->Play();
  Frames(120);  // 2 s: four rounds of the 0.5 s loop
  const long round = static_cast<long>(0.5 * kRate);
  for (int r = 0; r < 4; ++r) EXPECT_GT(Energy(r * round, (r + 1) * round), 1.0) << "round " << r;
  p->Stop();
  const double stopped = engine.GameTime();
  Frames(60);
  EXPECT_TRUE(SilentFrom(static_cast<long>(stopped * kRate + kFrameSamples)));
}

TEST_F(MixerTest, StopSilencesOneShotsOfThePlayerToo) {
  SoundPlayer* p = Player("p", loop);
  p->Play();
  p->PlayOnce(beep);
  Frames(3);
  p->Stop();
  const double stopped = engine.GameTime();
  Frames(30);
  EXPECT_TRUE(SilentFrom(static_cast<long>(stopped * kRate + kFrameSamples)));
  EXPECT_EQ(engine.Audio().VoiceCount(), 0u);
}

TEST_F(MixerTest, PlayingAgainRestartsInsteadOfLayering) {
  SoundPlayer* once = Player("once", loop);
  once->Play();
  Frames(30);
  // The first player, gone with its scene, fades out over the first few milliseconds after.
  const long faded = static_cast<long>(AudioMixer::kRelease);
  const double single = Energy(faded, static_cast<long>(samples.size()));
  samples.clear();
  SoundPlayer* twice = Player("twice", loop);
  twice->Play();
  twice->Play();
  Frames(30);
  EXPECT_NEAR(Energy(faded, static_cast<long>(samples.size())), single, single * 1e-3);
}

TEST_F(MixerTest, ADestroyedPlayerFallsSilent) {
  SoundPlayer* p = Player("p", loop);
  p->Play();
  Frames(10);
  engine.DestroyObject(p->Object());
  Frames(1);  // removal at the end of this frame
  const long after = static_cast<long>(samples.size()) + static_cast<long>(AudioMixer::kRelease);
  Frames(30);
  EXPECT_TRUE(SilentFrom(after));  // after a fade of a few milliseconds
  EXPECT_EQ(engine.Audio().VoiceCount(), 0u);
}

TEST_F(MixerTest, FileSamplesFromTheLoaderAreUsedAndVolumeScalesThem) {
  beep->file = "cues/beep.wav";
  engine.Audio().SetClipLoader([](const SoundClip& c) -> std::optional<std::vector<float>> {
    if (c.file.empty()) return std::nullopt;
    return std::vector<float>(480, 0.5f);  // 10 ms of a flat level
  });
  SoundPlayer* p = Player("p", beep);
  p->volume = 0.5f;
  p->Play();
  Frames(2);
  const long start = FirstSound();
  ASSERT_GE(start, 0);
  EXPECT_FLOAT_EQ(samples[static_cast<size_t>(start)], 0.25f * AudioMixer::kEffectLevel);
  EXPECT_FLOAT_EQ(samples[static_cast<size_t>(start + 479)], 0.25f * AudioMixer::kEffectLevel);
  EXPECT_TRUE(SilentFrom(start + 480));
}

TEST_F(MixerTest, WithoutCaptureNothingIsKeptButTheClockMoves) {
  engine.Audio().SetCapture(false);
  Player("p", loop)->Play();
  Frames(60);
  EXPECT_TRUE(samples.empty());
  EXPECT_EQ(engine.Audio().SamplesRendered(), std::llround(engine.GameTime() * kRate));
}

TEST(MixerTone, EachClipNameHasItsOwnPitch) {
  // Zero crossings over the first 50 ms stand for the pitch.
  auto crossings = [](const char* path) {
    SoundClip c;
    c.path = path;
    c.length = 0.3f;
    std::vector<float> s = AudioMixer::ToneFor(c);
    int n = 0;
    for (size_t i = 1; i < 2400 && i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
  };
  EXPECT_EQ(crossings("doctor/button"), crossings("doctor/button"));
  const std::vector<const char*> names = {"doctor/button", "doctor/fix", "doctor/pump", "menu/click"};
  std::vector<int> pitches;
  for (const char* n : names) pitches.push_back(crossings(n));
  std::sort(pitches.begin(), pitches.end());
  EXPECT_NE(pitches.front(), pitches.back());  // not every cue on one note
}

}  // namespace
