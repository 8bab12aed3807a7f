/*
 * Plays a stroke as two tweens started on the first frame, one scaling the mark and one moving the
 * tool. GrowMark and MoveTool read the same time and delay and both ease linearly, which keeps
 * mark and tool in step; the derived classes differ in the end point they pass.
 */
#include "patient_care/drag/knife_move.h"

namespace patient_care {

void StrokeStep::GrowMark() {
  mg::TweenScale(mg::Require(other_obj, "other_obj"), mg::TweenRequest()
                                                         .X(tween_x)
                                                         .Y(tween_y)
                                                         .Time(Tween_time)
                                                         .Delay(Tween_delay)
                                                         .Ease(mg::Easing::Linear)
                                                         .OnComplete("not"));
}

// The caller fills in only the end point; timing is added here. With the defaults the tool starts
// at 0.5 and arrives at 2.5.
void StrokeStep::MoveTool(mg::TweenRequest move) {
  mg::TweenMove(Self(), move.Time(Tween_time)
                            .Delay(Tween_delay)
                            .Ease(mg::Easing::Linear)
                            .OnComplete("Complete_Process", Self()));
}

void Knife_Move1::Describe(mg::ClassBuilder<Knife_Move1>& c) {
  c.Field("move_position", &Knife_Move1::move_position);
  DescribeStroke(c);
}

void Knife_Move1::OnFirstFrame() {
  GrowMark();
  // The end point is read once, here.
  MoveTool(mg::TweenRequest().Position(mg::Require(move_position, "move_position")->WorldPosition()));
}

void Knife_move::Describe(mg::ClassBuilder<Knife_move>& c) {
  c.Field("withx_sale_move", &Knife_move::withx_sale_move)
      .Field("withy_sale_move", &Knife_move::withy_sale_move);
  DescribeStroke(c);
  c.Field("Scene_Name", &Knife_move::Scene_Name).Method("Complete_Process", &Knife_move::Complete_Process);
}

void Knife_move::OnFirstFrame() {
  GrowMark();
  MoveTool(mg::TweenRequest().X(withx_sale_move).Y(withy_sale_move));
}

}  // namespace patient_care
