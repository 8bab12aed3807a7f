// The check-up tools' work, each started by being enabled: the thermometer's column, the
// heartbeat, the blood-pressure bulb and gauge, the syringe. The first three report to the
// check-up controller on "4th_Scene" at their end.
#pragma once

#include "platform/script.h"

namespace patient_care {

// Shared by the thermometer and the heartbeat: the pop-up scale, the timings and the pop-up.
class PopUpTool : public mg::ObjectScript {
  MG_CLASS(PopUpTool, mg::ObjectScript)
 public:
  float tween_x = 1;
  float tween_y = 1;
  float Tween_time;
  float Tween_delay = 0.5f;
  float time_complete = 5;
  mg::Ref<mg::SceneObject> coming_out_obj;  // pop-up, required

  static void Describe(mg::ClassBuilder<PopUpTool>& c);

 protected:
  explicit PopUpTool(float tweenTime) : Tween_time(tweenTime) {}
  // Scales the pop-up linearly to tween_x, tween_y; "Process" follows on this object.
  void ScaleUpPopUp(float time);
  void PlayOwnSound();
};

class Thermater : public PopUpTool {
  MG_CLASS(Thermater, PopUpTool)
 public:
  mg::Ref<mg::SceneObject> Particles;  // optional effect at position_needle
  mg::Ref<mg::SceneObject> position_needle;

  Thermater() : PopUpTool(2) {}
  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<Thermater>& c);

 private:
  void Process();
  void Up_Down();
  void Complete_Process();
  void Destory_Complete();
};

class Heart_Script : public PopUpTool {
  MG_CLASS(Heart_Script, PopUpTool)
 public:
  Heart_Script() : PopUpTool(1) {}
  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<Heart_Script>& c);

 private:
  void Process();
  void Complete_Process();
};

// The bulb: each press turns the gauge needle out, each release over the bulb turns it back.
// The first release over the bulb with the count at or past the limit ends the step.
class BloodPressure : public mg::ObjectScript {
  MG_CLASS(BloodPressure, mg::ObjectScript)
 public:
  float rotation = 280;
  float tween_time = 1;
  int button_counter = 0;
  int button_counter_limit = 4;
  mg::Ref<mg::SceneObject> coming_out_obj;  // gauge pop-up, required
  mg::Ref<mg::SceneObject> needle;          // required
  mg::Ref<mg::SceneObject> Particles;       // optional effect at position_needle
  mg::Ref<mg::SceneObject> position_needle;

  void OnFirstFrame() override;
  bool Ended() const { return ended_; }
  static void Describe(mg::ClassBuilder<BloodPressure>& c);

 private:
  void Button_Down();
  void Button_Up();
  void Complete_Process();

  bool ended_ = false;
};

class Injection_Animation : public mg::ObjectScript {
  MG_CLASS(Injection_Animation, mg::ObjectScript)
 public:
  float time_complete = 5;
  mg::Ref<mg::SceneObject> other_Obj;  // required; its FrameAnimator (optional) plays

  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<Injection_Animation>& c);

 private:
  void Complete_Process() {}
};

}  // namespace patient_care
