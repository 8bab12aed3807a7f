// The doctor controller template: task buttons 1 to 4 in Arrays[2..5] fall in from their edge
// containers, each press hands the matching tool (Arrays[6..9]) out, and the concrete
// controller arms it, starts and closes its task. A controller with another number of task
// buttons or another landing rule overrides TaskButtonCount and AfterLanding, and hands its
// tools out by (button slot, tool slot) with HandOutFrom.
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

  // The arrival tweens of the task buttons, slot k landing k s after the call (2, 3, 4, 5 s
  // for the four buttons of the template).
  void Buttons_Coming();
  // One call per landing: a burst at the button that landed, then the landing rule.
  void Buttons_Coming_Ending();

  // How many task buttons slide in, from slot 2 on; read afresh at every use (four here).
  virtual int TaskButtonCount() const { return 4; }
  // Whether creation skips a task-button slot without a SpriteButton (here one is required).
  virtual bool SkipsSlotsWithoutButton() const { return false; }
  // Runs after each landing has counted itself in imgNumber (here: button 1 live at the third).
  virtual void AfterLanding();
  // What the third landing does to task button 1 (default: on and pulsing).
  virtual void MakeFirstButtonLive();
  // Run at the end of the first frame, after the arrivals are requested.
  virtual void AfterArrivals() {}
  // Hands tool N out: the pressed button spins, bursts and goes off; the tool slides to its
  // home after 1 s, completing with the given name.
  void HandOut(int task, const std::string& arrival, bool stopButtonTweens);
  // The same for any pair: the button of buttonSlot spins, bursts and goes off, and the tool of
  // toolSlot slides to its home after 1 s.
  void HandOutFrom(int buttonSlot, int toolSlot, const std::string& arrival, bool stopButtonTweens);
  // Task button of a slot: on and pulsing.
  void OfferButton(int slot);
  // A tool whose task is over: its looping work (a held sound, a glow that the press started
  // and the drop left running) falls silent, then the tool of the slot flies off with its Up.
  void FlyAway(int slot);
  void FlyAway(const char* objectName);  // the same for a tool found by name
  static void StopToolWork(mg::SceneObject* tool);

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
