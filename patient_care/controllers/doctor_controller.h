// The doctor controller template: task buttons 1 to 4 in Arrays[2..5] fall in from their edge
// containers, each press hands the matching tool (Arrays[6..9]) out, and the concrete
// controller arms it, starts and closes its task.
#pragma once

#include <string>

#include "frame/templates/scene_controller.h"

namespace patient_care {

class DoctorController : public frame::SceneController {
  MG_CLASS(DoctorController, frame::SceneController)
 public:
  int NextLandingSlot() const { return imgNumber; }

  static void Describe(mg::ClassBuilder<DoctorController>& c);

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

  // The four arrival tweens of the task buttons, landing 2, 3, 4 and 5 s after the call.
  void Buttons_Coming();
  // One call per landing: a burst at the button that landed; the third makes button 1 live.
  void Buttons_Coming_Ending();

  // What the third landing does to task button 1 (default: on and pulsing).
  virtual void MakeFirstButtonLive();
  // Run at the end of the first frame, after the arrivals are requested.
  virtual void AfterArrivals() {}
  // Hands tool N out: the pressed button spins, bursts and goes off; the tool slides to its
  // home after 1 s, completing with the given name.
  void HandOut(int task, const std::string& arrival, bool stopButtonTweens);
  // Task button of a slot: on and pulsing.
  void OfferButton(int slot);

  int imgNumber = 2;  // the slot whose landing comes next
};

// A doctor controller whose tools arrive armed: button N hands tool N out with the pulse
// stopped and its arrival calls TN_Coming, which arms the tool. AdsShow is an empty hook.
class ToolArmingController : public DoctorController {
  MG_CLASS(ToolArmingController, DoctorController)
 public:
  static void Describe(mg::ClassBuilder<ToolArmingController>& c);

 protected:
  ToolArmingController() = default;
  virtual void T1_Coming() = 0;
  virtual void T2_Coming() = 0;
  virtual void T3_Coming() = 0;
  virtual void T4_Coming() = 0;

 private:
  void AdsShow() {}
  void Button1() { HandOut(1, "T1_Coming", true); }
  void Button2() { HandOut(2, "T2_Coming", true); }
  void Button3() { HandOut(3, "T3_Coming", true); }
  void Button4() { HandOut(4, "T4_Coming", true); }
};

}  // namespace patient_care
