/*
 * Copies template objects into the scene with no rotation, either singly as a burst or as one
 * marker for each object in a list. Each clone is made through the engine of its own template. The
 * burst that takes an object only reads its position and passes on to the one that takes a point.
 */
#include "frame/templates/clones.h"

#include <string>

#include "platform/engine.h"
#include "platform/media.h"

namespace frame {

mg::SceneObject* Burst(const mg::Ref<mg::SceneObject>& templ, mg::Vec3 at, BurstOrder order) {
  const mg::SceneObject* source = templ.Get();
  if (!source) return nullptr;
  mg::SceneObject* clone = source->GetEngine().CloneObject(source, at, mg::Quat::Identity());
  if (clone && order == BurstOrder::Top)
    if (auto* drawing = clone->FindComponent<mg::Drawable>()) drawing->SetDrawOrder(kTopDrawOrder);
  return clone;
}

mg::SceneObject* Burst(const mg::Ref<mg::SceneObject>& templ, const mg::SceneObject* at,
                       BurstOrder order) {
  // Tested before the position object, so with no template a null position is not an error.
  if (!templ) return nullptr;
  return Burst(templ, mg::Require(at, "burst position object")->WorldPosition(), order);
}

void PlaceMarkers(std::vector<mg::Ref<mg::SceneObject>>& markers,
                  const std::vector<mg::Ref<mg::SceneObject>>& objects,
                  const mg::Ref<mg::SceneObject>& templ, Needed needed) {
  markers.assign(objects.size(), {});
  for (size_t i = 0; i < objects.size(); ++i) {
    const mg::SceneObject* object = objects[i].Get();
    const mg::SceneObject* source = templ.Get();
    // Checked inside the loop, so an empty object list passes even when a required template is
    // missing. The index in the message tells which entry failed.
    if (needed == Needed::Required) {
      mg::Require(object, ("marked object " + std::to_string(i)).c_str());
      mg::Require(source, "marker template");
    }
    if (object && source)
      markers[i] =
          source->GetEngine().CloneObject(source, object->WorldPosition(), mg::Quat::Identity());
  }
}

}  // namespace frame
