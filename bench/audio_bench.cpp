// Mixing a frame of sound (1/60 s at 48 kHz) with N looping voices through the engine's mixer,
// against the same work written bare: N sample loops summed with their gains into one block,
// then the same peak limiter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "pair.h"
#include "platform/audio_mixer.h"
#include "platform/engine.h"
#include "platform/media.h"

namespace {

constexpr int kFrame = mg::AudioMixer::kSampleRate / 60;

struct Voices {
  explicit Voices(int n) {
    engine.GetTrace().SetEnabled(false);
    engine.Audio().AddTap([this](int64_t, std::span<const float> b) { sink += b[0]; });
    for (int i = 0; i < n; ++i) {
      mg::SoundClip* c = engine.Assets().Add<mg::SoundClip>("v/" + std::to_string(i));
      c->recipe = i % 2 ? "hum" : "sizzle";
      c->loop = true;
      c->length = 1.0f + 0.1f * static_cast<float>(i);
      c->tune.pitch = 1.0f + 0.05f * static_cast<float>(i % 7);
      clips.push_back(c);
    }
    engine.LoadSceneFrom([&](mg::Engine& en) {
      for (mg::SoundClip* c : clips) {
        auto* p = en.AttachComponent<mg::SoundPlayer>(en.CreateObject(c->path));
        p->clip = c;
        p->PlayOnStart = false;
        players.push_back(p);
      }
    });
    for (auto* p : players) p->Play();
    engine.Audio().AdvanceTo(engine.GameTime() + 0.1);
    for (mg::SoundClip* c : clips) bare.push_back(engine.Audio().ClipSamples(*c));
    pos.assign(bare.size(), 0);
    block.resize(kFrame);
  }
  void Mixer() {
    time += 1.0 / 60;
    engine.Audio().AdvanceTo(time + 0.1);
  }
  void Bare() {
    std::fill(block.begin(), block.end(), 0.0f);
    for (size_t v = 0; v < bare.size(); ++v) {
      const std::vector<float>& s = bare[v];
      size_t p = pos[v];
      for (int i = 0; i < kFrame; ++i) {
        block[static_cast<size_t>(i)] += 0.6f * s[p];
        if (++p == s.size()) p = 0;
      }
      pos[v] = p;
    }
    for (float& x : block) {
      const float a = std::fabs(x);
      env = a > env ? a : a + (env - a) * 0.9998f;
      x = env > 0.89f ? x * (0.89f / env) : x;
    }
    sink += block[0];
  }
  mg::Engine engine;
  std::vector<mg::SoundClip*> clips;
  std::vector<mg::SoundPlayer*> players;
  std::vector<std::vector<float>> bare;
  std::vector<size_t> pos;
  std::vector<float> block;
  double time = 0;
  float env = 0, sink = 0;
};

void BM_MixFrame(benchmark::State& state) {
  Voices v(static_cast<int>(state.range(0)));
  bench::RunPair(
      state, {"mixer", 20, 1}, [&] { v.Mixer(); }, {"bare", 20, 1}, [&] { v.Bare(); });
  benchmark::DoNotOptimize(v.sink);
}
BENCHMARK(BM_MixFrame)->Arg(1)->Arg(8)->Arg(32)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
