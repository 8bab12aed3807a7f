#include "cooking/drags/ingredient_drag.h"

#include "cooking/mixer/scene2.h"
#include "cooking/pour/oil_rotate.h"
#include "cooking/step_call.h"

void PouringDrag::DropAction() {
  mg::SetComponentEnabled(mg::Require(Self()->FindComponent<Oil_Rotate>(), "Oil_Rotate"), true);
}

mg::FrameAnimator* MixerDrag::MovingPart() const {
  if (!sprite_animator) return nullptr;
  return mg::Require(sprite_animator->Object()->FindComponent<mg::FrameAnimator>(),
                     "FrameAnimator of sprite_animator");
}

void MixerDrag::PressEffects() {
  FullDragTool::PressEffects();
  if (auto* part = MovingPart()) part->Play();
}

void MixerDrag::ReleaseEffects() {
  FullDragTool::ReleaseEffects();
  if (auto* part = MovingPart()) part->Stop();
}

void MixerDrag::Functionality_Off() {
  FullDragTool::Functionality_Off();
  if (auto* part = MovingPart()) part->Stop();
}

void Machine_Drag::DropAction() { CallStep<Scene2>(GetEngine(), "Scene2", "Tool4"); }
