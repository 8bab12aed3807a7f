/*
 * Runs the working effects of a held tool and, for the full drag tool, its final drop. A press
 * starts the sounds, particles and animation, and a release stops them and points the arrow back
 * at the tool's own place. Entering the zone fixes the tool to its pose and calls DropAction.
 * Parts that are not set are skipped.
 */
#include "frame/templates/full_drag.h"

#include "frame/templates/clones.h"

namespace frame {

namespace {

mg::FrameAnimator* AnimatorOf(const mg::SceneObject* obj) {
  return obj->FindComponent<mg::FrameAnimator>();
}

void SetActiveIfSet(const mg::Ref<mg::SceneObject>& obj, bool active) {
  if (obj) mg::SetObjectActive(obj.Get(), active);
}

}  // namespace

// ---- WorkingDragTool ----

void WorkingDragTool::StartWork(const mg::Ref<mg::SceneObject>& pressBurst) {
  Play(tool_working_sound);
  Play(shower_particles);
  Play(mobility_particles);
  frame::Burst(pressBurst, Self()->WorldPosition(), BurstOrder::Template);
  ArrowTo(arrowNext_position);
  if (PressDrivesAnimator())
    if (auto* animator = AnimatorOf(Self())) animator->Play();
  SetActiveIfSet(Where_To_Tool_Work, true);
}

void WorkingDragTool::StopWork() {
  Stop(tool_working_sound);
  Stop(shower_particles);
  Stop(mobility_particles);
  ArrowTo(arrowSelf_position);
  if (PressDrivesAnimator())
    if (auto* animator = AnimatorOf(Self())) animator->Stop();
  SetActiveIfSet(Where_To_Tool_Work, false);
}

void WorkingDragTool::Functionality_Off() {
  Stop(tool_working_sound);
  Stop(shower_particles);
  Stop(mobility_particles);
  if (arrowSelf_position) HideArrow();
  // Stops the animator without asking PressDrivesAnimator, unlike StopWork.
  if (auto* animator = AnimatorOf(Self())) animator->Stop();
  SetActiveIfSet(Where_To_Tool_Work, false);
}

// ---- FullDragTool ----

void FullDragTool::Arm() {
  Play(tool_voice_sound);
  ArrowTo(arrowSelf_position);
}

void FullDragTool::PressEffects() { StartWork(Particles); }

void FullDragTool::OnInsideZone() {
  LogLine("testtttt");
  Play(tool_fix_sound);
  HideArrow();
  // Without a pose the tool is neither fixed nor removed, and DropAction is not called.
  if (!fixed_position) return;
  SnapAndRemove(fixed_position.Get());
  // Comes after the snap, so the step it calls finds the tool already in its final place.
  DropAction();
}

void FullDragTool::ReleaseEffects() { StopWork(); }

}  // namespace frame
