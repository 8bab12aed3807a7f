/*
 * Ends the dial scene in one of two ways that differ only in the object revealed; both start the
 * two dials and schedule the same completion.
 */
#include "cooking/dial_cooking/scene33.h"

#include "cooking/step_framework/counting_script.h"
#include "cooking/step_framework/result_reveal.h"
#include "frame/game_manager.h"

namespace cooking {

void Scene33::Describe(mg::ClassBuilder<Scene33>& c) {
  c.Method("Function1", &Scene33::Function1).Method("Function2", &Scene33::Function2);
}

const std::string& Scene33::HomeCompletion() const {
  return frame::GameManager::Instance().Enable_Drag_function;
}

void Scene33::Function1() { Finish("Bowl"); }

void Scene33::Function2() { Finish("cheez"); }

// Each enabling restarts a dial.
void Scene33::Finish(const char* reveal) {
  EnableOn<Counting_Script>("needle1");
  EnableOn<Counting_Script>("needle2");
  EnableOn<Result_img>(reveal);
  // The 10 s count from this call, not from the end of the dials or the reveal, so lengthening
  // either does not postpone the completion.
  CallLater("Complete_Scene", 10);
}

}  // namespace cooking
