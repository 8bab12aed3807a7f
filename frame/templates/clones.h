// Clones of templates that scripts make all the time: particle bursts and home markers.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ref.h"

namespace frame {

// Where a burst is drawn: at its template's own draw order, or on top of the scene at
// kTopDrawOrder (the bursts of controllers, menus, carousels and collision finishers).
enum class BurstOrder { Template, Top };
inline constexpr int kTopDrawOrder = 100;

// A particle burst: a clone of `templ` at `at` with the identity rotation. With Top, the first
// Drawable on the clone's own object is drawn at kTopDrawOrder (a clone without one is left as
// it is). Nothing, and nullptr, when the template is unset or gone: callers that require it pass
// mg::Require(field, "name").
mg::SceneObject* Burst(const mg::Ref<mg::SceneObject>& templ, mg::Vec3 at, BurstOrder order);
// The same at an object's world position; the object is required.
mg::SceneObject* Burst(const mg::Ref<mg::SceneObject>& templ, const mg::SceneObject* at,
                       BurstOrder order);

// Whether a marker's template and object must be there.
enum class Needed { Optional, Required };

// Home markers: markers[i] becomes a clone of `templ` at the world position that objects[i] has
// now, with the identity rotation; markers get as many slots as objects, filled in order.
// Optional: an unset template or object leaves its marker unset. Required: either one missing is
// a script error, and the markers made before it stay.
void PlaceMarkers(std::vector<mg::Ref<mg::SceneObject>>& markers,
                  const std::vector<mg::Ref<mg::SceneObject>>& objects,
                  const mg::Ref<mg::SceneObject>& templ, Needed needed);

}  // namespace frame
