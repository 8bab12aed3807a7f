// The stroke steps: the tool moves along a stroke while the mark it leaves grows to its full
// size. Both tweens are linear, start together after Tween_delay and last Tween_time. Each acts
// once, on its first frame.
#pragma once

#include "platform/script.h"
#include "platform/tween.h"

namespace patient_care {

class StrokeStep : public mg::ObjectScript {
  MG_CLASS(StrokeStep, mg::ObjectScript)
 public:
  float tween_x = 1;  // end scale of other_obj (its z scale is kept)
  float tween_y = 1;
  float Tween_time = 2;
  float Tween_delay = 0.5f;
  float time_complete = 5;  // not read
  mg::Ref<mg::SceneObject> other_obj;  // the mark, required

  template <class T>
  static void DescribeStroke(mg::ClassBuilder<T>& c) {
    c.Field("tween_x", &T::tween_x)
        .Field("tween_y", &T::tween_y)
        .Field("Tween_time", &T::Tween_time)
        .Field("Tween_delay", &T::Tween_delay)
        .Field("time_complete", &T::time_complete)
        .Field("other_obj", &T::other_obj);
  }

 protected:
  StrokeStep() = default;
  // The mark's growth (its completion "not" reaches nobody).
  void GrowMark();
  // The tool's move to the request's end point; it completes with "Complete_Process" on the
  // tool's own object.
  void MoveTool(mg::TweenRequest move);
};

// Moves the tool to move_position.
class Knife_Move1 : public StrokeStep {
  MG_CLASS(Knife_Move1, StrokeStep)
 public:
  mg::Ref<mg::SceneObject> move_position;  // end of the stroke, required

  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<Knife_Move1>& c);
};

// Moves its object to the world point (withx_sale_move, withy_sale_move), z kept.
class Knife_move : public StrokeStep {
  MG_CLASS(Knife_move, StrokeStep)
 public:
  float withx_sale_move = 0;
  float withy_sale_move = 0;
  mg::Ref<mg::SceneObject> Scene_Name;  // not read

  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<Knife_move>& c);

 private:
  void Complete_Process() {}
};

}  // namespace patient_care
