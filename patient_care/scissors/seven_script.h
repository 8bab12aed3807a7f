// The scissors scene's controller (object "7th_Scene", scene-list position 7): the clamp, then
// the scissors, then a tap on the scissors cuts. The task buttons hand their tools out with the
// completion "not", so an arrival arms nothing; the clamp's drag is armed by the scene data.
#pragma once

#include "patient_care/controllers/doctor_controller.h"

namespace patient_care {

class Seven_Script : public DoctorController {
  MG_CLASS(Seven_Script, DoctorController)
 public:
  void Tool1();   // the clamp's drop: arms the scissors
  void Tool2();   // the scissors' drop: their button and the hint at the tap spot
  void Tool22();  // 3 s after the cut: the end moves
  // Entry points for the scene data; nothing in the scene's flow calls them.
  void Tool11();
  void Tool3();
  void Tool33();
  void Tool4();

  static void Describe(mg::ClassBuilder<Seven_Script>& c);

 private:
  void AfterArrivals() override;
  void AdsShow() {}
  void Button1() { HandOut(1, "not", true); }
  void Button2() { HandOut(2, "not", true); }
  void Button3() { HandOut(3, "not", true); }
  void Button4() { HandOut(4, "not", true); }
  void Sprite_Change();  // the cut, sent by the scissors' button
  void Tool44();
};

}  // namespace patient_care
