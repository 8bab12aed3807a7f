// One frame of the tween phase with many tweens running at once, one per object.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/tween.h"

namespace {

// Fills an engine with count objects, each carrying one tween of the given kind, and steps it one
// frame, so that RunUpdate times only tweens already in progress.
struct Crowd {
  explicit Crowd(int count, mg::TweenKind kind, mg::Easing ease) {
    engine.GetTrace().SetEnabled(false);
    objects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      mg::SceneObject* o = engine.CreateObject("o");
      // Rows of 100: object 250 stands at x 50, y 2.
      o->SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
      objects.push_back(o);
      mg::TweenRequest r;
      // Move and Scale both take the last branch and so share the same three target numbers.
      if (kind == mg::TweenKind::Rotate)
        r.Z(720);  // a flat turn, as the game's rotations are
      else if (kind == mg::TweenKind::Color)
        r.Alpha(0);
      else
        r.X(1000).Y(-1000).Z(5);
      // One leg lasts 1e6 s, about 60 million frames of 1/60 s, so the tweens stay in mid-course
      // for the whole measurement.
      r.Time(1e6f).Ease(ease).Loop(mg::LoopMode::PingPong);
      engine.Tweens().Add(o, kind, r);
    }
    // Runs outside the timed loop, so whatever a tween does once at its start is not measured.
    engine.Tweens().Update(1.0f / 60.0f);  // all started
  }
  mg::Engine engine;
  std::vector<mg::SceneObject*> objects;
};

void RunUpdate(benchmark::State& state, mg::TweenKind kind, mg::Easing ease) {
  const int count = static_cast<int>(state.range(0));
  Crowd crowd(count, kind, ease);
  mg::TweenSystem& tweens = crowd.engine.Tweens();
  for (auto _ : state) {
    tweens.Update(1.0f / 60.0f);
    benchmark::ClobberMemory();
  }
  // One item is one tween stepped by one frame: if a frame of 10,000 tweens took 500 us, this
  // would give 20 million items per second and per_tween 50 ns.
  state.SetItemsProcessed(state.iterations() * count);
  // Seconds per tween; shown in ns by the console reporter's scaling.
  state.counters["per_tween"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_MoveDefaultEase(benchmark::State& s) {
  RunUpdate(s, mg::TweenKind::Move, mg::Easing::EaseOutExpo);
}
void BM_MoveLinear(benchmark::State& s) { RunUpdate(s, mg::TweenKind::Move, mg::Easing::Linear); }
void BM_ScaleOutBounce(benchmark::State& s) {
  RunUpdate(s, mg::TweenKind::Scale, mg::Easing::EaseOutBounce);
}
void BM_RotateInOutBack(benchmark::State& s) {
  RunUpdate(s, mg::TweenKind::Rotate, mg::Easing::EaseInOutBack);
}
void BM_ColorLinear(benchmark::State& s) { RunUpdate(s, mg::TweenKind::Color, mg::Easing::Linear); }

BENCHMARK(BM_MoveDefaultEase)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveLinear)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleOutBounce)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotateInOutBack)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColorLinear)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Requests and completions: 10,000 short tweens started and run to their end.
void BM_AddAndComplete(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  mg::Engine engine;
  engine.GetTrace().SetEnabled(false);
  std::vector<mg::SceneObject*> objects;
  // The objects are made once, before timing starts, and reused by each iteration.
  for (int i = 0; i < count; ++i) objects.push_back(engine.CreateObject("o"));
  mg::TweenSystem& tweens = engine.Tweens();
  for (auto _ : state) {
    for (mg::SceneObject* o : objects)
      tweens.Add(o, mg::TweenKind::Move, mg::TweenRequest().X(1).Time(0.05f));
    // Three frames add up to 0.05 s, exactly the tween's length, where rounding could decide; the
    // fourth brings the total to about 0.067 s, so the tweens are over before the next iteration
    // adds new ones to the same objects.
    for (int f = 0; f < 4; ++f) tweens.Update(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddAndComplete)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
