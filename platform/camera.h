// Cameras: orthographic, in front of the scene plane, looking along +z.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

namespace mg {

class SceneCamera : public Component {
  MG_CLASS(SceneCamera, Component)
 public:
  float orthographicSize = 5;  // half the visible height in world units
  bool main = false;           // the scene's main camera

  // Screen pixels (origin bottom left) to world; depth is measured from the camera, so depth 0
  // is the camera's own plane.
  Vec3 ScreenToWorld(Vec3 screen) const;
  Vec3 WorldToScreen(Vec3 world) const;
  PickRay ScreenRay(Vec3 screen) const;
  Vec2 ScreenSize() const;
  static void Describe(ClassBuilder<SceneCamera>& c);

 protected:
  void OnAttach() override;
  void OnDetach() override;
};

// Marks the sprite toolkit's camera object.
class ToolkitCamera : public Component {
  MG_CLASS(ToolkitCamera, Component)
};

inline Vec3 ScreenToWorld(const SceneCamera* cam, Vec3 screen) {
  return Ptr<const SceneCamera>(cam)->ScreenToWorld(screen);
}
inline PickRay ScreenRay(const SceneCamera* cam, Vec3 screen) {
  return Ptr<const SceneCamera>(cam)->ScreenRay(screen);
}

}  // namespace mg
