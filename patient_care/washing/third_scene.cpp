/*
 * Arms one drag per task on slots 6 to 9 and moves on when a finisher reports a task done. The
 * first three steps offer a button, the fourth ends the scene, and each of them hides the hint
 * arrow.
 */
#include "patient_care/washing/third_scene.h"

#include "patient_care/washing/zone_drags.h"
#include "platform/media.h"

namespace patient_care {

void Third_Scene::Describe(mg::ClassBuilder<Third_Scene>& c) {
  // The finishers reach these steps by name through a call that is silent on failure, so a renamed
  // entry would leave the scene waiting.
  c.Method("Tool1", &Third_Scene::Tool1)
      .Method("Tool2", &Third_Scene::Tool2)
      .Method("Tool3", &Third_Scene::Tool3)
      .Method("Tool4", &Third_Scene::Tool4);
}

// The empty advertising hook is scheduled at creation, not on the first frame.
void Third_Scene::OnCreated() {
  DoctorController::OnCreated();
  CallLater("AdsShow", 4);
}

void Third_Scene::T1_Coming() { EnableOnSlot<Shower_Drag>(6); }
void Third_Scene::T2_Coming() { EnableOnSlot<Soup_Drag>(7); }
void Third_Scene::T3_Coming() { EnableOnSlot<Shower_Drag>(8); }
void Third_Scene::T4_Coming() { EnableOnSlot<frame::Cloth_Drag>(9); }

void Third_Scene::HideHintArrow() {
  mg::SceneObject* arrow = FindObject("Arrow").Get();
  if (!arrow) return;
  if (auto* image = arrow->FindComponent<mg::SpriteImage>()) image->SetColor({1, 1, 1, 0});
}

void Third_Scene::Tool1() {
  OfferButton(3);
  HideHintArrow();
}

void Third_Scene::Tool2() {
  OfferButton(4);
  HideHintArrow();
}

void Third_Scene::Tool3() {
  OfferButton(5);
  HideHintArrow();
}

void Third_Scene::Tool4() {
  HideHintArrow();
  Complete_Scene();
}

}  // namespace patient_care
