#include "platform/snapshot.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/render_list.h"
#include "platform/tween.h"

namespace mg {

namespace {

using json = nlohmann::ordered_json;  // keys in the documented order

double Rounded(double v, double scale) {
  double r = std::round(v * scale) / scale;
  return r == 0 ? 0.0 : r;  // no "-0"
}
// Widening a float shows its binary tail: 0.1f is about 0.10000000149 as a double, and rounding
// brings it back to 0.1.
double R(float v) { return Rounded(v, 1e5); }

json Triple(Vec3 v) { return json::array({R(v.x), R(v.y), R(v.z)}); }
json Rgba(Color c) { return json::array({R(c.r), R(c.g), R(c.b), R(c.a)}); }

// What this frame draws, by drawing component, and the camera it is seen through.
struct Drawn {
  RenderList list;
  std::unordered_map<const Component*, const DrawItem*> items;
  const SceneCamera* camera = nullptr;

  explicit Drawn(const Engine& engine) {
    list.Build(engine);
    for (const DrawItem& d : list.Items()) items.emplace(d.source, &d);
    if (SceneCamera* cam = engine.MainCamera(); cam && cam->Object()) camera = cam;
  }
  bool Shows(const Component* c) const {
    auto it = items.find(c);
    return it != items.end() && camera && InView(*it->second, *camera);
  }
};

// The first drawing of the object, with what it shows (the text from its BitmapText) and how
// this frame draws it.
void AddDrawing(const SceneObject& o, const Drawn& drawn, json& out) {
  const Drawable* d = nullptr;
  for (auto& c : o.Components())
    if (auto* dr = dynamic_cast<const Drawable*>(c.get()); dr && !c->IsDestroyed()) {
      d = dr;
      break;
    }
  if (!d) return;
  json sprite = nullptr, color = nullptr, text = nullptr;
  if (auto* s = dynamic_cast<const SpriteImage*>(d)) {
    if (s->sprite) sprite = s->sprite->path;
    color = Rgba(s->color);
  } else if (auto* a = dynamic_cast<const AtlasSprite*>(d)) {
    if (const Sprite* cur = a->CurrentSprite()) sprite = cur->path;
    color = Rgba(a->color);
  } else if (auto* t = dynamic_cast<const BitmapText*>(d)) {
    color = Rgba(t->color);
  } else if (auto* p = dynamic_cast<const Polyline*>(d)) {
    color = Rgba(p->color);
  }
  if (auto* t = o.FindComponent<BitmapText>()) text = t->text;
  out["sprite"] = sprite;
  out["color"] = color;
  out["tint"] = Rgba(o.Tint());
  out["draw_order"] = d->DrawOrder();
  out["text"] = text;
  const DrawnLook look = LookOf(*d);
  out["drawn_sprite"] = look.sprite ? json(look.sprite->path) : json(nullptr);
  out["drawn_color"] = Rgba(look.Drawn());
  out["drawn"] = drawn.Shows(d);
}

void AddObject(Engine& engine, const Drawn& drawn, const SceneObject& o, json& objects,
               json& sounds, json& emitters) {
  if (o.IsDestroyed()) return;
  json e = json::object();
  std::string path = o.Path();
  e["path"] = path;
  e["name"] = o.Name();
  e["tag"] = o.Tag();
  e["active"] = o.ActiveSelf();
  e["active_in_tree"] = o.IsActiveInTree();
  e["world_position"] = Triple(o.WorldPosition());
  e["local_scale"] = Triple(o.LocalScale());
  e["world_angles"] = Triple(o.WorldAngles());
  json comps = json::array();
  bool sounding = false, emitting = false;
  for (auto& c : o.Components()) {
    if (c->IsDestroyed()) continue;
    comps.push_back({{"type", c->Class().Name()}, {"enabled", c->Enabled()}});
    if (auto* s = dynamic_cast<const SoundPlayer*>(c.get()); s && s->IsPlaying()) sounding = true;
    if (auto* p = dynamic_cast<const ParticleEmitter*>(c.get()); p && p->IsPlaying())
      emitting = true;
  }
  e["components"] = std::move(comps);
  AddDrawing(o, drawn, e);
  json tweens = json::array();
  for (TweenKind k : engine.Tweens().RunningKinds(&o)) tweens.push_back(TweenKindName(k));
  e["tweens"] = std::move(tweens);
  objects.push_back(std::move(e));
  if (sounding) sounds.push_back(path);
  if (emitting) emitters.push_back(path);
  for (auto& ch : o.Children()) AddObject(engine, drawn, *ch, objects, sounds, emitters);
}

}  // namespace

std::string SnapshotJson(Engine& engine) {
  json objects = json::array(), sounds = json::array(), emitters = json::array();
  const Drawn drawn(engine);
  for (SceneObject* root : engine.RootObjects())
    AddObject(engine, drawn, *root, objects, sounds, emitters);
  // One object per line, so snapshots diff well.
  auto dump = [](const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); };
  std::string out = "{\"t\": " + dump(Rounded(engine.GameTime(), 1e6)) +
                    ", \"frame\": " + std::to_string(engine.FrameCount()) +
                    ", \"scene\": " + std::to_string(engine.CurrentSceneIndex()) +
                    ",\n\"objects\": [";
  for (size_t i = 0; i < objects.size(); ++i) out += (i ? ",\n  " : "\n  ") + dump(objects[i]);
  out += objects.empty() ? "],\n" : "\n],\n";
  out +=
      "\"sounds_playing\": " + dump(sounds) + ",\n\"emitters_playing\": " + dump(emitters) + "}\n";
  return out;
}

}  // namespace mg
