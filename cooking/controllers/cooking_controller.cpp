#include "cooking/controllers/cooking_controller.h"

#include "platform/media.h"

namespace cooking {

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

}  // namespace cooking
