// The name-matched drags find their zone by name in every drag frame. One drag frame of a
// spoon in the shipped mixing scene (its handler alone, and the whole engine frame), against
// the same work written bare with the zone's drawing held and against a frame with nothing held.
#include <benchmark/benchmark.h>

#include <string>

#include "app/registration.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/scene_loader.h"
#include "platform/trace.h"
#include "stations/drags/name_matched.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The shipped mixing scene, its first frame run, and the spoon held with the pointer placed so
// that every one of the four zone comparisons runs and the last one fails: inside the zone's x
// range, above its top.
struct HeldSpoon {
  mg::Engine engine;
  mg::SceneObject* spoon = nullptr;
  stations::Drag11* drag = nullptr;
  mg::Vec3 above;  // a world point over the zone
  mg::Vec3 beside;

  HeldSpoon() {
    mg::app::RegisterAllClasses();
    engine.GetTrace().SetEnabled(false);
    mg::GameData::Read(std::string(MARIGOLD_SOURCE_DATA_DIR) + "/game.json")->Install(engine);
    engine.LoadScene(26);
    engine.Step(kDt);
    spoon = engine.FindObject("spoon");
    drag = spoon->FindComponent<stations::Drag11>();
    const mg::Bounds zone = engine.FindObject("pos")->FindComponent<mg::Drawable>()->WorldBounds();
    above = {(zone.min.x + zone.max.x) / 2, zone.max.y + 0.5f, 0};
    beside = {above.x + 0.25f, above.y, 0};
    engine.GetInput().PointerDown(Screen(spoon->WorldPosition()));
    engine.Step(kDt);
  }
  mg::Vec2 Screen(mg::Vec3 world) const {
    const mg::Vec3 s = engine.MainCamera()->WorldToScreen(world);
    return {s.x, s.y};
  }
  // Moves the pointer between two points over the zone, one per frame.
  void Move(int i) { engine.GetInput().PointerMove(Screen(i % 2 ? above : beside)); }
};

void BM_Drag11DragFrameHandler(benchmark::State& state) {
  HeldSpoon held;
  held.Move(0);
  held.engine.Step(kDt);
  for (auto _ : state) {
    held.drag->OnPressDrag();
    benchmark::DoNotOptimize(held.spoon->WorldPosition());
  }
  if (!held.spoon->FindComponent<stations::Drag11>()) state.SkipWithError("the spoon dropped");
}
BENCHMARK(BM_Drag11DragFrameHandler);

// The same frame's work with the zone's drawing held instead of found: follow the pointer, the
// four strict comparisons, the name test.
void BM_Drag11DragFrameBare(benchmark::State& state) {
  HeldSpoon held;
  held.Move(0);
  held.engine.Step(kDt);
  const mg::Drawable* zone = held.engine.FindObject("pos")->FindComponent<mg::Drawable>();
  const mg::Vec3 offset = held.drag->Offset();
  int drops = 0;
  for (auto _ : state) {
    const mg::Vec3 pointer = held.engine.GetInput().PointerPosition();
    const mg::Vec3 p = mg::ScreenToWorld(held.engine.MainCamera(), {pointer.x, pointer.y, 0}) + offset;
    held.spoon->SetWorldPosition(p);
    if (held.spoon->Name() == "spoon" && zone->WorldBounds().min.x < p.x && p.x < zone->WorldBounds().max.x &&
        zone->WorldBounds().min.y < p.y && p.y < zone->WorldBounds().max.y)
      ++drops;
    benchmark::DoNotOptimize(drops);
  }
}
BENCHMARK(BM_Drag11DragFrameBare);

// Whole engine frames of the mixing scene with the spoon held and moving.
void BM_MixingFrameDragging(benchmark::State& state) {
  HeldSpoon held;
  int i = 0;
  for (auto _ : state) {
    held.Move(i++);
    held.engine.Step(kDt);
  }
  if (!held.spoon->FindComponent<stations::Drag11>()) state.SkipWithError("the spoon dropped");
}
BENCHMARK(BM_MixingFrameDragging);

// The same frames with the pointer up: nothing is dragged.
void BM_MixingFrameIdle(benchmark::State& state) {
  HeldSpoon held;
  held.engine.GetInput().PointerUp();
  held.engine.Step(kDt);
  for (auto _ : state) held.engine.Step(kDt);
}
BENCHMARK(BM_MixingFrameIdle);

}  // namespace

BENCHMARK_MAIN();
