// The checked forms of a game's data, shared by the scene loader's units: reading (the files and
// their JSON), checking (structure, templates, instances, references) and installing (building
// into an engine). Every place carries its file and JSON pointer for messages.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene_loader.h"
#include "platform/scene_read.h"

namespace mg {
namespace loader {

// A place in a file: the file's name and a JSON pointer.
struct Loc {
  const std::string* file = nullptr;
  std::string ptr;
  Loc Key(std::string_view k) const { return {file, ptr + "/" + EscapeToken(k)}; }
  Loc At(size_t i) const { return {file, ptr + "/" + std::to_string(i)}; }
  std::string Place() const { return ptr.empty() ? "(top)" : ptr; }
  [[noreturn]] void Fail(const std::string& problem) const {
    throw LoadError(*file, Place(), problem);
  }
};

struct ObjectDef;
struct ComponentDef;

struct Value {
  FieldKind kind = FieldKind::Int;
  bool b = false;
  int i = 0;
  float f = 0;
  std::string s;
  Vec3 v;
  Color c;
  const ObjectDef* object = nullptr;
  const ComponentDef* component = nullptr;
  std::string asset;  // path; empty: none
  std::vector<Value> list;
};

struct FieldDef {
  const FieldInfo* info = nullptr;
  Value value;
};

enum Given : unsigned {
  kGivenName = 1,
  kGivenTag = 2,
  kGivenActive = 4,
  kGivenPosition = 8,
  kGivenRotation = 16,
  kGivenScale = 32,
  kGivenTint = 64,
};

struct Named {
  ObjectDef* object = nullptr;
  ComponentDef* component = nullptr;
  Loc loc;
};

// The ids and top objects that references of one tree see.
struct Scope {
  std::map<std::string, Named, std::less<>> ids;
  std::vector<ObjectDef*> roots;
  std::string what;  // "this scene", "template 'x'"
};

struct ComponentDef {
  const ClassInfo* cls = nullptr;
  std::string id;
  bool enabled = true;
  std::vector<FieldDef> fields;
  ObjectDef* owner = nullptr;
  const json* raw = nullptr;  // the written fields, until resolved
  Loc loc;
};

struct ObjectDef {
  std::string id;
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position;
  Vec3 rotation;
  Vec3 scale{1, 1, 1};
  Color tint;
  unsigned given = 0;
  std::string instanceOf;
  std::vector<std::unique_ptr<ComponentDef>> components;
  std::vector<std::unique_ptr<ObjectDef>> children;
  ObjectDef* parent = nullptr;
  Loc loc;
};

struct TemplateDef {
  std::string id;
  std::string assetPath;
  std::unique_ptr<ObjectDef> root;
  Scope scope;
  int state = 0;  // 0 read, 1 being expanded, 2 ready
  int height = 1;
  Loc loc;
};
using TemplateList = std::vector<std::unique_ptr<TemplateDef>>;

struct AssetDef {
  AssetKind kind = AssetKind::Sprite;
  std::string path;
  Loc loc;
  // sprite
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  std::vector<Vec2> outline;
  Color color;
  std::string image;
  // sprite set: (name, sprite path)
  std::vector<std::pair<std::string, std::string>> entries;
  std::vector<Loc> entryLocs;
  // frame clip
  std::vector<int> frames;
  float fps = 12;
  bool clipLoop = true;
  // sound clip
  float length = 1;
  bool soundLoop = false;
  std::string file;
};

struct SceneContent {
  TemplateList templates;
  std::vector<std::unique_ptr<ObjectDef>> roots;
  Scope scope;
};

struct SceneEntry {
  std::string name;
  std::string file;
  std::shared_ptr<SceneContent> content;
};

}  // namespace loader

struct GameContent {
  std::filesystem::path folder;       // the data folder; empty for texts in memory
  std::deque<std::string> fileNames;  // stable storage for Loc; every file read
  std::map<std::string, std::string> settings;
  std::vector<loader::AssetDef> assets;  // in install order
  std::unordered_map<std::string, size_t> assetIndex;
  loader::TemplateList templates;
  std::vector<loader::SceneEntry> scenes;
  const std::string* NameOf(const std::string& file) {
    for (auto& f : fileNames)
      if (f == file) return &f;
    fileNames.push_back(file);
    return &fileNames.back();
  }
};

namespace loader {

// Reads the game file (its text from readGame, named gameFile) and everything it names through
// source, and checks all of it. Throws LoadError.
std::unique_ptr<GameContent> ReadGame(
    const Source& source, const std::string& gameFile, const std::filesystem::path& folder,
    const std::function<std::optional<std::string>(std::string&)>& readGame);

}  // namespace loader
}  // namespace mg
