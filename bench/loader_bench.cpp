// Scene data speed: reading and building a 500-object scene, start-up to the first frame, each
// shipped doctor and step-framework scene file read, built and run for its first frame, and long
// lists (10,000 to 400,000 objects), whose time per object must not grow with the list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/registration.h"
#include "bench/pair.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"
#include "platform/script.h"

namespace {

// 100 groups of five: a parent with a drawing and a shape, three drawn children (one with a
// sound, one referring to its sibling) and one instance of a template with a child.
std::map<std::string, std::string> Game500() {
  std::map<std::string, std::string> f;
  f["game.json"] = R"({"assets": ["assets.json"], "templates": ["templates.json"],
    "scenes": [{"name": "big", "file": "big.json"}]})";
  f["assets.json"] = R"({"assets": [
    {"kind": "sprite", "path": "s/a", "size": [1, 1]}, {"kind": "sprite", "path": "s/b", "size": [2, 1],
     "outline": [[0, 0], [1, 0], [1, 1], [0, 1]]}, {"kind": "sound", "path": "snd", "length": 0.5}]})";
  f["templates.json"] = R"({"templates": [{"id": "germ", "asset_path": "Germs/1", "name": "germ",
    "components": [{"type": "SpriteImage", "fields": {"sprite": "s/b", "drawOrder": 3}},
                   {"type": "PolygonShape2D", "fields": {"isTrigger": true}}],
    "children": [{"name": "glow", "components": [{"type": "ParticleEmitter", "fields": {"duration": 0.5}}]}]}]})";
  std::string s = R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10],
    "components": [{"type": "SceneCamera", "fields": {"main": true}}]})";
  for (int g = 0; g < 100; ++g) {
    std::string n = std::to_string(g);
    s +=
        R"(, {"id": "p)" + n + R"(", "name": "group)" + n + R"(", "position": [)" +
        std::to_string(g % 10) + ", " + std::to_string(g / 10) + R"(, 0], "tag": "Rects",
      "components": [{"type": "SpriteImage", "fields": {"sprite": "s/a", "color": [1, 0.5, 0.5, 1], "drawOrder": 1}},
                     {"type": "BoxShape2D", "fields": {"size": [1, 1]}}],
      "children": [
        {"name": "a", "position": [0.1, 0, 0], "components": [{"type": "SpriteImage", "fields": {"sprite": "s/b"}}]},
        {"name": "b", "rotation": [0, 0, 45], "components": [{"type": "SpriteImage", "fields": {"sprite": "s/a"}},
          {"type": "SoundPlayer", "fields": {"clip": "snd", "PlayOnStart": false}}]},
        {"id": "c)" +
        n +
        R"(", "name": "c", "active": false, "components": [{"type": "BitmapText", "fields": {"text": "0"}},
          {"type": "SpringLink2D", "fields": {"connectedBody": null}}]}]},
      {"name": "g)" +
        n + R"(", "instance": "germ", "position": [)" + n + R"(, 1, 0]})";
  }
  f["big.json"] = s + "]}";
  return f;
}

void BM_ReadScene500(benchmark::State& state) {
  mg::app::RegisterAllClasses();
  auto files = Game500();
  for (auto _ : state) benchmark::DoNotOptimize(mg::GameData::FromTexts(files));
  state.SetLabel(std::to_string(files["big.json"].size() / 1024) + " KiB scene file");
}
BENCHMARK(BM_ReadScene500)->Unit(benchmark::kMillisecond);

void BM_BuildScene500(benchmark::State& state) {
  mg::app::RegisterAllClasses();
  auto data = mg::GameData::FromTexts(Game500());
  mg::Engine engine;
  engine.GetTrace().SetEnabled(false);
  data->Install(engine);
  for (auto _ : state) engine.LoadScene(0);  // unloads the previous copy first
}
BENCHMARK(BM_BuildScene500)->Unit(benchmark::kMillisecond);

void BM_ReadAndBuildScene500(benchmark::State& state) {
  mg::app::RegisterAllClasses();
  auto files = Game500();
  for (auto _ : state) {
    auto engine = std::make_unique<mg::Engine>();
    auto data = mg::GameData::FromTexts(files);
    data->Install(*engine);
    engine->LoadScene(0);
    benchmark::DoNotOptimize(engine->RootObjects().size());
  }
}
BENCHMARK(BM_ReadAndBuildScene500)->Unit(benchmark::kMillisecond);

// The same files against a plain parse of each: read and checked, then read, checked and built.
void ParseAll(const std::map<std::string, std::string>& files) {
  for (const auto& [name, text] : files) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}

// Read, checked, installed into a fresh engine and the first scene built.
void ReadAndBuild(const std::map<std::string, std::string>& files) {
  mg::Engine engine;
  engine.GetTrace().SetEnabled(false);
  auto data = mg::GameData::FromTexts(files);
  data->Install(engine);
  engine.LoadScene(0);
  benchmark::DoNotOptimize(engine.RootObjects().size());
}

void BM_ReadScene500AgainstPlainParse(benchmark::State& state) {
  mg::app::RegisterAllClasses();
  auto files = Game500();
  bench::RunPair(
      state, {"read", 5}, [&] { benchmark::DoNotOptimize(mg::GameData::FromTexts(files)); },
      {"parse", 5}, [&] { ParseAll(files); });
}
BENCHMARK(BM_ReadScene500AgainstPlainParse);

void BM_ReadAndBuildScene500AgainstPlainParse(benchmark::State& state) {
  mg::app::RegisterAllClasses();
  auto files = Game500();
  bench::RunPair(
      state, {"read_build", 5},
      [&] { ReadAndBuild(files); },
      {"parse", 5}, [&] { ParseAll(files); });
}
BENCHMARK(BM_ReadAndBuildScene500AgainstPlainParse);

// The shipped data, next to this file in the source tree.
std::filesystem::path ShippedGame() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "scenes" / "game.json";
}

// What marigold does before its first frame is done, on the shipped data.
void BM_StartupToFirstFrame(benchmark::State& state) {
  mg::app::RegisterAllClasses();
  for (auto _ : state) {
    mg::Engine engine;
    auto data = mg::GameData::Read(ShippedGame());
    data->Install(engine);
    engine.LoadScene(0);
    engine.Step(1 / 60.f);
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

// One shipped scene file with its asset manifests and template files: read, checked and built,
// then its first frame.
void LoadShippedSceneWith(benchmark::State& state, const char* scene, std::vector<std::string> assets,
                          std::vector<std::string> templates) {
  mg::app::RegisterAllClasses();
  const std::filesystem::path dir = ShippedGame().parent_path();
  auto text = [&dir](const std::string& name) {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  auto list = [](const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
    return "[" + out + "]";
  };
  std::map<std::string, std::string> files{
      {"game.json", R"({"assets": )" + list(assets) + R"(, "templates": )" + list(templates) +
                        R"(, "scenes": [{"name": "s", "file": ")" + scene + R"("}]})"},
      {scene, text(scene)}};
  for (const std::string& n : assets) files[n] = text(n);
  for (const std::string& n : templates) files[n] = text(n);
  for (auto _ : state) {
    mg::Engine engine;
    engine.GetTrace().SetEnabled(false);
    mg::GameData::FromTexts(files)->Install(engine);
    engine.LoadScene(0);
    engine.Step(1 / 60.f);
  }
  state.SetLabel(std::to_string(files[scene].size() / 1024) + " KiB scene file");
}
void LoadShippedScene(benchmark::State& state, const char* scene, const char* assets) {
  LoadShippedSceneWith(state, scene, {assets}, {});
}
BENCHMARK_CAPTURE(LoadShippedScene, surgery, "surgery.json", "surgery_assets.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShippedScene, stitching, "stitching.json", "stitching_assets.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShippedScene, scissors, "scissors.json", "scissors_assets.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShippedScene, cleaning5, "cleaning5.json", "cleaning_assets.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShippedScene, cleaning2, "cleaning2.json", "cleaning_assets.json")->Unit(benchmark::kMillisecond);
// The step-framework scenes stand on the cooking manifest and templates as well.
BENCHMARK_CAPTURE(LoadShippedSceneWith, step_cooking, "step_cooking.json",
                  {"cooking_assets.json", "step_cooking_assets.json"}, {"cooking_templates.json"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShippedSceneWith, process_panels, "process_panels.json",
                  {"cooking_assets.json", "step_cooking_assets.json"}, {"cooking_templates.json"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShippedSceneWith, cutting, "cutting.json",
                  {"cooking_assets.json", "step_cooking_assets.json"}, {"cooking_templates.json"})
    ->Unit(benchmark::kMillisecond);
// So do the later fixed cooking scenes; the four-colour scene draws on the colour cups' paints.
BENCHMARK_CAPTURE(LoadShippedSceneWith, cream_salt, "cream_salt.json",
                  {"cooking_assets.json", "cream_salt_assets.json"}, {"cooking_templates.json"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShippedSceneWith, colour_cups_a, "colour_cups_a.json",
                  {"cooking_assets.json", "colour_cups_assets.json"}, {"cooking_templates.json"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShippedSceneWith, four_colours, "four_colours.json",
                  {"cooking_assets.json", "colour_cups_assets.json", "four_colours_assets.json"},
                  {"cooking_templates.json"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShippedSceneWith, dial_cooking, "dial_cooking.json",
                  {"cooking_assets.json", "dial_cooking_assets.json"}, {"cooking_templates.json"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShippedSceneWith, frying, "frying.json",
                  {"cooking_assets.json", "frying_assets.json"}, {"cooking_templates.json"})
    ->Unit(benchmark::kMillisecond);

// ---- long lists: time per object, against a plain parse of the same text ----

void PerObject(benchmark::State& state, int64_t objects) {
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(objects),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// n sprites in one asset manifest: a list of n small objects.
std::map<std::string, std::string> GameWithSprites(int n) {
  std::map<std::string, std::string> f;
  f["game.json"] = R"({"assets": ["list.json"], "scenes": [{"name": "s", "file": "s.json"}]})";
  f["s.json"] = R"({"objects": []})";
  std::string m = R"({"assets": [)";
  for (int i = 0; i < n; ++i)
    m += std::string(i ? "," : "") + R"({"kind":"sprite","path":"l/)" + std::to_string(i) + R"("})";
  f["list.json"] = m + "]}";
  return f;
}

void BM_ReadSpriteList(benchmark::State& state) {
  mg::app::RegisterAllClasses();
  auto files = GameWithSprites(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(mg::GameData::FromTexts(files));
  PerObject(state, state.range(0));
  state.SetLabel(std::to_string(files["list.json"].size() >> 10) + " KiB");
}
BENCHMARK(BM_ReadSpriteList)->Arg(10000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_PlainParseSpriteList(benchmark::State& state) {
  auto files = GameWithSprites(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(files["list.json"]));
  PerObject(state, state.range(0));
}
BENCHMARK(BM_PlainParseSpriteList)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond);

// One sprite set of n entries.
void BM_ReadSpriteSet(benchmark::State& state) {
  mg::app::RegisterAllClasses();
  auto files = GameWithSprites(1);
  std::string set =
      R"({"assets": [{"kind":"sprite","path":"one"},{"kind":"sprite_set","path":"set","sprites":[)";
  for (int64_t i = 0; i < state.range(0); ++i)
    set += std::string(i ? "," : "") + R"({"name":"n)" + std::to_string(i) + R"(","sprite":"one"})";
  files["list.json"] = set + "]}]}";
  for (auto _ : state) benchmark::DoNotOptimize(mg::GameData::FromTexts(files));
  PerObject(state, state.range(0));
}
BENCHMARK(BM_ReadSpriteSet)->Arg(10000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

// Refers to another object of the scene.
class BenchLink : public mg::ObjectScript {
  MG_CLASS(BenchLink, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> target;
  static void Describe(mg::ClassBuilder<BenchLink>& c) { c.Field("target", &BenchLink::target); }
};

// n top objects (the most a scene file may hold is 100,000), each pointing at another by path;
// read, installed and built.
void BM_ReadAndBuildLinkedObjects(benchmark::State& state) {
  mg::app::RegisterAllClasses();
  mg::ClassInfoOf<BenchLink>();
  const int64_t n = state.range(0);
  std::map<std::string, std::string> files;
  files["game.json"] = R"({"scenes": [{"name": "s", "file": "s.json"}]})";
  std::string s = R"({"objects": [)";
  for (int64_t i = 0; i < n; ++i)
    s += std::string(i ? "," : "") + R"({"name":"o)" + std::to_string(i) +
         R"(","components":[{"type":"BenchLink","fields":{"target":{"path":"o)" +
         std::to_string((i * 7919) % n) + R"("}}}]})";
  files["s.json"] = s + "]}";
  for (auto _ : state) ReadAndBuild(files);
  PerObject(state, n);
}
BENCHMARK(BM_ReadAndBuildLinkedObjects)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
