#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/probe.h"

using namespace mg;

namespace {

constexpr float kDt = 1.0f / 60;
constexpr double kRate = AudioMixer::kSampleRate;
// One frame of sound, 800 samples at 48 kHz. It is the slack allowed wherever a start or stop is
// known only to the frame.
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
    // The scene is built before this call returns, so p is set by then. PlayOnStart is off so that
    // sound begins only when a test calls Play.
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
    // A range that runs past the end of the buffer counts the missing part as zero.
    for (long i = from; i < to && i < static_cast<long>(samples.size()); ++i)
      e += samples[static_cast<size_t>(i)] * samples[static_cast<size_t>(i)];
    return e;
  }
};

TEST_F(MixerTest, RendersExactlyAsManySamplesAsGameTimePasses) {
  Frames(97);
  // The total is rounded once from the game time; rounding each frame by itself could let an error
  // grow.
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
  // 0.21 s leaves 10 ms, or 480 samples, after the clip's end.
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
  // Three frames are 0.05 s, so the 0.2 s beep is still sounding when Stop comes.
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

TEST_F(MixerTest, ALoopingRecipeSoundsAllThroughUntilStopped) {
  SoundClip* sizzle = engine.Assets().Add<SoundClip>("fry/sizzle");
  sizzle->length = 1.75f;
  sizzle->loop = true;
  sizzle->recipe = "sizzle";
  SoundPlayer* p = Player("pan", sizzle);
  p->Play();
  Frames(300);  // 5 s: almost three rounds
  const long tenth = static_cast<long>(0.1 * kRate);
  for (long at = static_cast<long>(kFrameSamples); at + tenth < static_cast<long>(samples.size()); at += tenth)
    ASSERT_GT(Energy(at, at + tenth), 0.5) << "a gap at " << at / kRate << " s";
  p->Stop();
  const double stopped = engine.GameTime();
  Frames(30);
  EXPECT_TRUE(SilentFrom(static_cast<long>(stopped * kRate) + AudioMixer::kRelease));
  EXPECT_EQ(engine.Audio().VoiceCount(), 0u);
}

TEST_F(MixerTest, ASoundLastsAsLongAsItsSourceNotItsGameLength) {
  struct Case {
    const char* what;
    float length;
    std::string recipe;
    size_t fileSamples;  // 0: no file
    double sounds;       // seconds
  };
  const Case cases[] = {
      {"a recipe renders for its length", 0.3f, "beep", 0, 0.3},
      {"a short recording in a long clip", 2.0f, "", 24000, 0.5},
      {"a long recording in a short clip", 0.2f, "", 48000, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    samples.clear();
    SoundClip* clip = engine.Assets().Add<SoundClip>(std::string("cues/") + c.what);
    clip->length = c.length;
    clip->recipe = c.recipe;
    if (c.fileSamples) clip->file = "cue.wav";
    const size_t n = c.fileSamples;
    engine.Audio().SetClipLoader([n](const SoundClip& sc) -> std::optional<std::vector<float>> {
      if (sc.file.empty()) return std::nullopt;
      return std::vector<float>(n, 0.5f);
    });
    SoundPlayer* p = Player("p", clip);
    p->PlayOnce(clip);
    Frames(90);
    long last = -1;
    for (long i = 0; i < static_cast<long>(samples.size()); ++i)
      if (std::fabs(samples[static_cast<size_t>(i)]) > 1e-6f) last = i;
    const long first = FirstSound();
    ASSERT_GE(first, 0);
    EXPECT_NEAR(static_cast<double>(last - first) / kRate, c.sounds, 0.01);
  }
}

// The level a clip of each layer reaches from the same flat samples.
TEST_F(MixerTest, VoicesSoundAboveEffectsAboveMusic) {
  engine.Audio().SetClipLoader([](const SoundClip&) -> std::optional<std::vector<float>> {
    return std::vector<float>(4800, 0.5f);
  });
  auto levelOf = [&](const char* path, const char* voice, const char* recipe) {
    Frames(20);  // what played before has played out
    samples.clear();
    SoundClip* c = engine.Assets().Add<SoundClip>(path);
    c->voice = voice;
    c->recipe = recipe;
    Player(path, c)->Play();
    Frames(4);
    const long at = FirstSound();
    return at < 0 ? 0.0f : samples[static_cast<size_t>(at + 10)];
  };
  const float music = levelOf("menu/music", "", "music");
  const float effect = levelOf("fx/pop", "", "pop");
  const float voice = levelOf("say/hello", "Hello!", "");
  EXPECT_FLOAT_EQ(voice, 0.5f * AudioMixer::kVoiceLevel);
  EXPECT_FLOAT_EQ(effect, 0.5f * AudioMixer::kEffectLevel);
  EXPECT_NEAR(music, 0.5f * AudioMixer::kMusicLevel, 1e-4f);
  EXPECT_GT(voice, effect);
  EXPECT_GT(effect, music);
}

TEST_F(MixerTest, MusicDucksUnderAVoiceAndComesBack) {
  engine.Audio().SetClipLoader([](const SoundClip& c) -> std::optional<std::vector<float>> {
    if (!c.voice.empty()) return std::vector<float>(24000, 0.0f);  // a silent half-second voice
    return std::vector<float>(480, 0.5f);                           // flat music
  });
  SoundClip* music = engine.Assets().Add<SoundClip>("menu/music");
  music->recipe = "music";
  music->loop = true;
  SoundClip* say = engine.Assets().Add<SoundClip>("say/hi");
  say->voice = "Hi!";
  SoundPlayer* p = Player("p", music);
  p->Play();
  Frames(30);
  const float before = samples.back();
  p->PlayOnce(say);
  Frames(24);  // 0.4 s into the voice
  const float under = samples.back();
  Frames(60);  // well past it
  const float after = samples.back();
  EXPECT_NEAR(before, 0.5f * AudioMixer::kMusicLevel, 1e-4f);
  EXPECT_NEAR(under, before * AudioMixer::kDucked, 1e-3f);
  EXPECT_NEAR(after, before, 1e-3f);
}

TEST_F(MixerTest, TheLimiterKeepsManyVoicesWithinFullScaleAndLeavesOneAlone) {
  engine.Audio().SetClipLoader([](const SoundClip& c) -> std::optional<std::vector<float>> {
    std::vector<float> s(9600);
    const double f = c.path == "loud/0" ? 440 : 440 + 37.0 * static_cast<double>(c.path.back());
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(0.9 * std::sin(6.2831853 * f * static_cast<double>(i) / kRate));
    return s;
  });
  SoundClip* one = engine.Assets().Add<SoundClip>("loud/0");
  one->voice = "la";
  Player("solo", one)->Play();
  Frames(6);
  float peak = 0;
  for (float v : samples) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, 0.9f * AudioMixer::kVoiceLevel > AudioMixer::kCeiling ? AudioMixer::kCeiling : 0.9f, 1e-3f);
  samples.clear();
  Frames(30);
  std::vector<SoundClip*> clips;
  for (int i = 0; i < 40; ++i) {
    SoundClip* c = engine.Assets().Add<SoundClip>("loud/" + std::to_string(i + 1));
    c->voice = "la";
    clips.push_back(c);
  }
  SoundPlayer* choir = Player("choir", clips[0]);
  for (SoundClip* c : clips) choir->PlayOnce(c);
  Frames(20);
  peak = 0;
  int atCeiling = 0;
  for (float v : samples) {
    peak = std::max(peak, std::fabs(v));
    atCeiling += std::fabs(v) >= AudioMixer::kCeiling - 1e-6f;
  }
  EXPECT_LE(peak, AudioMixer::kCeiling);
  EXPECT_GT(peak, 0.5f);
  // Smooth, not clipped: the wave is not flattened against the ceiling.
  EXPECT_LT(atCeiling, static_cast<int>(samples.size() / 100));
}

// Rendering in other slices (as the window does, a frame ahead) gives the same samples.
TEST(MixerDeterminism, TheSamplesDependOnGameTimeOnly) {
  auto play = [](bool ahead) {
    Engine engine;
    SoundClip* music = engine.Assets().Add<SoundClip>("menu/music");
    music->recipe = "music";
    music->loop = true;
    music->length = 5;
    SoundClip* pop = engine.Assets().Add<SoundClip>("fx/pop");
    pop->recipe = "pop";
    pop->length = 0.3f;
    SoundClip* say = engine.Assets().Add<SoundClip>("say/hi");
    say->voice = "Hi";
    engine.Audio().SetCapture(true);
    SoundPlayer* a = nullptr;
    SoundPlayer* b = nullptr;
    engine.LoadSceneFrom([&](Engine& en) {
      a = en.AttachComponent<SoundPlayer>(en.CreateObject("a"));
      a->clip = music;
      b = en.AttachComponent<SoundPlayer>(en.CreateObject("b"));
      b->clip = pop;
      // What the game does to sounds, it does inside its frames.
      en.AttachComponent<mgtest::Hooked>(en.CreateObject("director"))->onFrame = [&](mgtest::Hooked& h) {
        const auto k = h.GetEngine().FrameCount();
        if (k == 3) a->Play();
        if (k == 20 || k == 21 || k == 70) b->PlayOnce(pop);
        if (k == 40) b->PlayOnce(say);
        if (k == 90) a->Stop();
        if (k == 100) h.GetEngine().DestroyObject(b->Object());
      };
    });
    for (int k = 1; k <= 150; ++k) {
      engine.Step(kDt);
      if (ahead) engine.Audio().AdvanceTo(engine.GameTime() + static_cast<double>(kDt));
    }
    std::vector<float> s = engine.Audio().TakeSamples();
    s.resize(static_cast<size_t>(AudioMixer::SampleAt(engine.GameTime())));
    return s;
  };
  const std::vector<float> plain = play(false);
  EXPECT_EQ(plain.size(), static_cast<size_t>(std::llround(150 * static_cast<double>(kDt) * kRate)));
  EXPECT_EQ(plain, play(false));
  EXPECT_EQ(plain, play(true));
}

TEST(MixerTone, EachClipNameHasItsOwnPitch) {
  // Zero crossings over the first 50 ms stand for the pitch.
  auto crossings = [](const char* path) {
    SoundClip c;
    c.path = path;
    c.length = 0.3f;
    std::vector<float> s = AudioMixer::ToneFor(c);
    int n = 0;
    // Each pair of neighbours with different signs adds one; 2400 samples are 50 ms at 48 kHz.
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
