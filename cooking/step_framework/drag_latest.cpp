#include "cooking/step_framework/drag_latest.h"

#include "cooking/step_framework/item_sound.h"
#include "cooking/step_framework/oil_rotate_latest.h"
#include "frame/game_manager.h"
#include "frame/templates/clones.h"

namespace cooking {

void Drag_Latest::Describe(mg::ClassBuilder<Drag_Latest>& c) {
  c.Field("Indication", &Drag_Latest::Indication)
      .Field("IndicationPosition", &Drag_Latest::IndicationPosition)
      .Field("Rects", &Drag_Latest::Rects)
      .Field("toolPick_Particles", &Drag_Latest::toolPick_Particles)
      .Field("fixed_Particles", &Drag_Latest::fixed_Particles)
      .Field("fixed_position", &Drag_Latest::fixed_position)
      .Field("tool_voice_sound", &Drag_Latest::tool_voice_sound)
      .Field("tool_fix_sound", &Drag_Latest::tool_fix_sound)
      .Field("tool_working_sound", &Drag_Latest::tool_working_sound)
      .Field("Where_To_Tool_Work", &Drag_Latest::Where_To_Tool_Work)
      .Field("Arrow", &Drag_Latest::Arrow)
      .Field("arrowSelf_position", &Drag_Latest::arrowSelf_position)
      .Field("arrowNext_position", &Drag_Latest::arrowNext_position)
      .Field("shower_particles", &Drag_Latest::shower_particles)
      .Field("mobility_particles", &Drag_Latest::mobility_particles)
      .Field("sprite_change", &Drag_Latest::sprite_change)
      .Field("folder_name", &Drag_Latest::folder_name)
      .Field("onPressSprite", &Drag_Latest::onPressSprite)
      .Field("onReleaseSprite", &Drag_Latest::onReleaseSprite)
      .Field("target_object", &Drag_Latest::target_object)
      .Field("fixed_object_parent", &Drag_Latest::fixed_object_parent)
      .Field("function_Name", &Drag_Latest::function_Name)
      .Field("drag_counting", &Drag_Latest::drag_counting)
      .Field("drag_couting_limit", &Drag_Latest::drag_couting_limit)
      .Method("Functionality_Off", &Drag_Latest::Functionality_Off);
}

void Drag_Latest::Arm() {
  drag_counting = frame::GameManager::Instance().drag_couting;
  PlayOnceOn(Self(), tool_voice_sound);
  ArrowTo(arrowSelf_position);
  if (!onPressSprite.empty()) sprite_change = Self();
}

void Drag_Latest::PressEffects() {
  StartWork(toolPick_Particles);
  ShowSprite(onPressSprite);
}

void Drag_Latest::OnInsideZone() {
  LogLine("testtttt");
  PlayOnceOn(Self(), tool_fix_sound);
  HideArrow();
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
  CountDrop();
}

void Drag_Latest::CountDrop() {
  if (!target_object) return;
  int& count = frame::GameManager::Instance().drag_couting;
  ++count;
  if (count == drag_couting_limit) SendByName(target_object.Get(), function_Name);
}

void Drag_Latest::ReleaseEffects() {
  StopWork();
  ShowSprite(onReleaseSprite);
}

void Drag_Latest::ShowSprite(const std::string& name) {
  if (!sprite_change) return;
  auto* image =
      mg::Require(sprite_change->FindComponent<mg::SpriteImage>(), "SpriteImage of sprite_change");
  image->SetSprite(mg::LoadAsset(GetEngine(), folder_name + "/" + name));
}

}  // namespace cooking
