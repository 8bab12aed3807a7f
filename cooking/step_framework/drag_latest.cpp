/*
 * Gives the step framework's item its behaviour at the first frame and in its zone. Arm prepares
 * sound, arrow and sprite; OnInsideZone plays the fix sound and leads to Drop, which hands the
 * item over to its pour and counts it.
 */
#include "cooking/step_framework/drag_latest.h"

#include "cooking/step_framework/item_sound.h"
#include "cooking/step_framework/oil_rotate_latest.h"
#include "frame/game_manager.h"
#include "frame/templates/clones.h"

namespace cooking {

void Drag_Latest::Arm() {
  drag_counting = frame::GameManager::Instance().drag_couting;
  PlayOnceOn(Self(), tool_voice_sound);
  ArmArrowAndSprite();
}

void Drag_Latest::OnInsideZone() {
  LogLine("testtttt");
  PlayOnceOn(Self(), tool_fix_sound);
  HideArrow();
  // Drop relies on this check. Without a snap pose the sound and the arrow are handled, but
  // nothing is snapped, poured or counted.
  if (fixed_position) Drop();
}

void Drag_Latest::Drop() {
  mg::SceneObject* pose = fixed_position.Get();
  SnapAndRemove(pose);
  auto* image = mg::Require(Self()->FindComponent<mg::SpriteImage>(), "SpriteImage of the item");
  image->SetDrawOrder(
      mg::Require(pose->FindComponent<mg::SpriteImage>(), "SpriteImage of fixed_position")
          ->DrawOrder());
  if (auto* pour = Self()->FindComponent<Oil_Rotate_Latest>()) mg::SetComponentEnabled(pour, true);
  frame::Burst(fixed_Particles, Self()->WorldPosition(), frame::BurstOrder::Template);
  if (fixed_object_parent) Self()->Reparent(fixed_object_parent.Get());
  // CountReachesLimit is false while target_object is unset, so the send is reached only with a
  // target.
  if (CountReachesLimit()) SendByName(target_object.Get(), function_Name);
}

}  // namespace cooking
