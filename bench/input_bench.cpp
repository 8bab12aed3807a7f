// Many scripted events at one instant: the input file read and its events played into the
// engine over the two frames a tap needs. The cost per event must not grow with their number,
// so the counter of interest is the ratio of the per-event times, 200,000 events over 20,000
// (1 when the work is linear).
#include <benchmark/benchmark.h>

#include <string>

#include "app/input_script.h"
#include "bench/pair.h"
#include "platform/engine.h"

namespace {

std::string Taps(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "1 tap " + std::to_string(i % 1280) + " 360 px\n";
  return text;
}

void Play(const std::string& script) {
  mg::Engine engine;
  engine.GetTrace().SetEnabled(false);
  mg::app::InputPlayer player(mg::app::ParseInputScript(script, "bench.input"));
  const double dt = 1.0 / 60;
  for (long long k = 1; k <= 62; ++k) {  // frame 60 takes the presses, 61 the releases
    player.QueueFor(engine, k, static_cast<double>(k) * dt);
    engine.Step(static_cast<float>(dt));
  }
  benchmark::DoNotOptimize(engine.GetInput().PointerIsDown());
}

void BM_TapsAtOneInstant200kAgainst20k(benchmark::State& state) {
  const std::string many = Taps(200000), few = Taps(20000);
  bench::RunPair(
      state, {"per_event_200k", 1, 200000}, [&] { Play(many); }, {"per_event_20k", 1, 20000},
      [&] { Play(few); });
}
BENCHMARK(BM_TapsAtOneInstant200kAgainst20k)->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
