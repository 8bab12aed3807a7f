/*
 * Runs the item loop on slot numbers kept in GameManager rather than in the controller.
 * Common_Drag_Enable arms one slot, the pour publishes the next values, and Common_function sends
 * the used slot home.
 */
#include "cooking/step_framework/step_controller.h"

#include "cooking/step_framework/drag_latest.h"
#include "frame/game_manager.h"

namespace cooking {

void StepController::Describe(mg::ClassBuilder<StepController>& c) {
  c.Field("starting_index", &StepController::starting_index)
      .Method("Common_Drag_Enable", &StepController::Common_Drag_Enable)
      .Method("Common_function", &StepController::Common_function)
      .Method("AdsShow", &StepController::AdsShow);
}

void StepController::BeginScene() {
  // Must precede StartLoop, which may arm a slot at once and would otherwise read whatever index
  // was there before.
  frame::GameManager::Instance().Enable_Drag_Index = starting_index;
  StartLoop();
}

// A slot without a Drag_Latest (the Next button, say) arms nothing, its shape included.
void StepController::Common_Drag_Enable() {
  ArmSlot<Drag_Latest>(frame::GameManager::Instance().Enable_Drag_Index);
}

void StepController::Common_function() {
  SendHome(frame::GameManager::Instance().index_array, HomeCompletion());
}

}  // namespace cooking
