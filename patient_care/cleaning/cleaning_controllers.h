// The controllers of the two cleaning scenes. Both hand tool N (Arrays[N + 6]) out on the press
// message ButtonN, arm its Drag on arrival and close the task when the tool's finisher (or the
// spade, or the powder) calls ToolN: the tool flies away and, after a short wait, the next task
// button goes live; Tool5 brings the Next button in.
//
//   Five_Scene (object "5th_Scene"): as many task buttons as there are sprites under the top
//   edge container (five in its scene), Arrays[2] live once that many slots have landed.
//   Eight_Scirpt: two task buttons, Arrays[2] sending "Button2" and Arrays[3] sending
//   "Button5"; Arrays[2] is live at the first landing, Arrays[3] once task 2 is done.
#pragma once

#include "patient_care/controllers/doctor_controller.h"

namespace patient_care {

class CleaningController : public DoctorController {
  MG_CLASS(CleaningController, DoctorController)
 public:
  // Steps, called by the tools' finishers, the spade and the powder when a task is done.
  void Tool1();
  void Tool2();
  void Tool3();
  void Tool4();
  void Tool5();
  // Follow-ups, 2 s after Tool1 and 1 s after Tool2 and Tool3.
  void Tool11();
  virtual void Tool22() = 0;
  void Tool33();

  static void Describe(mg::ClassBuilder<CleaningController>& c);

 protected:
  CleaningController() = default;

  bool SkipsSlotsWithoutButton() const override { return true; }
  void AfterArrivals() override { CallLater("AdsShow", 4); }
  // The task button that press message ButtonN acts on; its tool is always Arrays[N + 6].
  virtual int ButtonSlotOf(int task) const = 0;
  // Whether each tool-1 arrival pass writes its development line.
  virtual bool LogsToolOneArrival() const = 0;

  // Slot of the object that comes in with tool 1.
  static constexpr int kToolOneCompanion = 12;

 private:
  void AdsShow() {}
  void Press(int task);
  void Button1() { Press(1); }
  void Button2() { Press(2); }
  void Button3() { Press(3); }
  void Button4() { Press(4); }
  void Button5() { Press(5); }
  // Tool 1's arrival, repeated every 3 s (through the companion's tween) while tool 1 has a Drag.
  void T1_Coming();
  void T2_Coming() { ArmTool(2); }
  void T3_Coming() { ArmTool(3); }
  void T4_Coming() { ArmTool(4); }
  void T5_Coming() { ArmTool(5); }
  void ArmTool(int task);
  void Tool44();
  // The tool of a task flies away (its Up is switched on).
  void SendToolAway(int task);
};

class Five_Scene : public CleaningController {
  MG_CLASS(Five_Scene, CleaningController)
 public:
  void Tool22() override { OfferButton(4); }

  // The sprites under the top edge container (itself and its active descendants), at most the
  // number of slots after the Next and Back buttons.
  int ButtonCount() const;

 protected:
  int TaskButtonCount() const override { return ButtonCount(); }
  void AfterLanding() override;
  int ButtonSlotOf(int task) const override { return task + 1; }
  bool LogsToolOneArrival() const override { return true; }
};

class Eight_Scirpt : public CleaningController {
  MG_CLASS(Eight_Scirpt, CleaningController)
 public:
  void Tool22() override { OfferButton(3); }

 protected:
  int TaskButtonCount() const override { return 2; }
  void AfterLanding() override;
  int ButtonSlotOf(int task) const override;
  bool LogsToolOneArrival() const override { return false; }
};

}  // namespace patient_care
