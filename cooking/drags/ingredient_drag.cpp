/*
 * Supplies the drop actions and the held effects of the drag members: a drop either calls a
 * controller step by name or enables the item's pour, and a mixer drives a second animator beside
 * the shared press and release effects.
 */
#include "cooking/drags/ingredient_drag.h"

#include "cooking/pour/oil_rotate.h"
#include "frame/templates/step_calls.h"

namespace cooking {

void IngredientDrag::ReportTo(std::string_view objectName, std::string_view className,
                              std::string_view step) {
  frame::CallStepByName(GetEngine(), objectName, className, step, frame::IfMissing::Loud);
}

void PouringDrag::DropAction() {
  mg::SetComponentEnabled(mg::Require(Self()->FindComponent<Oil_Rotate>(), "Oil_Rotate"), true);
}

// Null means no sprite_animator is set, which the callers accept; a set one needs a FrameAnimator
// on its object.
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

}  // namespace cooking
