// The washing scene's controller: shower, spinning soap, second shower and cloth, in this
// order. It starts no tool animation of its own: each tool's collision finisher ends its task,
// sends the tool away and calls Tool1 to Tool4 here.
#pragma once

#include "patient_care/controllers/doctor_controller.h"

namespace patient_care {

class Third_Scene : public ToolArmingController {
  MG_CLASS(Third_Scene, ToolArmingController)
 public:
  // Steps, called by the finishers once a task's spots are all counted.
  void Tool1();
  void Tool2();
  void Tool3();
  void Tool4();

  static void Describe(mg::ClassBuilder<Third_Scene>& c);

 protected:
  void OnCreated() override;

 private:
  void T1_Coming() override;
  void T2_Coming() override;
  void T3_Coming() override;
  void T4_Coming() override;
  // The active object "Arrow" gets alpha 0; nothing when there is none.
  void HideHintArrow();
};

}  // namespace patient_care
