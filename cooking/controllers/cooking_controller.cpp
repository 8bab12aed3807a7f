/*
 * Supplies the start, the send-home moves, the mixing and the ending that cooking controllers
 * share, written once for both layers of the scene template. Creation and first frame are separate
 * steps: markers are made in the first, and BeginScene runs only in the second, after the edges
 * and the Next button are placed. Later steps are chained by the names handed to moves, tweens and
 * delayed calls.
 */
#include "cooking/controllers/cooking_controller.h"

#include "frame/one_shots.h"
#include "platform/media.h"
#include "platform/tween.h"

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

template <class Layer>
void CookingLayer<Layer>::SendHomeWithBurst(int slot, const std::string& onComplete) {
  SendHome(slot, onComplete);
  StepBurst(this->Slot(slot)->WorldPosition());
}

template <class Layer>
void CookingLayer<Layer>::Mix(std::span<const char* const> layers, const char* mixed) {
  for (const char* name : layers) this->template EnableOn<frame::Color_0>(name);
  // "Tool44" is sent to this controller about 4 s after the call (1 s delay plus 3 s fade), so a
  // controller that uses Mix has to register that name.
  mg::TweenColor(mg::Require(this->FindObject(mixed), mixed),
                 mg::TweenRequest().Alpha(1).Time(3).Delay(1).OnComplete("Tool44", this->Self()));
}

// The member bodies live in this file and the header declares these two instantiations extern, so
// a further layer needs a line in both places.
template class CookingLayer<frame::SceneControllerCore>;
template class CookingLayer<frame::SceneController>;

void CookingController::Describe(mg::ClassBuilder<CookingController>& c) {
  c.Method("AdsShow", &CookingController::AdsShow);
}

}  // namespace cooking
