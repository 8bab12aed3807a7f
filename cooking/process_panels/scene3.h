// The process-panel controller (object "Scene3"). Nothing is armed at the start: "Function1"
// flies the two process panels off and arms the slot starting_index 2 s later. Each send-home
// ends with the last pour's oil_rotate_function2 (by default "Common_Drag_Enable": the next
// item). "Function2" runs the dials and the first reveal, 12 s later Function3 runs the dials
// again with the final reveal, and 12 s after that the Next button slides in.
#pragma once

#include "cooking/step_framework/step_controller.h"

namespace cooking {

class Scene3 : public StepController {
  MG_CLASS(Scene3, StepController)
 public:
  void Function1();
  void Function2();
  static void Describe(mg::ClassBuilder<Scene3>& c);

 protected:
  const std::string& HomeCompletion() const override;

 private:
  void Function3();
  void RunDials();
};

}  // namespace cooking
