#include "cooking/dial_cooking/wire_drag_latest.h"

#include "frame/game_manager.h"
#include "frame/one_shots.h"
#include "frame/templates/clones.h"
#include "platform/tween.h"

namespace cooking {

namespace {

constexpr float kBehindCamera = -15000;  // depth of a wire that starts off its pick zone

void SetActiveIfSet(const mg::Ref<mg::SceneObject>& obj, bool active) {
  if (obj) mg::SetObjectActive(obj.Get(), active);
}

mg::FrameAnimator* AnimatorOf(const mg::SceneObject* obj) {
  return obj->FindComponent<mg::FrameAnimator>();
}

}  // namespace

void Wire_Drag_Latest::Describe(mg::ClassBuilder<Wire_Drag_Latest>& c) {
  c.Field("Indication", &Wire_Drag_Latest::Indication)
      .Field("IndicationPosition", &Wire_Drag_Latest::IndicationPosition)
      .Field("Rects", &Wire_Drag_Latest::Rects)
      .Field("toolPick_Particles", &Wire_Drag_Latest::toolPick_Particles)
      .Field("fixed_Particles", &Wire_Drag_Latest::fixed_Particles)
      .Field("Particles4", &Wire_Drag_Latest::Particles4)
      .Field("fixed_position", &Wire_Drag_Latest::fixed_position)
      .Field("tool_voice_sound", &Wire_Drag_Latest::tool_voice_sound)
      .Field("tool_fix_sound", &Wire_Drag_Latest::tool_fix_sound)
      .Field("tool_working_sound", &Wire_Drag_Latest::tool_working_sound)
      .Field("Where_To_Tool_Work", &Wire_Drag_Latest::Where_To_Tool_Work)
      .Field("Arrow", &Wire_Drag_Latest::Arrow)
      .Field("arrowSelf_position", &Wire_Drag_Latest::arrowSelf_position)
      .Field("arrowNext_position", &Wire_Drag_Latest::arrowNext_position)
      .Field("shower_particles", &Wire_Drag_Latest::shower_particles)
      .Field("mobility_particles", &Wire_Drag_Latest::mobility_particles)
      .Field("sprite_change", &Wire_Drag_Latest::sprite_change)
      .Field("folder_name", &Wire_Drag_Latest::folder_name)
      .Field("onPressSprite", &Wire_Drag_Latest::onPressSprite)
      .Field("onReleaseSprite", &Wire_Drag_Latest::onReleaseSprite)
      .Field("target_object", &Wire_Drag_Latest::target_object)
      .Field("fixed_object_parent", &Wire_Drag_Latest::fixed_object_parent)
      .Field("function_Name", &Wire_Drag_Latest::function_Name)
      .Field("drag_counting", &Wire_Drag_Latest::drag_counting)
      .Field("drag_couting_limit", &Wire_Drag_Latest::drag_couting_limit)
      .Field("spriteAnimation", &Wire_Drag_Latest::spriteAnimation)
      .Field("deactive_list", &Wire_Drag_Latest::deactive_list)
      .Field("active_list", &Wire_Drag_Latest::active_list)
      .Field("line", &Wire_Drag_Latest::line)
      .Method("Functionality_Off", &Wire_Drag_Latest::Functionality_Off);
}

mg::SceneObject* Wire_Drag_Latest::Spark() const { return mg::Require(spriteAnimation, "spriteAnimation"); }

mg::Polyline* Wire_Drag_Latest::Wire() const { return mg::Require(line, "line"); }

// The voice on a player of its own, the arrow on the end, and a fresh count for the panel.
void Wire_Drag_Latest::Arm() {
  if (tool_voice_sound) {
    mg::AttachComponent<mg::SoundPlayer>(Self())->PlayOnStart = false;
    Self()->FindComponent<mg::SoundPlayer>()->PlayOnce(tool_voice_sound);
  }
  ArrowTo(arrowSelf_position);
  if (!onPressSprite.empty()) sprite_change = Self();
  int& count = frame::GameManager::Instance().drag_couting;
  count = 0;
  drag_counting = count;
}

void Wire_Drag_Latest::PressEffects() {
  const mg::Vec3 p = Grip();
  Wire()->SetPoint(0, {p.x, p.y, kBehindCamera});
  Play(tool_working_sound);
  Play(shower_particles);
  Play(mobility_particles);
  frame::Burst(toolPick_Particles, Self()->WorldPosition(), frame::BurstOrder::Template);
  ArrowTo(arrowNext_position);
  if (auto* animator = AnimatorOf(Self())) animator->Play();
  SetActiveIfSet(Where_To_Tool_Work, true);
  ShowSprite(onPressSprite);
  if (spriteAnimation)
    mg::Require(AnimatorOf(spriteAnimation.Get()), "FrameAnimator of spriteAnimation")->Play();
  if (InsideZone(0, p)) {
    Spark()->SetLocalScale({1, 1, 1});
    Wire()->SetPoint(0, {p.x, p.y, 0});
  }
}

// The end stays put: only the wire's far point and the spark follow the pointer.
void Wire_Drag_Latest::OnPressDrag() {
  if (PressRefused()) return;
  const mg::Vec3 p = Grip();
  Wire()->SetPoint(1, {p.x, p.y, 0});
  Spark()->SetLocalPosition({p.x, p.y, 1});
  ActionMoveEvent.Raise();
}

void Wire_Drag_Latest::ReleaseEffects() {
  Wire()->SetPoint(0, {0, 0, 0});
  Wire()->SetPoint(1, {0, 0, 0});
  Stop(tool_working_sound);
  Stop(shower_particles);
  Stop(mobility_particles);
  ArrowTo(arrowSelf_position);
  if (auto* animator = AnimatorOf(Self())) animator->Stop();
  SetActiveIfSet(Where_To_Tool_Work, false);
  ShowSprite(onReleaseSprite);
  if (spriteAnimation)
    mg::Require(AnimatorOf(spriteAnimation.Get()), "FrameAnimator of spriteAnimation")->Stop();
  Spark()->SetLocalScale({0, 0, 0});
  // Where the pointer let go, not where the end went back to.
  if (InsideZone(1, Grip())) Join();
}

void Wire_Drag_Latest::Join() {
  frame::Burst(fixed_Particles, mg::Require(mg::At(Rects, 1), "Rects[1]")->WorldPosition(),
               frame::BurstOrder::Template);
  if (Particles4)
    frame::Burst(Particles4, mg::Require(FindObject("wiresBase"), "wiresBase")->WorldPosition(),
                 frame::BurstOrder::Template);
  for (auto& obj : deactive_list) mg::SetObjectActive(mg::Require(obj, "deactive_list entry"), false);
  for (auto& obj : active_list) mg::SetObjectActive(mg::Require(obj, "active_list entry"), true);
  mg::TweenShakePosition(mg::Require(FindObject("WireRepairDialog"), "WireRepairDialog"),
                         mg::TweenRequest().Amount({0.1f, 0.1f, 0.1f}).Time(0.4f));
  if (!target_object) return;
  int& count = frame::GameManager::Instance().drag_couting;
  ++count;
  if (count == drag_couting_limit) EndPanel();
}

// The panel flies off, the scene goes on, and the stove lights.
void Wire_Drag_Latest::EndPanel() {
  mg::SceneObject* panel = mg::Require(FindObject("WireRepairDialog"), "WireRepairDialog");
  mg::SetComponentEnabled(mg::Require(panel->FindComponent<frame::Up>(), "Up of WireRepairDialog"),
                          true);
  SendByName(target_object.Get(), function_Name);
  for (const char* flame : {"stove_fire", "stove_fire1", "lighter_fire"}) {
    mg::SceneObject* obj = mg::Require(FindObject(flame), flame);
    mg::Require(obj->FindComponent<mg::SpriteImage>(), flame)->shown = true;
  }
}

void Wire_Drag_Latest::ShowSprite(const std::string& name) {
  if (!sprite_change) return;
  auto* image =
      mg::Require(sprite_change->FindComponent<mg::SpriteImage>(), "SpriteImage of sprite_change");
  image->SetSprite(mg::LoadAsset(GetEngine(), folder_name + "/" + name));
}

void Wire_Drag_Latest::Functionality_Off() {
  Stop(tool_working_sound);
  Stop(shower_particles);
  Stop(mobility_particles);
  if (arrowSelf_position) HideArrow();
  if (auto* animator = AnimatorOf(Self())) animator->Stop();
  SetActiveIfSet(Where_To_Tool_Work, false);
}

}  // namespace cooking
