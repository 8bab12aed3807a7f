// Cleaning tools that put copies of a mask object into the scene where they work.
//
// Tool8 is dragged over a zone (Rects[rectIndex], found by the tag "Rects" at its first frame)
// and does its Task there: 1 snaps onto OtherSceneObject and completes, 2 stamps copies of
// OriginalDepthMask along its path, 3 fades OtherSceneObject out while it rubs. It also completes
// once it has touched every "Finish" object. It opens the drop gate of GameManager on its first
// frame and closes it at every completion.
//
// Drag_Cleaning stamps depth_mask on every drag frame inside Rects[0], only at scene-list
// position 2. Drag1 stamps a copy of the live object "DepthMask" at every press and never moves.
#pragma once

#include <string>
#include <vector>

#include "frame/templates/drag_core.h"
#include "platform/shapes.h"

namespace patient_care {

class Tool8 : public frame::DragTool {
  MG_CLASS(Tool8, frame::DragTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Ref<mg::SceneObject> OriginalDepthMask;  // stamped in task 2
  mg::Ref<mg::SceneObject> OtherSceneObject;   // snap target (1), faded object (3); unset: completion removes nothing
  int cleaningSpeed = 0;                       // task 2 stamps on every cleaningSpeed-th counted frame; 0 never
  int rectIndex = 0;
  std::string animationName;  // clip of the tool's own animator restarted while inside
  float colorValueTime = 0;
  float colorValueDelay = 0;
  int Task = 0;
  float ScaleEffectX = 0;
  float ScaleEffectY = 0;
  float RotateEffectZ = 0;
  float time = 0;

  mg::Vec2& PressPosition() override { return setPosOnUP; }
  void OnOverlapBegin(mg::Shape2D* other) override;

  void ColorDown(mg::SceneObject* target);
  void ColorUp(mg::SceneObject* target);
  void Complete_Process();
  void RemoveCollissionObject();
  void NextTool();
  void Tween_Function();

  int CleanUpCounter() const { return cleanUpCounter; }
  int FinishTouched() const { return deleteCollisionFakeObjectCounter; }
  size_t FinishTotal() const { return CollisionFakeObject.size(); }
  static void Describe(mg::ClassBuilder<Tool8>& c);

 protected:
  void Arm() override;
  void DragFrame() override;
  void PressEffects() override { LogTagCounts(); }
  void ReleaseEffects() override { LogTagCounts(); }

 private:
  bool InsideZone(mg::Vec3 n) const;
  void WorkInside(mg::Vec3 n);
  void LogTagCounts();

  std::vector<mg::Ref<mg::SceneObject>> CollisionFakeObject;  // the "Finish" objects of the first frame
  std::vector<mg::Ref<mg::SceneObject>> InstaiateDepthMaskObjects;
  int deleteCollisionFakeObjectCounter = 0;
  int cleanUpCounter = 0;
  size_t soundsFound_ = 0;     // objects tagged "Sounds" at the first frame
  size_t particlesFound_ = 0;  // objects tagged "Particles" at the first frame
};

class Drag_Cleaning : public frame::DragTool {
  MG_CLASS(Drag_Cleaning, frame::DragTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Ref<mg::SceneObject> depth_mask;

  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Drag_Cleaning>& c);

 protected:
  void DragFrame() override;
  void PressEffects() override;
};

class Drag1 : public frame::DragTool {
  MG_CLASS(Drag1, frame::DragTool)
 public:
  static mg::Vec2 setPosOnUP;

  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Drag1>& c);

 protected:
  void Press() override;
  void DragFrame() override { ActionMoveEvent.Raise(); }
};

}  // namespace patient_care
