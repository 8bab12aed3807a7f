#include "cooking/controllers/cooking_controller.h"

#include "platform/media.h"

void CookingController::Describe(mg::ClassBuilder<CookingController>& c) {
  c.Method("AdsShow", &CookingController::AdsShow);
}

void CookingController::OnCreated() {
  MakeHomeMarkers();
  imgNumber = 2;
  CallLater("AdsShow", 4);
}

void CookingController::OnFirstFrame() {
  PlaceEdgesAndNext();
  BeginScene();
}

void CookingController::Complete_Scene() {
  if (PlaysEndSound())
    if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Play();
  SceneController::Complete_Scene();
}

void CookingController::SendHome(int slot, const std::string& onComplete) {
  MoveTo(Slot(slot), Home(slot), 1.5f, 0, mg::Easing::EaseInBack, onComplete);
}

mg::SceneObject* CookingController::Named(const char* name) const {
  mg::SceneObject* obj = FindObject(name).Get();
  if (!obj) mg::ThrowScriptError(std::string("no active object '") + name + "'");
  return obj;
}

void CookingController::StepBurst(mg::Vec3 at) {
  CloneObject(mg::Require(Particles1, "Particles1"), at, mg::Quat::Identity());
}
