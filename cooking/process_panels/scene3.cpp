/*
 * Drives the process-panel scene through steps that call each other by registered name. Function1
 * clears the panels and hands over to the inherited drag loop, while Function2 and Function3 form
 * a timed ending that leads to Complete_Scene.
 */
#include "cooking/process_panels/scene3.h"

#include "cooking/step_framework/counting_script.h"
#include "cooking/step_framework/result_reveal.h"
#include "frame/game_manager.h"
#include "frame/one_shots.h"
#include "platform/media.h"

namespace cooking {

void Scene3::Describe(mg::ClassBuilder<Scene3>& c) {
  // The delayed call in Function2 finds Function3 by this name, so the two strings must stay
  // equal.
  c.Method("Function1", &Scene3::Function1)
      .Method("Function2", &Scene3::Function2)
      .Method("Function3", &Scene3::Function3);
}

const std::string& Scene3::HomeCompletion() const {
  return frame::GameManager::Instance().oil_rotate_function2;
}

void Scene3::Function1() {
  EnableOn<frame::Up>("first_process");
  EnableOn<frame::Up>("second_process");
  CallLater("Common_Drag_Enable", 2);
}

// Each enabling restarts a dial.
void Scene3::RunDials() {
  EnableOn<Counting_Script>("needle1");
  EnableOn<Counting_Script>("needle2");
}

void Scene3::Function2() {
  RunDials();
  EnableOn<Result_img>("Bowl");
  CallLater("Function3", 12);
}

void Scene3::Function3() {
  // The dials can run again, but a Result_img acts once, so the final reveal sits on a different
  // object.
  RunDials();
  EnableOn<Result_img>("final_color_bowl");
  EnableOn<mg::SoundPlayer>("final_color_bowl");
  CallLater("Complete_Scene", 12);
}

}  // namespace cooking
