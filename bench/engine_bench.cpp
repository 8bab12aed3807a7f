// Frame-loop, message and removal costs of the engine layer, each against the same work written
// bare (or against itself at another size) in the same run; the "ratio" counter is the figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bench/pair.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/script.h"
#include "platform/shapes.h"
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

// ---- SendByName to an object with five scripts, one of which has the method ----

// The bare side: method names interned to numbers once, a table of (number, function) per
// class, and five scripts that each know their class.
struct BareClass {
  std::unordered_map<uint32_t, void (*)(void*)> methods;
};
struct BareScript {
  const BareClass* cls;
  void* self;
};
struct BareReceiver {
  int n = 0;
};

void BM_SendByNameFiveScripts(benchmark::State& state) {
  mg::Engine e;
  e.GetTrace().SetEnabled(false);
  auto* o = e.CreateObject("target");
  for (int i = 0; i < 4; ++i) e.AttachComponent<Idle>(o);
  auto* r = e.AttachComponent<Receiver>(o);

  std::unordered_map<std::string_view, uint32_t> interned{{"OnFrame", 1}, {"Hit", 2}, {"Other", 3}};
  BareClass idleClass;  // no methods by name
  BareClass receiverClass{{{interned.at("Hit"), [](void* p) { ++static_cast<BareReceiver*>(p)->n; }}}};
  BareReceiver bareReceiver;
  std::vector<BareScript> bare(4, BareScript{&idleClass, nullptr});
  bare.push_back({&receiverClass, &bareReceiver});
  const uint32_t hit = interned.at("Hit");
  auto bareSend = [&] {
    bool found = false;
    for (const BareScript& s : bare) {
      auto it = s.cls->methods.find(hit);
      if (it == s.cls->methods.end()) continue;
      found = true;
      it->second(s.self);
    }
    benchmark::DoNotOptimize(found);
  };
  bench::RunPair(
      state, {"ours", 10000}, [&] { e.SendByName(o, "Hit"); }, {"bare", 10000}, bareSend);
  benchmark::DoNotOptimize(r->n);
  benchmark::DoNotOptimize(bareReceiver.n);
}
BENCHMARK(BM_SendByNameFiveScripts);

// ---- one frame of 500 objects, 100 with a script that runs, 50 of them tweened ----

constexpr float kFrame = 1.0f / 60;

// The bare side: 500 plain transforms visited once a frame, the scripted ones counted, the
// tweened ones moved along their ping-pong.
struct BareThing {
  mg::Vec3 position, angles, scale{1, 1, 1};
  bool active = true;
  bool scripted = false;
  float t = 0;
};
struct BareTween {
  BareThing* thing;
  mg::Vec3 from, to;
  float elapsed = 0, duration = 1e6f;
};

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
  e.Step(kFrame);

  std::vector<BareThing> things(500);
  for (size_t i = 0; i < things.size(); ++i) things[i].scripted = i % 5 == 0;
  std::vector<BareTween> tweens;
  for (size_t i = 0; i < 50; ++i) tweens.push_back({&things[i], {}, {1, 1, 0}});
  auto bareFrame = [&] {
    for (BareThing& t : things)
      if (t.active && t.scripted) t.t += 1;
    for (BareTween& tw : tweens) {
      tw.elapsed += kFrame;
      float u = std::fmod(tw.elapsed / tw.duration, 2.0f);
      if (u > 1) u = 2 - u;
      tw.thing->position = tw.from + (tw.to - tw.from) * u;
    }
    benchmark::ClobberMemory();
  };
  bench::RunPair(
      state, {"ours", 600}, [&] { e.Step(kFrame); }, {"bare", 600}, bareFrame);
}
BENCHMARK(BM_Frame500Objects50Tweens);

// ---- idle objects: drawn, some with scripts switched off, some switched off themselves, some
// touchable; nothing runs and nothing moves. 5,000 of them against 500 ----

struct IdleScene {
  explicit IdleScene(int count) {
    e.GetTrace().SetEnabled(false);
    for (int i = 0; i < count; ++i) {
      auto* o = e.CreateObject("o" + std::to_string(i));
      o->SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
      e.AttachComponent<mg::SpriteImage>(o);
      if (i % 5 == 0) e.SetComponentEnabled(e.AttachComponent<Idle>(o), false);
      if (i % 10 == 1) {
        e.AttachComponent<Idle>(o);
        e.SetObjectActive(o, false);
      }
      if (i % 10 == 2) e.AttachComponent<mg::BoxShape2D>(o)->size = {1, 1};
    }
    for (int i = 0; i < 10; ++i) e.Step(kFrame);
  }
  mg::Engine e;
};

void BM_IdleObjects5000Against500(benchmark::State& state) {
  IdleScene big(5000), small(500);
  bench::RunPair(
      state, {"idle5000", 600}, [&] { big.e.Step(kFrame); }, {"idle500", 600},
      [&] { small.e.Step(kFrame); });
}
BENCHMARK(BM_IdleObjects5000Against500);

// ---- removing many objects in one frame ----

// 10,000 drawn objects, each with a child, all removed in one frame; the bare side takes the
// same number of owned records out of one list in one pass.
struct BareRecord {
  std::string name;
  std::shared_ptr<int> part;
  std::vector<std::shared_ptr<BareRecord>> children;
  bool removed = false;
};

void BM_RemoveObjectsInOneFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::unique_ptr<mg::Engine> e;
  std::vector<mg::SceneObject*> objs;
  auto prepareOurs = [&] {
    e = std::make_unique<mg::Engine>();
    e->GetTrace().SetEnabled(false);
    e->CreateObject("stays first");
    objs.clear();
    for (int i = 0; i < count; ++i) {
      auto* o = e->CreateObject("o" + std::to_string(i));
      e->AttachComponent<mg::SpriteImage>(o);
      e->CreateObject("child", o);
      objs.push_back(o);
    }
    e->CreateObject("stays last");
    for (auto* o : objs) e->DestroyObject(o);
  };
  std::vector<std::shared_ptr<BareRecord>> list;
  auto prepareBare = [&] {
    list.clear();
    for (int i = 0; i < count; ++i) {
      auto r = std::make_shared<BareRecord>();
      r->name = "o" + std::to_string(i);
      r->part = std::make_shared<int>(i);
      r->children.push_back(std::make_shared<BareRecord>());
      r->removed = true;
      list.push_back(std::move(r));
    }
  };
  auto bareRemove = [&] {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return r->removed; }),
               list.end());
  };
  bench::RunPair(
      state, {"ours_per_object", 1, static_cast<double>(count)}, [&] { e->Step(kFrame); },
      {"bare_per_object", 1, static_cast<double>(count)}, bareRemove, prepareOurs, prepareBare);
}
BENCHMARK(BM_RemoveObjectsInOneFrame)->Arg(1000)->Arg(10000)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
