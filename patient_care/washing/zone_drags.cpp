/*
 * Gives the tools the parts their templates leave open: what starts at a press, what stops again,
 * and which fields the scene data can set. The rest attaches or removes a generic Drag, either for
 * the finishers through SwitchOffDrag or through one-shot components that act on their first
 * frame.
 */
#include "patient_care/washing/zone_drags.h"

#include "platform/tween.h"

namespace patient_care {

// ---- zone-only tools ----

mg::Vec2 Shower_Drag::setPosOnUP;
// Each class has a position of its own, so pressing the soap does not overwrite the shower's.
mg::Vec2 Soup_Drag::setPosOnUP;
mg::Vec2 Drag::setPosOnUP;

void Shower_Drag::Describe(mg::ClassBuilder<Shower_Drag>& c) {
  DescribeHead(c);
  c.Field("shower_particles", &Shower_Drag::shower_particles)
      .Field("mobility_particles", &Shower_Drag::mobility_particles);
  DescribeTail(c);
}

void Shower_Drag::PressEffects() {
  ArrowTo(arrowNext_position);
  PlayOwnSound();
  Play(shower_particles);
  Play(mobility_particles);
  Burst();
}

void Shower_Drag::StopOwnEffects() {
  Stop(shower_particles);
  Stop(mobility_particles);
}

void Soup_Drag::Describe(mg::ClassBuilder<Soup_Drag>& c) {
  DescribeHead(c);
  c.Field("soup_particles", &Soup_Drag::soup_particles);
  DescribeTail(c);
}

void Soup_Drag::PressEffects() {
  PlayOwnSound();
  Play(soup_particles);
  Burst();
  mg::TweenRotateBy(Self(), mg::TweenRequest().Amount({0, 0, 720}).Time(10).Loop(mg::LoopMode::Loop));
  ArrowTo(arrowNext_position);
}

void Soup_Drag::StopOwnEffects() {
  Stop(soup_particles);
  // The spin loops without end, so it has to be stopped here.
  mg::StopTweens(Self());
}

void SwitchOffDrag(mg::SceneObject* tool) {
  if (!tool) return;
  Drag* drag = tool->FindComponent<Drag>();
  if (!drag) return;
  // Functionality_Off runs first, while the Drag is still there to do it.
  tool->GetEngine().Guard("Functionality_Off", drag, [&] { drag->Functionality_Off(); });
  mg::DestroyObject(drag);
}

// ---- Enable_Drag, Disable_Drag ----

void DragSwitch::Describe(mg::ClassBuilder<DragSwitch>& c) {
  c.Method("Destory_Script", &DragSwitch::Destory_Script);
}

void DragSwitch::OnFirstFrame() {
  SwitchDrag();
  // The switch has already happened; the delay only postpones the removal of this component.
  CallLater("Destory_Script", 1);
}

// Removes this component (not a sibling of the same class that has yet to act).
void DragSwitch::Destory_Script() { mg::DestroyObject(this); }

void Enable_Drag::SwitchDrag() { mg::AttachComponent<Drag>(Self()); }

void Disable_Drag::SwitchDrag() {
  if (auto* drag = Self()->FindComponent<Drag>()) mg::DestroyObject(drag);
}

}  // namespace patient_care
