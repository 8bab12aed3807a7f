/*
 * Carries the press, release and drop behaviour of the check-up and scissors layouts and the drop
 * action of each concrete tool. Both layouts point the arrow at arrowSelf_position while the tool
 * waits and at arrowNext_position while it is held, and a drop in the zone snaps the tool before
 * DropAction runs. DropAction reaches the scene controller through object, class and method names
 * given as text, so those names must match the ones in the controller's Describe.
 */
#include "patient_care/drag/snapping_tools.h"

#include "frame/scene_list.h"
#include "frame/templates/step_calls.h"

namespace patient_care {

using frame::CallStepByName;
using frame::IfMissing;
namespace scene_list = frame::scene_list;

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
  // Require resolves the pose before the snap, and the scene step comes last, after the snap and
  // the arrow have been dealt with.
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
  // The sound is optional: it is looked up on the tool's own object at each press and release, and
  // a tool without a SoundPlayer works in silence.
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
// The doctor drops are silent when their controller is not there: the scene waits.

mg::Vec2 Pen_Drag::setPosOnUP;
mg::Vec2 Soof_Drag::setPosOnUP;
mg::Vec2 Knife_Drag::setPosOnUP;
mg::Vec2 Needle_Drag::setPosOnUP;
mg::Vec2 Bandage_Drag::setPosOnUP;
mg::Vec2 Injection_Drag::setPosOnUP;
mg::Vec2 Sicer_Capture_Drag::setPosOnUP;
mg::Vec2 Sicer_Drag::setPosOnUP;

void Pen_Drag::DropAction() {
  CallStepByName(GetEngine(), "5th_Scene", "Five", "Tool3", IfMissing::Silent);
}

void Soof_Drag::DropAction() {
  // The same tool serves two scenes, so the scene index picks the controller; in a scene other
  // than these two the drop calls nothing.
  if (CurrentSceneIndex() == scene_list::kSurgery)
    CallStepByName(GetEngine(), "5th_Scene", "Five", "Tool2", IfMissing::Silent);
  if (CurrentSceneIndex() == scene_list::kStitching)
    CallStepByName(GetEngine(), "6th_Scene", "Six_Stitching", "Tool2", IfMissing::Silent);
}

void Knife_Drag::DropAction() {
  CallStepByName(GetEngine(), "5th_Scene", "Five", "Tool4", IfMissing::Silent);
}

void Needle_Drag::DropAction() {
  CallStepByName(GetEngine(), "needle_position", "Needle_Script", "Needle", IfMissing::Silent);
}

void Bandage_Drag::DropAction() {
  CallStepByName(GetEngine(), "6th_Scene", "Six_Stitching", "Tool3", IfMissing::Silent);
}

void Injection_Drag::DropAction() {
  if (CurrentSceneIndex() == scene_list::kCheckup)
    CallStepByName(GetEngine(), "4th_Scene", "Forth_Script", "Tool4", IfMissing::Silent);
  if (CurrentSceneIndex() == scene_list::kSurgery)
    CallStepByName(GetEngine(), "5th_Scene", "Five", "Tool1", IfMissing::Silent);
}

void Sicer_Capture_Drag::DropAction() {
  CallStepByName(GetEngine(), "7th_Scene", "Seven_Script", "Tool1", IfMissing::Silent);
}

void Sicer_Drag::DropAction() {
  CallStepByName(GetEngine(), "7th_Scene", "Seven_Script", "Tool2", IfMissing::Silent);
}

}  // namespace patient_care
