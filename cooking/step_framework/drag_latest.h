// The drag of the data-driven step framework (the shared layout: step_drag.h), with everything
// around the drop chosen by scene data: the drop snaps the item (draw order included), switches
// on the item's own Oil_Rotate_Latest when it has one, bursts, moves the item under a new parent
// and counts the drop: when target_object is set, the shared drop counter goes up by one and
// function_Name is sent to target_object once it equals drag_couting_limit. A step-framework
// controller arms the item by switching on this drag and then the item's Shape2D.
#pragma once

#include "cooking/step_framework/step_drag.h"

namespace cooking {

class Drag_Latest : public StepDragTool {
  MG_CLASS(Drag_Latest, StepDragTool)
 public:
  static inline mg::Vec2 setPosOnUP;  // one press position for every Drag_Latest
  mg::Vec2& PressPosition() override { return setPosOnUP; }

  static void Describe(mg::ClassBuilder<Drag_Latest>& c) { DescribeLayout(c); }

 protected:
  void Arm() override;
  void OnInsideZone() override;

 private:
  void Drop();
};

}  // namespace cooking
