// The check-up scene's controller (object "4th_Scene"): thermometer, stethoscope, blood
// pressure and syringe. Six_Script is a second controller on the same template whose tools
// are brought in but never armed.
#pragma once

#include "patient_care/controllers/doctor_controller.h"

namespace patient_care {

class Forth_Script : public ToolArmingController {
  MG_CLASS(Forth_Script, ToolArmingController)
 public:
  // Opening steps, called by the drags at their drop.
  void Tool1();
  void Tool2();
  void Tool3();
  void Tool4();
  // Closing steps, called by the tool animations at their end.
  void Tool11();
  void Tool22();
  void Tool33();

  static void Describe(mg::ClassBuilder<Forth_Script>& c);

 private:
  void AfterArrivals() override;
  void T1_Coming() override;
  void T2_Coming() override;
  void T3_Coming() override;
  void T4_Coming() override;
  void Tool44();
};

class Six_Script : public DoctorController {
  MG_CLASS(Six_Script, DoctorController)
 public:
  // Entry points the scene data can bind; nothing calls them.
  void Tool1();
  void Tool2();
  void Tool3();
  void Tool4();

  static void Describe(mg::ClassBuilder<Six_Script>& c);

 private:
  void MakeFirstButtonLive() override;
  void Button1();
  void Button2();
  void Button3();
  void Button4();
  void Tool11() {}
};

}  // namespace patient_care
