#include "cooking/step_framework/step_controller.h"

#include "cooking/step_framework/drag_latest.h"
#include "frame/game_manager.h"
#include "platform/media.h"
#include "platform/shapes.h"

namespace cooking {

void StepController::Describe(mg::ClassBuilder<StepController>& c) {
  c.Field("starting_index", &StepController::starting_index)
      .Method("Common_Drag_Enable", &StepController::Common_Drag_Enable)
      .Method("Common_function", &StepController::Common_function)
      .Method("AdsShow", &StepController::AdsShow);
}

void StepController::OnCreated() {
  MakeHomeMarkers();
  imgNumber = 2;
  CallLater("AdsShow", 4);
}

void StepController::OnFirstFrame() {
  PlaceEdgesAndNext();
  frame::GameManager::Instance().Enable_Drag_Index = starting_index;
  BeginScene();
}

void StepController::Complete_Scene() {
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Play();
  SceneControllerCore::Complete_Scene();
}

// A slot without a Drag_Latest (the Next button, say) arms nothing, its shape included.
void StepController::Common_Drag_Enable() {
  mg::SceneObject* item = Slot(frame::GameManager::Instance().Enable_Drag_Index);
  mg::SetComponentEnabled(mg::Require(item->FindComponent<Drag_Latest>(), "Drag_Latest"), true);
  mg::SetComponentEnabled(mg::Require(item->FindComponent<mg::Shape2D>(), "Shape2D"), true);
}

void StepController::Common_function() {
  const int slot = frame::GameManager::Instance().index_array;
  MoveTo(Slot(slot), Home(slot), 1.5f, 0, mg::Easing::EaseInBack, HomeCompletion());
}

}  // namespace cooking
