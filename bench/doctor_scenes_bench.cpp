// Frames of the germ and depth-mask scenes of the shipped game under load: the germ scene with
// 60 projectiles and 10 germs in flight, the cleaning scene with 10,000 stamps, and a cleaning
// tool's completion over those stamps. Each figure comes with the same frame of the scene as
// shipped, without the load, measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/registration.h"
#include "frame/scene_load_resets.h"
#include "patient_care/depth_mask/depth_mask_tools.h"
#include "patient_care/germs/germ_shooting.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/scene_loader.h"

namespace {

std::unique_ptr<mg::Engine> ShippedScene(int position) {
  mg::app::RegisterAllClasses();
  auto engine = std::make_unique<mg::Engine>();
  engine->GetTrace().SetEnabled(false);
  static auto data = mg::GameData::Read(std::string(MARIGOLD_SOURCE_DATA_DIR) + "/game.json");
  data->Install(*engine);
  frame::InstallSceneLoadResets(*engine);
  engine->LoadScene(position);
  engine->Step(1.0f / 60);
  return engine;
}

constexpr float kDt = 1.0f / 60;
constexpr int kGermFrames = 120;  // 2 s: the shots (3 s) and germs (15 s) all live through it

void GermScene(benchmark::State& state, bool loaded) {
  auto engine = ShippedScene(8);
  if (loaded) {
    auto germs = mg::LoadAllAssets(*engine, "Germs");
    for (int i = 0; i < 10; ++i)
      engine->CloneObject(germs[static_cast<size_t>(i)], {-7.0f + 1.5f * static_cast<float>(i), 3.5f, 0}, {});
    auto* gun = engine->FindObject("gun")->FindComponent<patient_care::GunMobility>();
    for (int i = 0; i < 60; ++i) {
      // Spread over the lower screen, drifting slowly sideways: overlaps with each other only.
      auto* shot = engine->CloneObject(gun->fire_object.Get(),
                                       {-8.0f + 0.27f * static_cast<float>(i), -2.0f + 0.05f * static_cast<float>(i % 20), 0}, {});
      shot->FindComponent<mg::Body2D>()->SetVelocity({0.5f, 0});
    }
  }
  engine->Step(kDt);
  for (auto _ : state) engine->Step(kDt);
}

void BM_GermSceneFrame(benchmark::State& state) { GermScene(state, false); }
void BM_GermSceneFrame60Shots10Germs(benchmark::State& state) { GermScene(state, true); }
BENCHMARK(BM_GermSceneFrame)->Iterations(kGermFrames)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GermSceneFrame60Shots10Germs)->Iterations(kGermFrames)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

constexpr int kStamps = 10000;

patient_care::Tool8* StampAll(mg::Engine& engine) {
  auto* cloth = engine.FindObject("cloth")->FindComponent<patient_care::Tool8>();
  // The stamp of the scene's brush (station 2), cloned as the brush does.
  const mg::SceneObject* stamp = nullptr;
  engine.ForEachLiveObject([&](mg::SceneObject* o) {
    if (auto* t = o->FindComponent<patient_care::Tool8>(); t && t->OriginalDepthMask) stamp = t->OriginalDepthMask.Get();
  });
  for (int i = 0; i < kStamps; ++i)
    engine.CloneObject(stamp, {-2.0f + 0.0004f * static_cast<float>(i), 0.5f, 0}, {})->SetTag("depthMaskTag");
  return cloth;
}

void DepthMaskFrame(benchmark::State& state, bool stamps) {
  auto engine = ShippedScene(10);
  if (stamps) StampAll(*engine);
  engine->Step(kDt);
  for (auto _ : state) engine->Step(kDt);
}
void BM_DepthMaskFrame(benchmark::State& state) { DepthMaskFrame(state, false); }
void BM_DepthMaskFrame10000Stamps(benchmark::State& state) { DepthMaskFrame(state, true); }
BENCHMARK(BM_DepthMaskFrame)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DepthMaskFrame10000Stamps)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The completion itself: the tag searches and a timed removal for every stamp.
void BM_DepthMaskCompletion10000Stamps(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = ShippedScene(10);
    patient_care::Tool8* cloth = StampAll(*engine);
    state.ResumeTiming();
    cloth->Complete_Process();
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DepthMaskCompletion10000Stamps)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The frames around 2 s later, in one of which the 10,000 stamps go.
void BM_DepthMaskRemovalFrame10000Stamps(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = ShippedScene(10);
    StampAll(*engine)->Complete_Process();
    engine->Run(1.9f, kDt);
    const size_t before = engine->FindAllByTag("depthMaskTag").size();
    state.ResumeTiming();
    for (int f = 0; f < 10; ++f) engine->Step(kDt);
    state.PauseTiming();
    if (before != kStamps || !engine->FindAllByTag("depthMaskTag").empty()) state.SkipWithError("the stamps did not go in the timed frames");
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DepthMaskRemovalFrame10000Stamps)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
