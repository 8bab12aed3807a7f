// The plain step-framework controller (object "Scene_Latest"): the first frame arms the slot
// starting_index; the send-home move ends with GameManager.Enable_Drag_function, which nothing
// writes, so the scene data chains the items through the pours' own names.
#pragma once

#include "cooking/step_framework/step_controller.h"

namespace cooking {

class Scene_Latest : public StepController {
  MG_CLASS(Scene_Latest, StepController)
 protected:
  void StartLoop() override { Common_Drag_Enable(); }
  const std::string& HomeCompletion() const override;
};

}  // namespace cooking
