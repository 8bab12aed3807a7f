// What a frame costs to show: the render list of a 500-drawable scene (against the same corner
// and colour work over a plain array), and the shipped check-up scene drawn by SDL's software
// renderer and, where there is one, an accelerated renderer (offscreen, no vsync).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/registration.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/render_list.h"
#include "platform/scene_loader.h"
#include "window/window.h"

namespace {

// Keep this a multiple of ten: BuildScene makes kDrawables / 10 groups of ten, while the bare peer
// uses the number as it stands. With 505 the scene would hold 500 drawables and the peer 505.
constexpr int kDrawables = 500;

void BuildScene(mg::Engine& e, const mg::Sprite* sprite) {
  e.LoadSceneFrom([&](mg::Engine& en) {
    for (int p = 0; p < kDrawables / 10; ++p) {
      mg::SceneObject* parent = en.CreateObject("group");
      // Groups stand on a grid ten wide: p = 37 lands at x = 7 - 5 = 2, y = 3 - 2 = 1, turned by
      // 259 degrees.
      parent->SetLocalPosition({static_cast<float>(p % 10) - 5, static_cast<float>(p / 10) - 2, 0});
      parent->SetLocalAngles({0, 0, static_cast<float>(p * 7)});
      for (int c = 0; c < 10; ++c) {
        mg::SceneObject* o = en.CreateObject("item", c == 0 ? parent : nullptr);
        // Item 0 is created under the parent, the other nine at the top and then moved.
        // Reparenting comes before the local position and scale are set, so those values are
        // relative to the group.
        if (c > 0) o->Reparent(parent);
        o->SetLocalPosition({0.1f * static_cast<float>(c), 0, 0});
        o->SetLocalScale({1.1f, 0.9f, 1});
        auto* img = en.AttachComponent<mg::SpriteImage>(o);
        img->sprite = sprite;
        // Orders 0 to 6 alternate within each group, so the sort has real work. Item 3 of group 1
        // gets 13 % 7 = 6, the same as entry 13 of the bare peer.
        img->drawOrder = (p * 10 + c) % 7;
      }
    }
  });
}

void BM_RenderList500Drawables(benchmark::State& state) {
  mg::Engine e;
  e.GetTrace().SetEnabled(false);
  auto* sprite = e.Assets().Add<mg::Sprite>("bench/box");
  BuildScene(e, sprite);
  // One list serves all iterations, so whatever storage it keeps between builds is reused.
  mg::RenderList list;
  for (auto _ : state) {
    list.Build(e);
    benchmark::DoNotOptimize(list.Items().data());
  }
  state.counters["items"] = static_cast<double>(list.Items().size());
}
BENCHMARK(BM_RenderList500Drawables)->Unit(benchmark::kMicrosecond);

// The peer: 500 ready-made world transforms in an array, four corners and a colour each, then
// the same stable sort by draw order.
void BM_Bare500Corners(benchmark::State& state) {
  struct Item {
    mg::Vec3 corners[4];
    mg::Color color;
    int order;
  };
  struct Placed {
    // m holds the images of the three axes and t the translation. The corners have z = 0, so m[2]
    // is not needed below.
    mg::Vec3 m[3], t;
    mg::Color tint;
    int order;
  };
  std::vector<Placed> placed(kDrawables);
  for (int i = 0; i < kDrawables; ++i)
    placed[static_cast<size_t>(i)] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {static_cast<float>(i), 0, 0}, {}, i % 7};
  std::vector<Item> items;
  items.reserve(kDrawables);
  for (auto _ : state) {
    // Clearing keeps the reserved capacity, so refilling the 500 items does not allocate.
    items.clear();
    for (const Placed& p : placed) {
      Item& it = items.emplace_back();
      const mg::Vec3 local[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
      // With the unit axes used here, entry 3 has t = (3, 0, 0) and its first corner comes out at
      // (2.5, -0.5, 0).
      for (int k = 0; k < 4; ++k) it.corners[k] = p.m[0] * local[k].x + p.m[1] * local[k].y + p.t;
      it.color = p.tint * mg::Color{0.9f, 0.8f, 0.7f, 1};
      it.order = p.order;
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_Bare500Corners)->Unit(benchmark::kMicrosecond);

// The check-up scene settled after its intro, drawn and shown once per iteration.
void DrawCheckup(benchmark::State& state, bool software) {
  // The final 0 keeps a value already set in the environment, so a caller can choose another
  // driver. Both variables must be in place before the window starts SDL.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  mg::app::RegisterAllClasses();
  mg::Engine e;
  e.GetTrace().SetEnabled(false);
  auto data = mg::GameData::Read(std::string(MARIGOLD_SOURCE_DATA_DIR) + "/game.json");
  data->Install(e);
  e.LoadScene(1);
  // The engine is not stepped after this, so each timed iteration draws the same state.
  e.Run(5.0f);
  mg::window::WindowSettings ws;
  ws.width = 1280;
  ws.height = 720;
  ws.dataDir = MARIGOLD_SOURCE_DATA_DIR;
  ws.software = software;
  ws.vsync = false;
  ws.audio = false;
  // Declared after the engine, so it is destroyed before it.
  std::unique_ptr<mg::window::GameWindow> win;
  try {
    win = std::make_unique<mg::window::GameWindow>(ws, e);
  } catch (const mg::window::WindowError& err) {
    state.SkipWithError(err.what());
    return;
  }
  // Asking for acceleration can still yield the software renderer; its times would then be
  // reported under the accelerated name.
  if (!software && win->RendererName() == "software") {
    state.SkipWithError("no accelerated renderer here");
    return;
  }
  state.SetLabel(win->RendererName());
  for (auto _ : state) {
    win->Draw();
    win->Present();
  }
  // The count is divided by elapsed time, which is wall time because of UseRealTime: 120
  // iterations in 2 s show as 60.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_DrawCheckupSoftware(benchmark::State& state) { DrawCheckup(state, true); }
void BM_DrawCheckupAccelerated(benchmark::State& state) { DrawCheckup(state, false); }
BENCHMARK(BM_DrawCheckupSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawCheckupAccelerated)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
