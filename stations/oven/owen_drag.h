// The oven plate drag: the full drag layout, whose drop calls A of the Owen on "Owen". Placed
// disabled on "plat1" to "plat4"; the oven arms a plate by enabling its shape, then this drag.
#pragma once

#include "frame/templates/full_drag.h"

namespace stations {

class Owen_Drag : public frame::FullDragTool {
  MG_CLASS(Owen_Drag, frame::FullDragTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Owen_Drag>& c) { DescribeLayout(c); }

 protected:
  // A missing "Owen" is an error line; the plate has already snapped and lost its drag.
  void DropAction() override;
};

}  // namespace stations
