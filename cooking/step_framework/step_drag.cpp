/*
 * Implements what the step framework's drags have in common: press and release effects, the sprite
 * swap and the shared drop count.
 */
#include "cooking/step_framework/step_drag.h"

#include "frame/game_manager.h"

namespace cooking {

void StepDragTool::PressEffects() {
  StartWork(toolPick_Particles);
  ShowSprite(onPressSprite);
}

void StepDragTool::ReleaseEffects() {
  StopWork();
  ShowSprite(onReleaseSprite);
}

void StepDragTool::ArmArrowAndSprite() {
  ArrowTo(arrowSelf_position);
  // Replaces any sprite_change from the scene data with the tool itself.
  if (!onPressSprite.empty()) sprite_change = Self();
}

bool StepDragTool::CountReachesLimit() {
  if (!target_object) return false;
  int& count = frame::GameManager::Instance().drag_couting;
  ++count;
  // With a limit of 3 only the third counted drop returns true; the count is not reset here.
  return count == drag_couting_limit;
}

void StepDragTool::ShowSprite(const std::string& name) {
  if (!sprite_change) return;
  auto* image =
      mg::Require(sprite_change->FindComponent<mg::SpriteImage>(), "SpriteImage of sprite_change");
  image->SetSprite(mg::LoadAsset(GetEngine(), folder_name + "/" + name));
}

}  // namespace cooking
