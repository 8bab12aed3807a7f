// Frame-loop and message costs of the engine layer.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/script.h"
#include "platform/tween.h"

namespace {

class Receiver : public mg::ObjectScript {
  MG_CLASS(Receiver, mg::ObjectScript)
 public:
  int n = 0;
  void Hit() { ++n; }
  static void Describe(mg::ClassBuilder<Receiver>& c) { c.Method("Hit", &Receiver::Hit); }
};

class Idle : public mg::ObjectScript {
  MG_CLASS(Idle, mg::ObjectScript)
 public:
  float t = 0;
  void OnFrame() override { t += 1; }
};

void BM_SendByNameFiveScripts(benchmark::State& state) {
  mg::Engine e;
  e.GetTrace().SetEnabled(false);
  auto* o = e.CreateObject("target");
  for (int i = 0; i < 4; ++i) e.AttachComponent<Idle>(o);
  auto* r = e.AttachComponent<Receiver>(o);
  for (auto _ : state) e.SendByName(o, "Hit");
  benchmark::DoNotOptimize(r->n);
}
BENCHMARK(BM_SendByNameFiveScripts);

void BM_Frame500Objects50Tweens(benchmark::State& state) {
  mg::Engine e;
  e.GetTrace().SetEnabled(false);
  std::vector<mg::SceneObject*> objs;
  for (int i = 0; i < 500; ++i) {
    auto* o = e.CreateObject("o" + std::to_string(i));
    e.AttachComponent<mg::SpriteImage>(o);
    if (i % 5 == 0) e.AttachComponent<Idle>(o);
    objs.push_back(o);
  }
  for (int i = 0; i < 50; ++i)
    mg::TweenMove(objs[static_cast<size_t>(i)], mg::TweenRequest()
                                                   .Position({1, 1, 0})
                                                   .Time(1e6f)
                                                   .Loop(mg::LoopMode::PingPong));
  e.Step(1.0f / 60);
  for (auto _ : state) e.Step(1.0f / 60);
}
BENCHMARK(BM_Frame500Objects50Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
