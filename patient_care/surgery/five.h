// The surgery scene's controller (object "5th_Scene", scene-list position 2): syringe, the
// Soof_Drag tool, pen and scalpel. Every task is closed by the controller's own timer: 4 s
// after the syringe's drop, 3 s after the others'.
#pragma once

#include "patient_care/controllers/doctor_controller.h"

namespace patient_care {

class Five : public ToolArmingController {
  MG_CLASS(Five, ToolArmingController)
 public:
  // Opening steps, called by the drags at their drop.
  void Tool1();
  void Tool2();
  void Tool3();
  void Tool4();
  // Closing steps, reached by the controller's own delayed calls.
  void Tool11();
  void Tool22();
  void Tool33();

  static void Describe(mg::ClassBuilder<Five>& c);

 private:
  void AfterArrivals() override;
  void T1_Coming() override;
  void T2_Coming() override;
  void T3_Coming() override;
  void T4_Coming() override;
  void Tool44();
};

}  // namespace patient_care
