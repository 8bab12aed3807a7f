#include "patient_care/washing/third_scene.h"

#include "patient_care/washing/zone_drags.h"
#include "platform/media.h"

void Third_Scene::Describe(mg::ClassBuilder<Third_Scene>& c) {
  c.Method("AdsShow", &Third_Scene::AdsShow)
      .Method("Button1", &Third_Scene::Button1)
      .Method("Button2", &Third_Scene::Button2)
      .Method("Button3", &Third_Scene::Button3)
      .Method("Button4", &Third_Scene::Button4)
      .Method("T1_Coming", &Third_Scene::T1_Coming)
      .Method("T2_Coming", &Third_Scene::T2_Coming)
      .Method("T3_Coming", &Third_Scene::T3_Coming)
      .Method("T4_Coming", &Third_Scene::T4_Coming)
      .Method("Tool1", &Third_Scene::Tool1)
      .Method("Tool2", &Third_Scene::Tool2)
      .Method("Tool3", &Third_Scene::Tool3)
      .Method("Tool4", &Third_Scene::Tool4);
}

// The empty advertising hook is scheduled at creation, not on the first frame.
void Third_Scene::OnCreated() {
  DoctorController::OnCreated();
  CallLater("AdsShow", 4);
}

void Third_Scene::Button1() { HandOut(1, "T1_Coming", true); }
void Third_Scene::Button2() { HandOut(2, "T2_Coming", true); }
void Third_Scene::Button3() { HandOut(3, "T3_Coming", true); }
void Third_Scene::Button4() { HandOut(4, "T4_Coming", true); }

void Third_Scene::T1_Coming() { EnableOnSlot<Shower_Drag>(6); }
void Third_Scene::T2_Coming() { EnableOnSlot<Soup_Drag>(7); }
void Third_Scene::T3_Coming() { EnableOnSlot<Shower_Drag>(8); }
void Third_Scene::T4_Coming() { EnableOnSlot<Cloth_Drag>(9); }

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
