#include "patient_care/controllers/doctor_controller.h"

#include "frame/one_shots.h"
#include "frame/sprite_button.h"
#include "platform/media.h"
#include "platform/tween.h"

namespace patient_care {

using frame::BurstOrder;
using frame::SpriteButton;

namespace {

SpriteButton* ButtonOf(mg::SceneObject* obj) {
  return mg::Require(obj->FindComponent<SpriteButton>(), "SpriteButton");
}

}  // namespace

void DoctorController::Describe(mg::ClassBuilder<DoctorController>& c) {
  c.Method("Buttons_Coming", &DoctorController::Buttons_Coming)
      .Method("Buttons_Coming_Ending", &DoctorController::Buttons_Coming_Ending);
}

void DoctorController::OnCreated() {
  MakeHomeMarkers();
  // The first two slots are Next and Back, so five task buttons are slots 2 to 6.
  for (int k = 2; k <= TaskButtonCount() + 1; ++k) {
    mg::SceneObject* slot = Slot(k);
    if (SkipsSlotsWithoutButton() && !slot->FindComponent<SpriteButton>()) continue;
    mg::SetComponentEnabled(ButtonOf(slot), false);
  }
  imgNumber = 2;
}

void DoctorController::OnFirstFrame() {
  PlaceEdgesAndNext();
  Buttons_Coming();
  AfterArrivals();
}

void DoctorController::Buttons_Coming() {
  // Equal travel times with delays of 0, 1, 2 s and so on make the slots land in index order.
  // Buttons_Coming_Ending relies on this, as it is not told which slot landed and takes imgNumber
  // for it.
  for (int k = 2; k <= TaskButtonCount() + 1; ++k)
    MoveTo(Slot(k), Home(k), 2, static_cast<float>(k - 2), mg::Easing::EaseOutBounce,
           "Buttons_Coming_Ending");
}

void DoctorController::Buttons_Coming_Ending() {
  Burst(Particles3, Slot(imgNumber)->WorldPosition(), BurstOrder::Top);
  imgNumber += 1;
  AfterLanding();
}

void DoctorController::AfterLanding() {
  // The count reaches 5 when slot 4, the third to arrive, has landed.
  if (imgNumber == 5) MakeFirstButtonLive();
}

void DoctorController::MakeFirstButtonLive() { OfferButton(2); }

void DoctorController::OfferButton(int slot) { mg::AttachComponent<frame::Enable_SpriteButton>(Slot(slot)); }

void DoctorController::FlyAway(int slot) {
  StopToolWork(Slot(slot));
  EnableOnSlot<frame::Up>(slot);
}

void DoctorController::FlyAway(const char* objectName) {
  StopToolWork(mg::Require(FindObject(objectName), objectName));
  EnableOn<frame::Up>(objectName);
}

// Only what loops: a one-shot (a voice, a fix sound) plays out by itself.
void DoctorController::StopToolWork(mg::SceneObject* tool) {
  for (mg::SoundPlayer* sound : tool->FindComponentsInTree<mg::SoundPlayer>()) {
    const bool loops = sound->loop || (sound->clip && sound->clip->loop);
    if (loops && sound->IsPlaying()) sound->Stop();
  }
  for (mg::ParticleEmitter* emitter : tool->FindComponentsInTree<mg::ParticleEmitter>())
    if (emitter->loop && emitter->IsPlaying()) emitter->Stop();
}

void DoctorController::HandOut(int task, const std::string& arrival, bool stopButtonTweens) {
  // Task 1 pairs button slot 2 with tool slot 6.
  HandOutFrom(task + 1, task + 5, arrival, stopButtonTweens);
}

void DoctorController::HandOutFrom(int buttonSlot, int toolSlot, const std::string& arrival,
                                   bool stopButtonTweens) {
  mg::SceneObject* button = Slot(buttonSlot);
  mg::SceneObject* tool = Slot(toolSlot);
  if (stopButtonTweens) mg::StopTweens(button);
  mg::AttachComponent<frame::Rotation1>(button);
  Burst(Particles2, button->WorldPosition(), BurstOrder::Top);
  // Off from the press on, so the button cannot hand its tool out again unless it is offered anew.
  mg::SetComponentEnabled(ButtonOf(button), false);
  MoveTo(tool, Home(toolSlot), 2, 1, mg::Easing::EaseOutBounce, arrival);
}

void ToolArmingController::Describe(mg::ClassBuilder<ToolArmingController>& c) {
  c.Method("AdsShow", &ToolArmingController::AdsShow)
      .Method("Button1", &ToolArmingController::Button1)
      .Method("Button2", &ToolArmingController::Button2)
      .Method("Button3", &ToolArmingController::Button3)
      .Method("Button4", &ToolArmingController::Button4)
      .Method("T1_Coming", &ToolArmingController::T1_Coming)
      .Method("T2_Coming", &ToolArmingController::T2_Coming)
      .Method("T3_Coming", &ToolArmingController::T3_Coming)
      .Method("T4_Coming", &ToolArmingController::T4_Coming);
}

}  // namespace patient_care
