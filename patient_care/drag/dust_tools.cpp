#include "patient_care/drag/dust_tools.h"

#include <string>

#include "frame/one_shots.h"

namespace patient_care {

mg::Vec2 Blore_Script::setPosOnUP;
mg::Vec2 Broker_Drag::setPosOnUP;

void DustTool::DragFrame() {
  const mg::Vec3 n = FollowPointer();
  if (FadesHere() && InsideDropZone(n)) FadeStep();
  ActionMoveEvent.Raise();
}

void DustTool::PressEffects() {
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Play();
  Play(blore_particles);
}

void DustTool::ReleaseEffects() { StopEffects(); }

void DustTool::StopEffects() {
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Stop();
  Stop(blore_particles);
}

namespace {

mg::SpriteImage* DustImage(const std::vector<mg::Ref<mg::SceneObject>>& dust, size_t i) {
  const std::string what = "Dust[" + std::to_string(i) + "]";
  mg::SceneObject* patch = mg::Require(mg::At(dust, static_cast<long long>(i)), what.c_str());
  return mg::Require(patch->FindComponent<mg::SpriteImage>(), ("SpriteImage of " + what).c_str());
}

}  // namespace

void DustTool::FadeStep() {
  // The limit is tested before fading, so the finish takes a frame of its own: from opacity 1 with
  // the default step 0.008 and limit 0, about 125 frames fade and the next one finishes. Dust
  // needs at least one entry.
  if (DustImage(Dust, 0)->GetColor().a > color_Value) {
    for (size_t i = 0; i < Dust.size(); ++i) {
      mg::SpriteImage* image = DustImage(Dust, i);
      image->SetColor({1, 1, 1, image->GetColor().a - minus_value});
    }
    return;
  }
  StopEffects();
  mg::DestroyObject(Self()->FindComponentOfClass(Class()));
  AfterFinish();
}

void Broker_Drag::AfterFinish() {
  mg::SetComponentEnabled(mg::Require(Self()->FindComponent<frame::Up>(), "Up"), true);
}

}  // namespace patient_care
