#include "patient_care/checkup/forth_script.h"

#include "frame/one_shots.h"
#include "frame/sprite_button.h"
#include "patient_care/checkup/checkup_drags.h"
#include "patient_care/checkup/tool_animations.h"

namespace patient_care {

using frame::SpriteButton;
using frame::Up;

// ---- Forth_Script ----

void Forth_Script::Describe(mg::ClassBuilder<Forth_Script>& c) {
  c.Method("Tool1", &Forth_Script::Tool1)
      .Method("Tool2", &Forth_Script::Tool2)
      .Method("Tool3", &Forth_Script::Tool3)
      .Method("Tool4", &Forth_Script::Tool4)
      .Method("Tool11", &Forth_Script::Tool11)
      .Method("Tool22", &Forth_Script::Tool22)
      .Method("Tool33", &Forth_Script::Tool33)
      .Method("Tool44", &Forth_Script::Tool44);
}

void Forth_Script::AfterArrivals() { CallLater("AdsShow", 4); }

// The tools sit in slots 6 to 9, in the order T1 to T4. Each drag must already be on its slot,
// since a missing component is an error.
void Forth_Script::T1_Coming() { EnableOnSlot<Thermater_Drag>(6); }
void Forth_Script::T2_Coming() { EnableOnSlot<StetoScop_Drag>(7); }
void Forth_Script::T3_Coming() { EnableOnSlot<Bp_Drag>(8); }
void Forth_Script::T4_Coming() { EnableOnSlot<Injection_Drag>(9); }

void Forth_Script::Tool1() { EnableOn<Thermater>("red_image"); }

void Forth_Script::Tool11() {
  OfferButton(3);
  FlyAway("tool1");
}

void Forth_Script::Tool2() { EnableOn<Heart_Script>("heart"); }

void Forth_Script::Tool22() {
  OfferButton(4);
  FlyAway("tool2");
}

void Forth_Script::Tool3() { EnableOn<BloodPressure>("tool3"); }

void Forth_Script::Tool33() {
  FlyAway("tool3");
  OfferButton(5);
}

void Forth_Script::Tool4() {
  EnableOn<Injection_Animation>("tool4");
  // The closing is timed from the drop: Tool44 comes after 4 s and Complete_Scene 2 s later, so
  // the Next button starts to slide in about 6 s after the drop.
  CallLater("Tool44", 4);
}

void Forth_Script::Tool44() {
  FlyAway("tool4");
  CallLater("Complete_Scene", 2);
}

// ---- Six_Script ----

void Six_Script::Describe(mg::ClassBuilder<Six_Script>& c) {
  c.Method("Button1", &Six_Script::Button1)
      .Method("Button2", &Six_Script::Button2)
      .Method("Button3", &Six_Script::Button3)
      .Method("Button4", &Six_Script::Button4)
      .Method("Tool1", &Six_Script::Tool1)
      .Method("Tool2", &Six_Script::Tool2)
      .Method("Tool3", &Six_Script::Tool3)
      .Method("Tool4", &Six_Script::Tool4)
      .Method("Tool11", &Six_Script::Tool11);
}

void Six_Script::MakeFirstButtonLive() {
  // Slots 0 and 1 are Next and Back, so slot 2 is the first of the scene's own buttons.
  mg::SetComponentEnabled(mg::Require(Slot(2)->FindComponent<SpriteButton>(), "SpriteButton"), true);
}

void Six_Script::Button1() { HandOut(1, "not", false); }
void Six_Script::Button2() { HandOut(2, "not", false); }
void Six_Script::Button3() { HandOut(3, "not", false); }
void Six_Script::Button4() { HandOut(4, "not", false); }

void Six_Script::Tool1() {
  EnableOn<Thermater>("red_image");
  CallLater("Tool11", 3);
}

void Six_Script::Tool2() { EnableOn<Heart_Script>("heart"); }
void Six_Script::Tool3() { EnableOn<BloodPressure>("tool3"); }
void Six_Script::Tool4() { EnableOn<Injection_Animation>("tool4"); }

}  // namespace patient_care
