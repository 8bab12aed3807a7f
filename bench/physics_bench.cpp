// One physics step (placement sync, Box2D step, write-back, overlap pass and delivery) in a
// scene of 200 shapes of which 20 move, against the same bodies stepped through Box2D's own API
// with a contact listener; and the same 20 movers among 2,000 resting shapes against 200.
#include <box2d/box2d.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/pair.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/polygon_split.h"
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
constexpr float kStep = 0.02f;
constexpr int kSettle = 50;
constexpr int kPileSteps = 500;  // a fresh pile of dynamic movers after this many steps
const std::vector<Vec2> kConcave = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.1f}, {-0.5f, 0.5f}};

// Where spot i rests: the first ones on a grid the movers sweep, extra ones far to the right.
Vec2 SpotAt(int i, int sweptSpots) {
  if (i < sweptSpots)
    return {static_cast<float>(i % 15) * 1.5f - 10, static_cast<float>(i / 15) * 1.5f};
  int k = i - sweptSpots;
  return {40 + static_cast<float>(k % 40) * 1.5f, static_cast<float>(k / 40) * 1.5f};
}

Vec2 MoverStart(int i) { return {static_cast<float>(i) - 10, static_cast<float>(i % 5) * 3}; }

// Where a script puts kinematic mover i at step n.
Vec2 MoverPath(int i, int n) {
  float t = static_cast<float>(n) * kStep, k = static_cast<float>(i);
  return {k - 10 + 3 * std::sin(t + k), 6 + 6 * std::cos(0.7f * t + k)};
}

int SweptSpots(bool dynamicMovers) { return kShapes - kMoving - (dynamicMovers ? 1 : 0); }  // the floor counts

// Static trigger spots (boxes, circles and concave outlines), a floor for falling movers, and
// 20 movers: kinematic (moved by a script) or dynamic (falling and bouncing).
struct Scene {
  Engine e;
  std::vector<SceneObject*> movers;
  long long events = 0;
  bool scripted = false;
  int n = 0;

  Scene(bool dynamicMovers, int restingSpots) : scripted(!dynamicMovers) {
    e.GetTrace().SetEnabled(false);
    e.Physics().SetGravity({0, dynamicMovers ? -9.81f : 0.0f});
    const int swept = SweptSpots(dynamicMovers);
    SceneObject* spots = e.CreateObject("spots");
    for (int i = 0; i < swept + restingSpots; ++i) {
      SceneObject* o = e.CreateObject("spot" + std::to_string(i), spots);
      Vec2 at = SpotAt(i, swept);
      o->SetLocalPosition({at.x, at.y, 0});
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
          p->points = kConcave;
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
      Vec2 at = MoverStart(i);
      o->SetLocalPosition({at.x, at.y, 0});
      auto* body = e.AttachComponent<Body2D>(o);
      body->kinematic = !dynamicMovers;
      e.AttachComponent<BoxShape2D>(o)->size = {0.8f, 0.8f};
      e.AttachComponent<CountOverlaps>(o)->counter = &events;
      movers.push_back(o);
    }
    for (int i = 0; i < kSettle; ++i) Step();  // settle, build everything
  }

  void Step() {
    if (scripted)
      for (size_t i = 0; i < movers.size(); ++i) {
        Vec2 p = MoverPath(static_cast<int>(i), n);
        movers[i]->SetLocalPosition({p.x, p.y, 0});
      }
    e.Physics().Step(kStep);
    ++n;
  }
};

// The same bodies through Box2D's own API: a static body per spot, sensors, a listener that
// counts contacts.
struct RawScene {
  struct Listener : b2ContactListener {
    long long contacts = 0;
    void BeginContact(b2Contact*) override { ++contacts; }
    void EndContact(b2Contact*) override { ++contacts; }
  };
  b2World world{b2Vec2(0, 0)};
  Listener listener;
  std::vector<b2Body*> movers;
  bool scripted = false;
  int n = 0;

  explicit RawScene(bool dynamicMovers) : scripted(!dynamicMovers) {
    world.SetGravity(b2Vec2(0, dynamicMovers ? -9.81f : 0.0f));
    world.SetAllowSleeping(false);
    world.SetContactListener(&listener);
    const int swept = SweptSpots(dynamicMovers);
    for (int i = 0; i < swept; ++i) {
      Vec2 at = SpotAt(i, swept);
      b2BodyDef bd;
      bd.position.Set(at.x, at.y);
      b2Body* b = world.CreateBody(&bd);
      b2FixtureDef fd;
      fd.isSensor = true;
      fd.density = 1;
      switch (i % 3) {
        case 0: {
          b2PolygonShape box;
          box.SetAsBox(0.5f, 0.5f);
          fd.shape = &box;
          b->CreateFixture(&fd);
          break;
        }
        case 1: {
          b2CircleShape circle;
          circle.m_radius = 0.5f;
          fd.shape = &circle;
          b->CreateFixture(&fd);
          break;
        }
        default:
          for (const auto& chunk : polygon::SplitConvex(kConcave, b2_maxPolygonVertices)) {
            std::vector<b2Vec2> pts;
            for (Vec2 v : chunk) pts.push_back({v.x, v.y});
            b2PolygonShape poly;
            poly.Set(pts.data(), static_cast<int32>(pts.size()));
            fd.shape = &poly;
            b->CreateFixture(&fd);
          }
          break;
      }
    }
    if (dynamicMovers) {
      b2BodyDef bd;
      bd.position.Set(0, -2);
      b2PolygonShape floor;
      floor.SetAsBox(20, 0.5f);
      world.CreateBody(&bd)->CreateFixture(&floor, 1);
    }
    for (int i = 0; i < kMoving; ++i) {
      b2BodyDef bd;
      bd.type = dynamicMovers ? b2_dynamicBody : b2_kinematicBody;
      Vec2 at = MoverStart(i);
      bd.position.Set(at.x, at.y);
      b2Body* b = world.CreateBody(&bd);
      b2PolygonShape box;
      box.SetAsBox(0.4f, 0.4f);
      b->CreateFixture(&box, 1);
      movers.push_back(b);
    }
    for (int i = 0; i < kSettle; ++i) Step();
  }

  void Step() {
    if (scripted)
      for (size_t i = 0; i < movers.size(); ++i) {
        Vec2 p = MoverPath(static_cast<int>(i), n);
        movers[i]->SetTransform({p.x, p.y}, 0);
      }
    world.Step(kStep, 8, 3);
    ++n;
  }
};

void ReportEvents(benchmark::State& state, long long events, int steps) {
  state.counters["events/step"] = static_cast<double>(events) / std::max(steps, 1);
}

// Falling movers: a fresh pile for every 500 steps on both sides, so bodies keep moving.
void BM_DynamicMoversAgainstBox2D(benchmark::State& state) {
  std::unique_ptr<Scene> ours;
  std::unique_ptr<RawScene> raw;
  bench::RunPair(
      state, {"ours_per_step", 1, kPileSteps},
      [&] {
        for (int i = 0; i < kPileSteps; ++i) ours->Step();
      },
      {"box2d_per_step", 1, kPileSteps},
      [&] {
        for (int i = 0; i < kPileSteps; ++i) raw->Step();
      },
      [&] { ours = std::make_unique<Scene>(true, 0); }, [&] { raw = std::make_unique<RawScene>(true); });
  ReportEvents(state, ours->events, ours->n);
}
BENCHMARK(BM_DynamicMoversAgainstBox2D)->Iterations(16)->Unit(benchmark::kMillisecond);

// Kinematic movers that a script moves over static triggers (Box2D makes no contacts there).
void BM_KinematicMoversAgainstBox2D(benchmark::State& state) {
  Scene ours(false, 0);
  RawScene raw(false);
  bench::RunPair(
      state, {"ours", 50}, [&] { ours.Step(); }, {"box2d", 50}, [&] { raw.Step(); });
  ReportEvents(state, ours.events, ours.n);
}
BENCHMARK(BM_KinematicMoversAgainstBox2D);

// The same 20 movers with 1,800 more resting shapes out of their way: the cost follows what
// moves, not what rests.
void BM_KinematicMovers2000Against200Shapes(benchmark::State& state) {
  Scene big(false, 1800), small(false, 0);
  bench::RunPair(
      state, {"shapes2000", 50}, [&] { big.Step(); }, {"shapes200", 50}, [&] { small.Step(); });
  ReportEvents(state, big.events - small.events, big.n);  // the same events on both: 0
}
BENCHMARK(BM_KinematicMovers2000Against200Shapes);

void BM_DynamicMovers2000Against200Shapes(benchmark::State& state) {
  std::unique_ptr<Scene> big, small;
  bench::RunPair(
      state, {"shapes2000_per_step", 1, kPileSteps},
      [&] {
        for (int i = 0; i < kPileSteps; ++i) big->Step();
      },
      {"shapes200_per_step", 1, kPileSteps},
      [&] {
        for (int i = 0; i < kPileSteps; ++i) small->Step();
      },
      [&] { big = std::make_unique<Scene>(true, 1800); },
      [&] { small = std::make_unique<Scene>(true, 0); });
  ReportEvents(state, big->events - small->events, big->n);
}
BENCHMARK(BM_DynamicMovers2000Against200Shapes)->Iterations(16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
