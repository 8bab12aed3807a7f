// What pictures cost to draw: the busiest shipped scenes (frying, the cooking hub, the germ scene
// with 60 shots and 10 germs) drawn with a picture on every sprite against the same scenes drawn
// as flat placeholder boxes, in turns in one process, by SDL's software renderer (offscreen).
// Sprites the data gives no picture get one here (a room-wide one a gradient; the others a
// rounded, outlined, shadowed box under a glyph, an ellipse, a polygon or a glyph, by turns), so the figure holds before and after the data has
// its own. Textures are made in the untimed first frames, as in play.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/registration.h"
#include "frame/scene_load_resets.h"
#include "pair.h"
#include "patient_care/germs/germ_shooting.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/render_list.h"
#include "platform/script.h"
#include "platform/scene_loader.h"
#include "window/window.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json MadeUpPicture(size_t i) {
  switch (i % 4) {
    case 0:
      return json::parse(R"({"layers": [
        {"shape": "rect", "top": "#f4e1c1", "bottom": "#d9b98a", "line": "#8a6a3a", "corner": 0.2, "shadow": true},
        {"glyph": "U+1F33C", "scale": 0.8}]})");
    case 1: return json::parse(R"({"shape": "ellipse", "top": "#ffffff", "bottom": "#a0c0ff", "line": "#203060"})");
    case 2:
      return json::parse(R"({"shape": "polygon", "points": [[-0.5, -0.4], [0.5, -0.4], [0, 0.5]], "top": "#c0392b", "shadow": true})");
    default: return json::parse(R"({"glyph": "U+1F34E"})");
  }
}

// The shipped data folder as texts, every sprite pictured (true) or none (false).
std::map<std::string, std::string> Data(bool pictured) {
  std::map<std::string, std::string> files;
  size_t n = 0;
  for (const auto& entry : fs::directory_iterator(MARIGOLD_SOURCE_DATA_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    json doc = json::parse(body);
    if (doc.is_object() && doc.contains("assets") && doc["assets"].is_array() &&
        !(doc["assets"].size() && doc["assets"][0].is_string())) {
      for (json& a : doc["assets"]) {
        if (!a.is_object() || a.value("kind", "") != "sprite") continue;
        if (!pictured) {
          a.erase("picture");
        } else if (!a.contains("picture") && !a.contains("image")) {
          // A room's background: a gradient; the rest by turns.
          const bool wide = a.contains("size") && a["size"].is_array() && a["size"][0].is_number() && a["size"][0].get<double>() >= 12;
          a["picture"] = wide ? json::parse(R"({"shape": "rect", "top": "#cfeefc", "bottom": "#f4f4f4"})") : MadeUpPicture(n++);
        }
      }
      body = doc.dump();
    }
    files[entry.path().filename().string()] = body;
  }
  return files;
}

struct Shown {
  std::unique_ptr<mg::Engine> engine;
  std::unique_ptr<mg::window::GameWindow> window;
};

Shown Open(bool pictured, int scene, float seconds, benchmark::State& state, bool software = true,
           int width = 1280, int height = 720) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  mg::app::RegisterAllClasses();
  Shown s;
  s.engine = std::make_unique<mg::Engine>();
  s.engine->GetTrace().SetEnabled(false);
  mg::GameData::FromTexts(Data(pictured))->Install(*s.engine);
  frame::InstallSceneLoadResets(*s.engine);
  s.engine->LoadScene(scene);
  s.engine->Run(seconds);
  if (scene == 8) {  // the germ scene's load: 10 germs, 60 shots
    auto germs = mg::LoadAllAssets(*s.engine, "Germs");
    for (int i = 0; i < 10; ++i)
      s.engine->CloneObject(germs[static_cast<size_t>(i)], {-7.0f + 1.5f * static_cast<float>(i), 3.5f, 0}, {});
    auto* gun = s.engine->FindObject("gun")->FindComponent<patient_care::GunMobility>();
    for (int i = 0; i < 60; ++i)
      s.engine->CloneObject(gun->fire_object.Get(),
                            {-8.0f + 0.27f * static_cast<float>(i), -2.0f + 0.05f * static_cast<float>(i % 20), 0}, {});
    s.engine->Step(1.0f / 60);
  }
  mg::window::WindowSettings ws;
  ws.width = width;
  ws.height = height;
  ws.dataDir = MARIGOLD_SOURCE_DATA_DIR;
  ws.software = software;
  ws.vsync = false;
  ws.audio = false;
  try {
    s.window = std::make_unique<mg::window::GameWindow>(ws, *s.engine);
  } catch (const mg::window::WindowError& e) {
    state.SkipWithError(e.what());
    return s;
  }
  for (int i = 0; i < 3; ++i) s.window->Draw();  // textures made here, untimed
  return s;
}

// One frame drawn and presented, with pictures against the same frame as flat boxes.
void DrawBoth(benchmark::State& state, Shown& pictures, Shown& boxes) {
  bench::RunPair(
      state, {"pictures"},
      [&] {
        pictures.window->Draw();
        pictures.window->Present();
      },
      {"boxes"},
      [&] {
        boxes.window->Draw();
        boxes.window->Present();
      });
}

void Scene(benchmark::State& state, int scene, float seconds) {
  Shown pictures = Open(true, scene, seconds, state);
  Shown boxes = Open(false, scene, seconds, state);
  if (!pictures.window || !boxes.window) return;
  state.counters["items"] = static_cast<double>(pictures.window->LastRenderList().Items().size());
  state.counters["textures"] = static_cast<double>(pictures.window->TextureCount());
  DrawBoth(state, pictures, boxes);
}

void BM_FryingPicturesOverBoxes(benchmark::State& state) { Scene(state, 24, 5); }
void BM_CookingHubPicturesOverBoxes(benchmark::State& state) { Scene(state, 13, 3); }
void BM_Germs60ShotsPicturesOverBoxes(benchmark::State& state) { Scene(state, 8, 1); }
BENCHMARK(BM_FryingPicturesOverBoxes)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CookingHubPicturesOverBoxes)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Germs60ShotsPicturesOverBoxes)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames a second of the default (accelerated) renderer on frying at 1920 x 1080, both ways.
void BM_FryingDefaultRenderer1920x1080(benchmark::State& state) {
  Shown pictures = Open(true, 24, 5, state, false, 1920, 1080);
  Shown boxes = Open(false, 24, 5, state, false, 1920, 1080);
  if (!pictures.window || !boxes.window) return;
  state.SetLabel(pictures.window->RendererName());
  DrawBoth(state, pictures, boxes);
  state.counters["pictures_fps"] = state.counters["pictures"] > 0 ? 1 / state.counters["pictures"] : 0;
  state.counters["boxes_fps"] = state.counters["boxes"] > 0 ? 1 / state.counters["boxes"] : 0;
}
BENCHMARK(BM_FryingDefaultRenderer1920x1080)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
