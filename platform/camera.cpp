/*
 * Converts between screen pixels and world positions for an orthographic camera, and registers the
 * camera with the engine while it is attached. Both conversions go through a fraction of the
 * screen measured from its centre, and take the width from the height and the screen's aspect
 * ratio.
 */
#include "platform/camera.h"

#include "platform/engine.h"

namespace mg {

void SceneCamera::Describe(ClassBuilder<SceneCamera>& c) {
  c.Field("orthographicSize", &SceneCamera::orthographicSize).Field("main", &SceneCamera::main);
}

void SceneCamera::OnAttach() { GetEngine().RegisterCamera(this, true); }
void SceneCamera::OnDetach() { GetEngine().RegisterCamera(this, false); }

Vec2 SceneCamera::ScreenSize() const { return GetEngine().Config().screenSize; }

Vec3 SceneCamera::ScreenToWorld(Vec3 screen) const {
  Vec2 size = ScreenSize();
  float halfH = orthographicSize;
  float halfW = halfH * (size.y > 0 ? size.x / size.y : 1);
  Vec3 cam = Object()->WorldPosition();
  // On a 1000 x 500 screen with orthographicSize 5, halfW is 10, so pixel x 750 gives u 0.25 and
  // lands 5 units right of the camera.
  float u = size.x > 0 ? screen.x / size.x - 0.5f : 0;
  float v = size.y > 0 ? screen.y / size.y - 0.5f : 0;
  return {cam.x + u * 2 * halfW, cam.y + v * 2 * halfH, cam.z + screen.z};
}

Vec3 SceneCamera::WorldToScreen(Vec3 world) const {
  Vec2 size = ScreenSize();
  float halfH = orthographicSize;
  float halfW = halfH * (size.y > 0 ? size.x / size.y : 1);
  Vec3 cam = Object()->WorldPosition();
  // A view without width or height maps to the screen's centre instead of dividing by zero.
  float u = halfW > 0 ? (world.x - cam.x) / (2 * halfW) + 0.5f : 0.5f;
  float v = halfH > 0 ? (world.y - cam.y) / (2 * halfH) + 0.5f : 0.5f;
  return {u * size.x, v * size.y, world.z - cam.z};
}

PickRay SceneCamera::ScreenRay(Vec3 screen) const {
  return PickRay(ScreenToWorld({screen.x, screen.y, 0}), {0, 0, 1});
}

}  // namespace mg
