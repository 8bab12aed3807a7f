// Installing checked data into an engine: settings, assets and templates, then each scene built
// on its load (objects, deferred components, fields through the registry, then attached).
#include <unordered_map>
#include <unordered_set>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene_data.h"

namespace mg {

namespace loader {
namespace {

// Links each checked definition, by its address, to what was built from it. The keys point into
// the GameContent, so a Maps is only usable while that content is held and not changed.
struct Maps {
  std::unordered_map<const ObjectDef*, SceneObject*> objects;
  std::unordered_map<const ComponentDef*, Component*> components;
};

// Supplies checked values to the registry's field setters.
class ValueReader : public FieldReader {
 public:
  // Keeps references only, so the value, both maps and the store must outlive the reader.
  // SetFields makes one for each field and drops it after the setter has run.
  ValueReader(const Value& v, const Maps& local, const Maps& shared, const AssetStore& assets)
      : cur_(&v), local_(local), shared_(shared), assets_(assets) {}
  bool ReadBool() override { return Cur(FieldKind::Bool).b; }
  int ReadInt() override { return Cur(FieldKind::Int).i; }
  float ReadFloat() override { return Cur(FieldKind::Float).f; }
  std::string ReadString() override { return Cur(FieldKind::String).s; }
  Vec2 ReadVec2() override { return Cur(FieldKind::Vec2).v.XY(); }
  Vec3 ReadVec3() override { return Cur(FieldKind::Vec3).v; }
  Color ReadColor() override { return Cur(FieldKind::Color).c; }
  // The local map is searched before the shared one, so a field can name an object of the tree
  // being built or of a template. An unset reference and one found in neither map both give null.
  SceneObject* ReadObject() override {
    const ObjectDef* o = Cur(FieldKind::Object).object;
    if (!o) return nullptr;
    if (auto it = local_.objects.find(o); it != local_.objects.end()) return it->second;
    if (auto it = shared_.objects.find(o); it != shared_.objects.end()) return it->second;
    return nullptr;
  }
  Component* ReadComponent(const ClassInfo&) override {
    const ComponentDef* c = Cur(FieldKind::Component).component;
    if (!c) return nullptr;
    if (auto it = local_.components.find(c); it != local_.components.end()) return it->second;
    if (auto it = shared_.components.find(c); it != shared_.components.end()) return it->second;
    return nullptr;
  }
  // An empty path, a path the store does not know and an asset of another kind all give null, so a
  // setter gets no asset of the wrong kind.
  const Asset* ReadAsset(AssetKind kind) override {
    const Value& v = Cur(FieldKind::Asset);
    if (v.asset.empty()) return nullptr;
    const Asset* a = assets_.Find(v.asset);
    return a && a->Kind() == kind ? a : nullptr;
  }
  // Remembers the list but leaves cur_ on it; Element then moves cur_ to one item, and EndList
  // puts it back on the list. The stack lets an item be a list itself: its BeginList pushes a
  // second entry, and its EndList returns to that item.
  size_t BeginList() override {
    const Value& v = Cur(FieldKind::List);
    lists_.push_back(&v);
    return v.list.size();
  }
  void Element(size_t index) override { cur_ = &lists_.back()->list.at(index); }
  void EndList() override {
    cur_ = lists_.back();
    lists_.pop_back();
  }

 private:
  // Throws when the setter asks for another kind than the checked one, as the other members of a
  // Value only hold defaults.
  const Value& Cur(FieldKind k) const {
    if (cur_->kind != k) throw std::logic_error("scene value read as the wrong type");
    return *cur_;
  }
  const Value* cur_;
  std::vector<const Value*> lists_;
  const Maps& local_;
  const Maps& shared_;
  const AssetStore& assets_;
};

using Built = std::vector<std::pair<const ComponentDef*, Component*>>;

// Builds the game's checked data into one engine: the settings, assets and templates at once,
// each scene when the engine loads it (the scene sources keep the builder alive).
class GameBuilder {
 public:
  GameBuilder(std::shared_ptr<const GameData> data, const GameContent& content)
      : data_(std::move(data)), content_(content) {}

  // The argument self must own this same builder. Each scene source holds a copy of it, which
  // keeps the builder, the game data and the entry pointer alive until the source is gone. The
  // game's templates are built first, so that scene fields can find them in templates_.
  std::vector<SceneSource> InstallInto(Engine& engine, const std::shared_ptr<GameBuilder>& self) {
    for (auto& [k, v] : content_.settings) engine.SetSetting(k, v);
    InstallAssets(engine);
    BuildTemplates(engine, content_.templates);
    std::vector<SceneSource> list;
    for (size_t i = 0; i < content_.scenes.size(); ++i) {
      const SceneEntry* entry = &content_.scenes[i];
      list.push_back(
          {entry->name, [self, entry](Engine& e) { self->BuildScene(e, *entry->content); }});
    }
    engine.SetSceneList(list);
    return list;
  }

 private:
  void InstallAssets(Engine& engine) {
    AssetStore& store = engine.Assets();
    std::vector<std::pair<SpriteSet*, const AssetDef*>> sets;
    for (const AssetDef& a : content_.assets) {
      switch (a.kind) {
        case AssetKind::Sprite: {
          Sprite* s = store.Add<Sprite>(a.path);
          s->size = a.size;
          s->pivot = a.pivot;
          s->outline = a.outline;
          s->color = a.color;
          s->image = a.image;
          break;
        }
        case AssetKind::SpriteSet:
          sets.emplace_back(store.Add<SpriteSet>(a.path), &a);
          break;
        case AssetKind::FrameClip: {
          FrameClip* f = store.Add<FrameClip>(a.path);
          f->frames = a.frames;
          f->fps = a.fps;
          f->loop = a.clipLoop;
          break;
        }
        case AssetKind::SoundClip: {
          SoundClip* s = store.Add<SoundClip>(a.path);
          s->length = a.length;
          s->loop = a.soundLoop;
          s->file = a.file;
          s->voice = a.voice;
          s->speaker = a.speaker;
          s->recipe = a.recipe;
          s->tune = a.tune;
          break;
        }
      }
    }
    for (auto& [set, def] : sets)
      for (auto& [name, sprite] : def->entries) {
        set->names.push_back(name);
        set->sprites.push_back(store.Find<Sprite>(sprite));
      }
  }

  // Makes an object before its children, as they need it as their parent. No field is set here;
  // the pairs left in built let SetFields do that once every object exists. The asset path is used
  // for a template's root only, so children are passed an empty one.
  SceneObject* MakeTree(Engine& engine, const ObjectDef& def, SceneObject* parent, bool isTemplate,
                        const std::string& assetPath, Maps& maps, Built& built) {
    SceneObject* obj = nullptr;
    if (!isTemplate)
      obj = engine.CreateObject(def.name, parent);
    else if (parent)
      obj = engine.CreateTemplateChild(parent, def.name);
    else
      obj = engine.CreateTemplate(def.name, assetPath);
    obj->SetTag(def.tag);
    obj->SetLocalPosition(def.position);
    obj->SetLocalAngles(def.rotation);
    obj->SetLocalScale(def.scale);
    obj->SetTint(def.tint);
    if (!def.active) engine.SetObjectActive(obj, false);
    maps.objects[&def] = obj;
    for (auto& c : def.components) {
      Component* comp = engine.AttachComponentDeferred(obj, *c->cls);
      maps.components[c.get()] = comp;
      built.emplace_back(c.get(), comp);
    }
    for (auto& ch : def.children) MakeTree(engine, *ch, obj, isTemplate, {}, maps, built);
    return obj;
  }

  // Must run after all trees of a batch are made, since a field may refer to an object or
  // component that comes later in the tree.
  void SetFields(Engine& engine, const Built& built, const Maps& local) {
    for (auto& [def, comp] : built) {
      for (const FieldDef& f : def->fields) {
        ValueReader reader(f.value, local, templates_, engine.Assets());
        f.info->read(*comp, reader);
      }
      if (!def->enabled) engine.SetComponentEnabled(comp, false);
    }
  }

  // All the trees come before any field, so templates can refer to one another whatever their
  // order. For them the local and the shared map are the same one.
  void BuildTemplates(Engine& engine, const TemplateList& list) {
    Built built;
    for (auto& t : list) MakeTree(engine, *t->root, nullptr, true, t->assetPath, templates_, built);
    SetFields(engine, built, templates_);
  }

  void BuildScene(Engine& engine, const SceneContent& scene) {
    // A scene's own templates are built once per engine and shared by its later loads.
    if (builtScenes_.insert(&scene).second) BuildTemplates(engine, scene.templates);
    // These are new for each load, so references of a scene loaded twice lead to the objects of
    // their own load.
    Maps maps;
    Built built;
    for (auto& r : scene.roots) MakeTree(engine, *r, nullptr, false, {}, maps, built);
    SetFields(engine, built, maps);
    // Attaching is finished only when every component of the scene has its fields, and in the
    // order built: an object's components before those of its children.
    for (auto& entry : built) engine.FinishAttach(entry.second);
  }

  std::shared_ptr<const GameData> data_;  // keeps content_ alive
  const GameContent& content_;
  Maps templates_;
  std::unordered_set<const SceneContent*> builtScenes_;
};

}  // namespace
}  // namespace loader

// Each call makes its own builder, so templates_ holds the objects of one engine. The GameData
// must be owned by a shared_ptr, else shared_from_this throws.
std::vector<SceneSource> GameData::Install(Engine& engine) const {
  auto builder = std::make_shared<loader::GameBuilder>(shared_from_this(), *content_);
  return builder->InstallInto(engine, builder);
}

}  // namespace mg
