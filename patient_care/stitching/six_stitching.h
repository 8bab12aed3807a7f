// The stitching scene's controller (object "6th_Scene", scene-list position 6): the needle,
// whose drop starts the stitching on "needle_position", the Soof_Drag tool and the bandage.
// Task button 4 is never made live here.
#pragma once

#include "patient_care/controllers/doctor_controller.h"

namespace patient_care {

class Six_Stitching : public ToolArmingController {
  MG_CLASS(Six_Stitching, ToolArmingController)
 public:
  void Tool1();   // the stitching's end
  void Tool11();
  void Tool2();   // Soof_Drag at its drop
  void Tool22();
  void Tool3();   // Bandage_Drag at its drop
  void Tool33();
  void Tool4();   // an entry point for the scene data; nothing calls it

  static void Describe(mg::ClassBuilder<Six_Stitching>& c);

 private:
  void AfterArrivals() override;
  void T1_Coming() override;
  void T2_Coming() override;
  void T3_Coming() override;
  void T4_Coming() override {}
  void Tool44() {}
};

}  // namespace patient_care
