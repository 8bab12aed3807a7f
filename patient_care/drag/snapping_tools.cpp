#include "patient_care/drag/snapping_tools.h"

#include "patient_care/controllers/checkup.h"

namespace {

mg::FrameAnimator* AnimatorOf(const mg::SceneObject* obj) {
  return obj->FindComponent<mg::FrameAnimator>();
}

void SetActiveIfSet(const mg::Ref<mg::SceneObject>& obj, bool active) {
  if (obj) mg::SetObjectActive(obj.Get(), active);
}

// A direct call of a public step of the check-up controller on "4th_Scene"; nothing when the
// object or its controller is missing.
void CallCheckupStep(mg::Engine& engine, const char* name, void (Forth_Script::*step)()) {
  mg::SceneObject* obj = engine.FindObject("4th_Scene");
  if (!obj) return;
  Forth_Script* controller = obj->FindComponent<Forth_Script>();
  if (!controller) return;
  engine.Guard(name, controller, [&] { (controller->*step)(); });
}

}  // namespace

// ---- full layout ----

void FullDragTool::Arm() {
  Play(tool_voice_sound);
  ArrowTo(arrowSelf_position);
}

void FullDragTool::PressEffects() {
  Play(tool_working_sound);
  Play(shower_particles);
  Play(mobility_particles);
  Burst();
  ArrowTo(arrowNext_position);
  if (PressDrivesAnimator())
    if (auto* animator = AnimatorOf(Self())) animator->Play();
  SetActiveIfSet(Where_To_Tool_Work, true);
}

void FullDragTool::OnInsideZone() {
  LogLine("testtttt");
  Play(tool_fix_sound);
  HideArrow();
  if (!fixed_position) return;
  SnapAndRemove(fixed_position.Get());
  DropAction();
}

void FullDragTool::ReleaseEffects() {
  Stop(tool_working_sound);
  Stop(shower_particles);
  Stop(mobility_particles);
  ArrowTo(arrowSelf_position);
  if (PressDrivesAnimator())
    if (auto* animator = AnimatorOf(Self())) animator->Stop();
  SetActiveIfSet(Where_To_Tool_Work, false);
}

void FullDragTool::Functionality_Off() {
  Stop(tool_working_sound);
  Stop(shower_particles);
  Stop(mobility_particles);
  if (arrowSelf_position) HideArrow();
  if (auto* animator = AnimatorOf(Self())) animator->Stop();
  SetActiveIfSet(Where_To_Tool_Work, false);
}

// ---- check-up layout ----

void CheckupDragTool::Arm() {
  Play(tool_voice_sound);
  ArrowTo(arrowSelf_position);
}

void CheckupDragTool::PressEffects() {
  ArrowTo(arrowNext_position);
  PlayWorkingSound();
  Play(shower_particles);
  Burst();
}

void CheckupDragTool::OnInsideZone() {
  Play(tool_fix_sound);
  SnapAndRemove(mg::Require(fix_position, "fix_position"));
  HideArrow();
  DropAction();
}

void CheckupDragTool::ReleaseEffects() {
  Stop(shower_particles);
  ArrowTo(arrowSelf_position);
}

// ---- scissors layout ----

void ScissorsDragTool::Arm() { ArrowTo(arrowSelf_position); }

void ScissorsDragTool::PressEffects() {
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Play();
  Play(shower_particles);
  Play(mobility_particles);
  Burst();
  ArrowTo(arrowNext_position);
}

void ScissorsDragTool::OnInsideZone() {
  SnapAndRemove(mg::Require(fixed_position, "fixed_position"));
  DropAction();
}

void ScissorsDragTool::ReleaseEffects() {
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Stop();
  Stop(shower_particles);
  Stop(mobility_particles);
  ArrowTo(arrowSelf_position);
}

// ---- the tools: press positions and drop actions ----

mg::Vec2 Pen_Drag::setPosOnUP;
mg::Vec2 Soof_Drag::setPosOnUP;
mg::Vec2 Knife_Drag::setPosOnUP;
mg::Vec2 Needle_Drag::setPosOnUP;
mg::Vec2 Bandage_Drag::setPosOnUP;
mg::Vec2 Thermater_Drag::setPosOnUP;
mg::Vec2 StetoScop_Drag::setPosOnUP;
mg::Vec2 Bp_Drag::setPosOnUP;
mg::Vec2 Injection_Drag::setPosOnUP;
mg::Vec2 Sicer_Capture_Drag::setPosOnUP;
mg::Vec2 Sicer_Drag::setPosOnUP;

void Pen_Drag::DropAction() { CallControllerStep(GetEngine(), "5th_Scene", "Five", "Tool3"); }

void Soof_Drag::DropAction() {
  if (CurrentSceneIndex() == 2) CallControllerStep(GetEngine(), "5th_Scene", "Five", "Tool2");
  if (CurrentSceneIndex() == 6)
    CallControllerStep(GetEngine(), "6th_Scene", "Six_Stitching", "Tool2");
}

void Knife_Drag::DropAction() { CallControllerStep(GetEngine(), "5th_Scene", "Five", "Tool4"); }

void Needle_Drag::DropAction() {
  CallControllerStep(GetEngine(), "needle_position", "Needle_Script", "Needle");
}

void Bandage_Drag::DropAction() {
  CallControllerStep(GetEngine(), "6th_Scene", "Six_Stitching", "Tool3");
}

void Thermater_Drag::PlayWorkingSound() { Play(tool_working_sound); }

void Thermater_Drag::DropAction() { CallCheckupStep(GetEngine(), "Tool1", &Forth_Script::Tool1); }

void StetoScop_Drag::DropAction() { CallCheckupStep(GetEngine(), "Tool2", &Forth_Script::Tool2); }

void Bp_Drag::DropAction() { CallCheckupStep(GetEngine(), "Tool3", &Forth_Script::Tool3); }

void Injection_Drag::DropAction() {
  if (CurrentSceneIndex() == 1) CallCheckupStep(GetEngine(), "Tool4", &Forth_Script::Tool4);
  if (CurrentSceneIndex() == 2) CallControllerStep(GetEngine(), "5th_Scene", "Five", "Tool1");
}

void Sicer_Capture_Drag::DropAction() {
  CallControllerStep(GetEngine(), "7th_Scene", "Seven_Script", "Tool1");
}

void Sicer_Drag::DropAction() {
  CallControllerStep(GetEngine(), "7th_Scene", "Seven_Script", "Tool2");
}
