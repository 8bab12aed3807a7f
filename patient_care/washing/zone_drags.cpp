#include "patient_care/washing/zone_drags.h"

#include "platform/tween.h"

// ---- zone-only tools ----

void ZoneOnlyTool::PlayOwnSound() {
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Play();
}

void ZoneOnlyTool::StopOwnSound() {
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Stop();
}

mg::Vec2 Shower_Drag::setPosOnUP;
mg::Vec2 Soup_Drag::setPosOnUP;
mg::Vec2 Cloth_Drag::setPosOnUP;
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

void Shower_Drag::ReleaseEffects() {
  StopOwnSound();
  Stop(shower_particles);
  Stop(mobility_particles);
  ArrowTo(arrowSelf_position);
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

void Soup_Drag::ReleaseEffects() {
  StopOwnSound();
  Stop(soup_particles);
  mg::StopTweens(Self());
  ArrowTo(arrowSelf_position);
}

void Cloth_Drag::Describe(mg::ClassBuilder<Cloth_Drag>& c) {
  DescribeHead(c);
  DescribeTail(c);
}

void Cloth_Drag::PressEffects() {
  PlayOwnSound();
  Burst();
  ArrowTo(arrowNext_position);
}

void Cloth_Drag::ReleaseEffects() {
  StopOwnSound();
  ArrowTo(arrowSelf_position);
}

// ---- Enable_Drag, Disable_Drag ----

void Enable_Drag::Describe(mg::ClassBuilder<Enable_Drag>& c) {
  c.Method("Destory_Script", &Enable_Drag::Destory_Script);
}

void Enable_Drag::OnFirstFrame() {
  mg::AttachComponent<Drag>(Self());
  CallLater("Destory_Script", 1);
}

// Removes this component (not a sibling of the same class that has yet to act).
void Enable_Drag::Destory_Script() { mg::DestroyObject(this); }

void Disable_Drag::Describe(mg::ClassBuilder<Disable_Drag>& c) {
  c.Method("Destory_Script", &Disable_Drag::Destory_Script);
}

void Disable_Drag::OnFirstFrame() {
  if (auto* drag = Self()->FindComponent<Drag>()) mg::DestroyObject(drag);
  CallLater("Destory_Script", 1);
}

void Disable_Drag::Destory_Script() { mg::DestroyObject(this); }
