// A loose wire end of the wire panel ("WireRepairDialog"). The end itself never moves: a press
// starts a wire (a two-point Polyline) at the end, every drag frame draws it to the pointer with
// a spark there, and a release inside the end's socket zone Rects[1] joins it: bursts at the
// socket and at "wiresBase", deactive_list off then active_list on, a shake of the panel and,
// with target_object set, one more join in the shared count GameManager.drag_couting. The join
// that brings the count to drag_couting_limit sends the panel off (its Up), sends function_Name
// to target_object and shows the stove's flames.
//
// The spark is only lit (scale 1, line from depth 0) when the press finds the end strictly
// inside its pick zone Rects[0] with the drop gate open; otherwise the wire starts at depth
// -15000, behind the camera. Every end resets the shared count at its first frame.
#pragma once

#include <vector>

#include "cooking/step_framework/step_drag.h"

namespace cooking {

class Wire_Drag_Latest : public StepDragTool {
  MG_CLASS(Wire_Drag_Latest, StepDragTool)
 public:
  static inline mg::Vec2 setPosOnUP;  // one press position for every wire end
  mg::Vec2& PressPosition() override { return setPosOnUP; }

  // Of the shared layout, fixed_position, tool_fix_sound and fixed_object_parent are not read;
  // fixed_Particles bursts at the socket on a join.
  mg::Ref<mg::SceneObject> Particles4;       // burst at "wiresBase" on a join
  mg::Ref<mg::SceneObject> spriteAnimation;  // the spark (with a FrameAnimator); required
  std::vector<mg::Ref<mg::SceneObject>> deactive_list;  // off at a join, in order
  std::vector<mg::Ref<mg::SceneObject>> active_list;    // then on, in order
  mg::Ref<mg::Polyline> line;                           // the wire; required

  void OnPressDrag() override;

  static void Describe(mg::ClassBuilder<Wire_Drag_Latest>& c);

 protected:
  void Arm() override;
  void PressEffects() override;
  void ReleaseEffects() override;

 private:
  mg::Vec3 Grip() const { return PointerWorld() + offset; }
  mg::SceneObject* Spark() const;
  mg::FrameAnimator* SparkAnimator() const;
  mg::Polyline* Wire() const;
  void Join();
  void EndPanel();
};

}  // namespace cooking
