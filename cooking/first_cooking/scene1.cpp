#include "cooking/first_cooking/scene1.h"

#include "frame/game_manager.h"
#include "frame/templates/zone_drag.h"
#include "platform/media.h"
#include "platform/tween.h"

namespace cooking {

void Scene1::Describe(mg::ClassBuilder<Scene1>& c) {
  c.Method("T1_Coming", &Scene1::T1_Coming)
      .Method("Tool1", &Scene1::Tool1)
      .Method("Tool2", &Scene1::Tool2)
      .Method("Tool3", &Scene1::Tool3)
      .Method("Tool4", &Scene1::Tool4);
}

void Scene1::OnCreated() {
  CookingController::OnCreated();
  frame::GameManager::Instance().drag_couting = 0;
}

// The container comes in from where the edge objects took it.
void Scene1::BeginScene() { MoveTo(Slot(5), Home(5), 2, 1, mg::Easing::Linear, "T1_Coming"); }

// The container has arrived: the sugar pack goes live, as the next two items do in their turn.
void Scene1::T1_Coming() { ArmSlot<SugerPack_Drag>(2); }
void Scene1::T2_Coming() { ArmSlot<IceCreamPack_Drag>(3); }
void Scene1::T3_Coming() { ArmSlot<EggTray_Drag>(4); }
void Scene1::T4_Coming() { ArmSlot<frame::Cloth_Drag>(9); }

void Scene1::Tool1() {
  StepBurst(Slot(2)->WorldPosition());
  T2_Coming();
}

void Scene1::Tool2() {
  StepBurst(Slot(3)->WorldPosition());
  T3_Coming();
}

// The container leaves 10 units to the right, taking what was dropped on it.
void Scene1::Tool3() {
  StepBurst(Slot(4)->WorldPosition());
  mg::TweenMove(Slot(5), mg::TweenRequest()
                             .X(Home(5).x + 10)
                             .Time(2)
                             .Delay(1)
                             .Ease(mg::Easing::Linear)
                             .OnComplete("Complete_Scene", Self()));
}

void Scene1::Tool4() {
  ComponentOn<mg::SpriteImage>("Arrow")->SetColor({1, 1, 1, 0});
  Complete_Scene();
}

}  // namespace cooking
