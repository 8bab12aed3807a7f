#include "cooking/dial_cooking/wire_drag_latest.h"

#include "frame/game_manager.h"
#include "frame/one_shots.h"
#include "frame/templates/clones.h"
#include "platform/tween.h"

namespace cooking {

namespace {

constexpr float kBehindCamera = -15000;  // depth of a wire that starts off its pick zone

}  // namespace

void Wire_Drag_Latest::Describe(mg::ClassBuilder<Wire_Drag_Latest>& c) {
  DescribeLayout(c);
  c.Field("Particles4", &Wire_Drag_Latest::Particles4)
      .Field("spriteAnimation", &Wire_Drag_Latest::spriteAnimation)
      .Field("deactive_list", &Wire_Drag_Latest::deactive_list)
      .Field("active_list", &Wire_Drag_Latest::active_list)
      .Field("line", &Wire_Drag_Latest::line);
}

mg::SceneObject* Wire_Drag_Latest::Spark() const {
  return mg::Require(spriteAnimation, "spriteAnimation");
}

mg::FrameAnimator* Wire_Drag_Latest::SparkAnimator() const {
  if (!spriteAnimation) return nullptr;
  return mg::Require(spriteAnimation->FindComponent<mg::FrameAnimator>(),
                     "FrameAnimator of spriteAnimation");
}

mg::Polyline* Wire_Drag_Latest::Wire() const { return mg::Require(line, "line"); }

// The voice on a player of its own, the arrow on the end, and a fresh count for the panel.
void Wire_Drag_Latest::Arm() {
  if (tool_voice_sound) {
    mg::AttachComponent<mg::SoundPlayer>(Self())->PlayOnStart = false;
    Self()->FindComponent<mg::SoundPlayer>()->PlayOnce(tool_voice_sound);
  }
  ArmArrowAndSprite();
  int& count = frame::GameManager::Instance().drag_couting;
  count = 0;
  drag_counting = count;
}

void Wire_Drag_Latest::PressEffects() {
  const mg::Vec3 p = Grip();  // the end itself: the grip was just taken there
  Wire()->SetPoint(0, {p.x, p.y, kBehindCamera});
  StepDragTool::PressEffects();
  if (auto* animator = SparkAnimator()) animator->Play();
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
  StepDragTool::ReleaseEffects();
  if (auto* animator = SparkAnimator()) animator->Stop();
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
  if (CountReachesLimit()) EndPanel();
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

}  // namespace cooking
