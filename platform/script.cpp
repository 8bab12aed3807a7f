/*
 * Free functions through which game code changes objects and components. Each operation on an
 * object or component finds the engine through its argument and hands the work over, so no state
 * is kept here. The asset lookups take the engine as a parameter instead.
 */
#include "platform/script.h"

#include "platform/engine.h"

namespace mg {

void SetComponentEnabled(Component* c, bool enabled) {
  Ptr<Component>(c)->GetEngine().SetComponentEnabled(c, enabled);
}

void SetObjectActive(SceneObject* obj, bool active) {
  Ptr<SceneObject>(obj)->GetEngine().SetObjectActive(obj, active);
}

void DestroyObject(SceneObject* obj) {
  if (obj) obj->GetEngine().DestroyObject(obj);
}

// A null component, or one that belongs to no object, is ignored before the engine is asked for.
void DestroyObject(Component* c) {
  if (c && c->Object()) c->GetEngine().DestroyObject(c);
}

void DestroyLater(SceneObject* obj, float seconds) {
  Ptr<SceneObject>(obj)->GetEngine().DestroyLater(obj, seconds);
}

void DestroyLater(Component* c, float seconds) {
  Ptr<Component>(c)->GetEngine().DestroyLater(c, seconds);
}

void KeepAcrossScenes(SceneObject* obj) { Ptr<SceneObject>(obj)->GetEngine().KeepAcrossScenes(obj); }

const Sprite* LoadAsset(const Engine& engine, std::string_view path) {
  return engine.Assets().Find<Sprite>(path);
}

std::vector<SceneObject*> LoadAllAssets(const Engine& engine, std::string_view folder) {
  return engine.TemplatesInFolder(folder);
}

}  // namespace mg
