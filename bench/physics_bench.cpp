// One physics step (placement sync, Box2D step, write-back, overlap pass and delivery) in a
// scene of 200 shapes of which 20 move.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/script.h"
#include "platform/shapes.h"

using namespace mg;

namespace {

class CountOverlaps : public ObjectScript {
  MG_CLASS(CountOverlaps, ObjectScript)
 public:
  long long* counter = nullptr;
  void OnOverlapBegin(Shape2D*) override { ++*counter; }
  void OnOverlapStay(Shape2D*) override { ++*counter; }
};

constexpr int kShapes = 200;
constexpr int kMoving = 20;

// 180 static shapes on a grid (trigger spots: boxes, circles and concave outlines); 20 movers
// that sweep across them, kinematic (moved by a script) or dynamic (falling and bouncing).
struct Scene {
  Engine e;
  std::vector<SceneObject*> movers;
  long long events = 0;

  bool scripted = false;

  explicit Scene(bool dynamicMovers) : scripted(!dynamicMovers) {
    e.Physics().SetGravity({0, dynamicMovers ? -9.81f : 0.0f});
    const int fixed = kShapes - kMoving - (dynamicMovers ? 1 : 0);  // the floor counts
    SceneObject* spots = e.CreateObject("spots");
    for (int i = 0; i < fixed; ++i) {
      SceneObject* o = e.CreateObject("spot" + std::to_string(i), spots);
      o->SetLocalPosition(
          {static_cast<float>(i % 15) * 1.5f - 10, static_cast<float>(i / 15) * 1.5f, 0});
      Shape2D* s = nullptr;
      switch (i % 3) {
        case 0: {
          auto* b = e.AttachComponent<BoxShape2D>(o);
          b->size = {1, 1};
          s = b;
          break;
        }
        case 1: {
          auto* c = e.AttachComponent<CircleShape2D>(o);
          c->radius = 0.5f;
          s = c;
          break;
        }
        default: {
          auto* p = e.AttachComponent<PolygonShape2D>(o);
          p->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.1f}, {-0.5f, 0.5f}};
          s = p;
          break;
        }
      }
      s->SetTrigger(true);
      e.AttachComponent<CountOverlaps>(o)->counter = &events;
    }
    if (dynamicMovers) {
      SceneObject* floor = e.CreateObject("floor");
      floor->SetLocalPosition({0, -2, 0});
      e.AttachComponent<BoxShape2D>(floor)->size = {40, 1};
    }
    for (int i = 0; i < kMoving; ++i) {
      SceneObject* o = e.CreateObject("mover" + std::to_string(i));
      o->SetLocalPosition({static_cast<float>(i) - 10, static_cast<float>(i % 5) * 3, 0});
      auto* body = e.AttachComponent<Body2D>(o);
      body->kinematic = !dynamicMovers;
      e.AttachComponent<BoxShape2D>(o)->size = {0.8f, 0.8f};
      e.AttachComponent<CountOverlaps>(o)->counter = &events;
      movers.push_back(o);
    }
    for (int i = 0; i < 50; ++i) Step(i);  // settle, build everything
  }

  void Step(int n) {
    if (scripted) {
      // Scripts move the kinematic movers every step.
      float t = static_cast<float>(n) * 0.02f;
      for (size_t i = 0; i < movers.size(); ++i) {
        float k = static_cast<float>(i);
        movers[i]->SetLocalPosition(
            {k - 10 + 3 * std::sin(t + k), 6 + 6 * std::cos(0.7f * t + k), 0});
      }
    }
    e.Physics().Step(0.02f);
  }
};

void BM_PhysicsStepKinematicMovers(benchmark::State& state) {
  Scene scene(false);
  int n = 50;
  for (auto _ : state) scene.Step(n++);
  benchmark::DoNotOptimize(scene.events);
  state.counters["events/step"] =
      benchmark::Counter(static_cast<double>(scene.events) / n, benchmark::Counter::kDefaults);
}
BENCHMARK(BM_PhysicsStepKinematicMovers)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepDynamicMovers(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    // A fresh pile every 500 steps, so the bodies keep moving instead of resting on the floor.
    state.PauseTiming();
    Scene scene(true);
    state.ResumeTiming();
    for (int i = 0; i < 500; ++i) scene.Step(n++);
  }
  state.counters["per step"] = benchmark::Counter(
      500, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepDynamicMovers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
