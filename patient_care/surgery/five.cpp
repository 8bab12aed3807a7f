#include "patient_care/surgery/five.h"

#include "frame/one_shots.h"
#include "patient_care/checkup/tool_animations.h"
#include "patient_care/drag/knife_move.h"
#include "patient_care/drag/snapping_tools.h"

namespace patient_care {

using frame::Up;

void Five::Describe(mg::ClassBuilder<Five>& c) {
  // CallLater passes these names as strings, so a closing step has to be registered under exactly
  // that name.
  c.Method("Tool1", &Five::Tool1)
      .Method("Tool2", &Five::Tool2)
      .Method("Tool3", &Five::Tool3)
      .Method("Tool4", &Five::Tool4)
      .Method("Tool11", &Five::Tool11)
      .Method("Tool22", &Five::Tool22)
      .Method("Tool33", &Five::Tool33)
      .Method("Tool44", &Five::Tool44);
}

void Five::AfterArrivals() { CallLater("AdsShow", 4); }

void Five::T1_Coming() { EnableOnSlot<Injection_Drag>(6); }
void Five::T2_Coming() { EnableOnSlot<Soof_Drag>(7); }
void Five::T3_Coming() { EnableOnSlot<Pen_Drag>(8); }
void Five::T4_Coming() { EnableOnSlot<Knife_Drag>(9); }

// Task 1, syringe: its animation plays; closed 4 s after the drop.
void Five::Tool1() {
  EnableOnSlot<Injection_Animation>(6);
  CallLater("Tool11", 4);
}

void Five::Tool11() {
  OfferButton(3);
  FlyAway(6);
}

// Tasks 2 to 4: a stroke; closed 3 s after the drop.
void Five::Tool2() {
  EnableOnSlot<Knife_Move1>(7);
  CallLater("Tool22", 3);
}

void Five::Tool22() {
  OfferButton(4);
  FlyAway(7);
}

void Five::Tool3() {
  EnableOnSlot<Knife_Move1>(8);
  CallLater("Tool33", 3);
}

void Five::Tool33() {
  FlyAway(8);
  OfferButton(5);
}

void Five::Tool4() {
  EnableOnSlot<Knife_Move1>(9);
  CallLater("Tool44", 3);
}

void Five::Tool44() {
  FlyAway(9);
  CallLater("Complete_Scene", 2);
}

}  // namespace patient_care
