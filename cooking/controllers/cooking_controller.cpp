#include "cooking/controllers/cooking_controller.h"

#include "platform/media.h"

namespace cooking {

template <class Layer>
void CookingLayer<Layer>::OnCreated() {
  this->MakeHomeMarkers();
  imgNumber = 2;
  this->CallLater("AdsShow", 4);
}

template <class Layer>
void CookingLayer<Layer>::OnFirstFrame() {
  this->PlaceEdgesAndNext();
  BeginScene();
}

template <class Layer>
void CookingLayer<Layer>::Complete_Scene() {
  if (PlaysEndSound())
    if (auto* sound = this->Self()->template FindComponent<mg::SoundPlayer>()) sound->Play();
  Layer::Complete_Scene();
}

template <class Layer>
void CookingLayer<Layer>::SendHome(int slot, const std::string& onComplete) {
  this->MoveTo(this->Slot(slot), this->Home(slot), 1.5f, 0, mg::Easing::EaseInBack, onComplete);
}

template class CookingLayer<frame::SceneControllerCore>;
template class CookingLayer<frame::SceneController>;

void CookingController::Describe(mg::ClassBuilder<CookingController>& c) {
  c.Method("AdsShow", &CookingController::AdsShow);
}

}  // namespace cooking
