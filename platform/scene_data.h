// The checked forms of a game's data, shared by the scene loader's units: reading (the files and
// their JSON), checking (structure, templates, instances, references) and installing (building
// into an engine). Every checked form keeps its place in its file for messages.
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

// A place kept in a checked form: a value of a file's document (and optionally one key of it).
// Its JSON pointer is found by a search from the document's root, only when a message needs it,
// so the document must still be held then (they are, until the whole game is read).
struct SavedLoc {
  const std::string* file = nullptr;
  const JsonValue* root = nullptr;
  const JsonValue* node = nullptr;
  const char* key = nullptr;  // the member of node named so; nullptr: node itself
  std::string Place() const;    // the JSON pointer, "(top)" for the whole document
  std::string Pointer() const;  // the same, "" for the whole document
  class Loc Key(std::string_view k) const;
  [[noreturn]] void Fail(const std::string& problem) const;
};

// A place being checked: the file, its document and a chain of steps (keys and list positions)
// back to the top or to a saved place, on the caller's stack. The JSON pointer is made from it
// only for a message. A Loc refers to the one it was made from, so it is never stored: save
// the value it stands for instead.
class Loc {
 public:
  Loc(const std::string* file, const JsonValue* root) : file_(file), root_(root) {}
  explicit Loc(const SavedLoc& saved) : file_(saved.file), root_(saved.root), base_(&saved) {}
  Loc(const Loc&) = delete;
  Loc& operator=(const Loc&) = delete;

  Loc Key(std::string_view k) const { return Loc(this, k, kNoIndex); }
  Loc At(size_t i) const { return Loc(this, {}, i); }
  // The place of value, which this Loc stands for (or whose member key it stands for).
  SavedLoc Save(const JsonValue& value, const char* key = nullptr) const {
    return {file_, root_, &value, key};
  }
  const std::string& File() const { return *file_; }
  std::string Place() const;
  [[noreturn]] void Fail(const std::string& problem) const {
    throw LoadError(*file_, Place(), problem);
  }

 private:
  static constexpr size_t kNoIndex = static_cast<size_t>(-1);
  Loc(const Loc* up, std::string_view key, size_t index)
      : file_(up->file_), root_(up->root_), up_(up), key_(key), index_(index), step_(true) {}
  Loc(const SavedLoc* base, std::string_view key)
      : file_(base->file), root_(base->root), base_(base), key_(key), step_(true) {}
  friend struct SavedLoc;

  const std::string* file_;
  const JsonValue* root_;
  const SavedLoc* base_ = nullptr;  // without up_: the place the chain starts from (else the top)
  const Loc* up_ = nullptr;
  std::string_view key_;
  size_t index_ = kNoIndex;
  bool step_ = false;  // this Loc adds key_ or index_ to up_
};

inline Loc SavedLoc::Key(std::string_view k) const { return Loc(this, k); }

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
  SavedLoc loc;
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
  const JsonValue* raw = nullptr;  // the written fields, until resolved
  SavedLoc loc;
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
  SavedLoc loc;
};

struct TemplateDef {
  std::string id;
  std::string assetPath;
  std::unique_ptr<ObjectDef> root;
  Scope scope;
  int state = 0;  // 0 read, 1 being expanded, 2 ready
  int height = 1;
  SavedLoc loc;
};
using TemplateList = std::vector<std::unique_ptr<TemplateDef>>;

struct AssetDef {
  AssetKind kind = AssetKind::Sprite;
  std::string path;
  SavedLoc loc;
  // sprite
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  std::vector<Vec2> outline;
  Color color;
  std::string image;
  // sprite set: (name, sprite path)
  std::vector<std::pair<std::string, std::string>> entries;
  std::vector<SavedLoc> entryLocs;
  // frame clip
  std::vector<int> frames;
  float fps = 12;
  bool clipLoop = true;
  // sound clip
  float length = 1;
  bool soundLoop = false;
  std::string file;
  std::string voice, speaker, recipe;
  SoundTune tune;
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
  std::deque<std::string> fileNames;  // stable storage for places; every file read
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
