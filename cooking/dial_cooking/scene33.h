// The dial cooking controller (object "Scene33"). Nothing is armed at the start: a message
// "Common_Drag_Enable" (the wire panel's last join) arms the slot starting_index, and the items
// chain on through the names their pours send. The send-home move ends with
// GameManager.Enable_Drag_function, which nothing writes. "Function1" and "Function2" run both
// dials and reveal "Bowl" or "cheez"; the Next button slides in 10 s later.
#pragma once

#include "cooking/step_framework/step_controller.h"

namespace cooking {

class Scene33 : public StepController {
  MG_CLASS(Scene33, StepController)
 public:
  void Function1();
  void Function2();
  static void Describe(mg::ClassBuilder<Scene33>& c);

 protected:
  const std::string& HomeCompletion() const override;

 private:
  void Finish(const char* reveal);
};

}  // namespace cooking
