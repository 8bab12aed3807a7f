#include "patient_care/stitching/six_stitching.h"

#include "frame/one_shots.h"
#include "patient_care/drag/knife_move.h"
#include "patient_care/drag/snapping_tools.h"

namespace patient_care {

using frame::Up;

void Six_Stitching::Describe(mg::ClassBuilder<Six_Stitching>& c) {
  c.Method("Tool1", &Six_Stitching::Tool1)
      .Method("Tool11", &Six_Stitching::Tool11)
      .Method("Tool2", &Six_Stitching::Tool2)
      .Method("Tool22", &Six_Stitching::Tool22)
      .Method("Tool3", &Six_Stitching::Tool3)
      .Method("Tool33", &Six_Stitching::Tool33)
      .Method("Tool4", &Six_Stitching::Tool4)
      .Method("Tool44", &Six_Stitching::Tool44);
}

void Six_Stitching::AfterArrivals() { CallLater("AdsShow", 4); }

void Six_Stitching::T1_Coming() { EnableOnSlot<Needle_Drag>(6); }
void Six_Stitching::T2_Coming() { EnableOnSlot<Soof_Drag>(7); }
void Six_Stitching::T3_Coming() { EnableOnSlot<Bandage_Drag>(8); }

// Task 1, needle: closed 1 s after the stitching ends.
void Six_Stitching::Tool1() { CallLater("Tool11", 1); }

void Six_Stitching::Tool11() {
  OfferButton(3);
  FlyAway(6);
}

// Tasks 2 and 3: a stroke; closed 3 s after the drop. The Next button follows 3 s later.
void Six_Stitching::Tool2() {
  EnableOnSlot<Knife_Move1>(7);
  CallLater("Tool22", 3);
}

void Six_Stitching::Tool22() {
  OfferButton(4);
  FlyAway(7);
}

void Six_Stitching::Tool3() {
  EnableOnSlot<Knife_Move1>(8);
  CallLater("Tool33", 3);
}

void Six_Stitching::Tool33() {
  FlyAway(8);
  CallLater("Complete_Scene", 3);
}

void Six_Stitching::Tool4() {
  FlyAway(9);
  CallLater("Complete_Scene", 3);
}

}  // namespace patient_care
