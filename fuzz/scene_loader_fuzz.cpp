// Fuzzes the scene data reader and builder. The first byte picks the file the rest replaces in
// a small game: 'g' the game file, 'a' the asset manifest, 't' the template file, anything
// else the scene file. Data errors are expected (LoadError); anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/scene_loader.h"
#include "platform/scene_read.h"
#include "platform/script.h"

namespace {

// A script with a field of every kind, so references and lists get exercised.
class FuzzProbe : public mg::ObjectScript {
  MG_CLASS(FuzzProbe, mg::ObjectScript)
 public:
  bool flag = false;
  int number = 0;
  float amount = 0;
  std::string text;
  mg::Vec2 v2;
  mg::Vec3 v3;
  mg::Color color;
  mg::Ref<mg::SceneObject> object;
  mg::Ref<mg::SpriteImage> image;
  const mg::Sprite* sprite = nullptr;
  const mg::SoundClip* sound = nullptr;
  std::vector<mg::Ref<mg::SceneObject>> objects;
  std::vector<int> numbers;
  std::vector<const mg::FrameClip*> clips;
  static void Describe(mg::ClassBuilder<FuzzProbe>& c) {
    c.Field("flag", &FuzzProbe::flag)
        .Field("number", &FuzzProbe::number)
        .Field("amount", &FuzzProbe::amount)
        .Field("text", &FuzzProbe::text)
        .Field("v2", &FuzzProbe::v2)
        .Field("v3", &FuzzProbe::v3)
        .Field("color", &FuzzProbe::color)
        .Field("object", &FuzzProbe::object)
        .Field("image", &FuzzProbe::image)
        .Field("sprite", &FuzzProbe::sprite)
        .Field("sound", &FuzzProbe::sound)
        .Field("objects", &FuzzProbe::objects)
        .Field("numbers", &FuzzProbe::numbers)
        .Field("clips", &FuzzProbe::clips);
  }
};

std::map<std::string, std::string> BaseGame() {
  std::map<std::string, std::string> f;
  f["game.json"] =
      R"({"settings": {"a": "b"}, "assets": ["assets.json"], "templates": ["templates.json"],
    "scenes": [{"name": "one", "file": "one.json"}, {"name": "two", "file": "one.json"}]})";
  f["assets.json"] = R"({"assets": [
    {"kind": "sprite", "path": "s/a", "size": [1, 2]},
    {"kind": "sprite", "path": "s/b", "outline": [[0, 1], [1, 0], [0, 0]]},
    {"kind": "sprite_set", "path": "set", "sprites": [{"name": "a", "sprite": "s/a"}]},
    {"kind": "frame_clip", "path": "clip", "frames": [0]},
    {"kind": "sound", "path": "snd", "length": 0.1}]})";
  f["templates.json"] = R"({"templates": [
    {"id": "g", "asset_path": "Germs/1", "name": "g", "components": [{"type": "SpriteImage", "fields": {"sprite": "s/a"}},
      {"type": "PolygonShape2D"}, {"type": "Body2D"}], "children": [{"name": "c"}]},
    {"id": "h", "name": "h", "children": [{"instance": "g"}]}]})";
  f["one.json"] = R"({"objects": [{"name": "cam", "position": [0, 0, -10],
    "components": [{"type": "SceneCamera", "fields": {"main": true}}]}, {"instance": "h"}]})";
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = [] {
    mg::RegisterPlatformClasses();
    mg::ClassInfoOf<FuzzProbe>();
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // What the quick JSON reader accepts, the library reads too, to the same values.
  if (auto quick = mg::loader::JsonDocument::ParseQuick(text)) {
    nlohmann::json lib = nlohmann::json::parse(text, nullptr, false);
    if (lib.is_discarded() || lib.dump() != quick->ToLibrary().dump()) std::abort();
  }
  auto files = BaseGame();
  switch (data[0]) {
    case 'g':
      files["game.json"] = text;
      break;
    case 'a':
      files["assets.json"] = text;
      break;
    case 't':
      files["templates.json"] = text;
      break;
    default:
      files["one.json"] = text;
      break;
  }
  std::shared_ptr<mg::GameData> game;
  try {
    game = mg::GameData::FromTexts(files);
  } catch (const mg::LoadError&) {
    return 0;
  }
  mg::Engine engine;
  game->Install(engine);
  engine.LoadScene(0);
  engine.Step(1 / 60.f);
  engine.SwitchScene(engine.SceneCount() - 1);
  engine.Step(1 / 60.f);
  return 0;
}
