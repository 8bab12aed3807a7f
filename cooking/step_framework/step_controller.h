// The controller base of the data-driven step framework: the cooking controller on the lower
// layer of the scene controller template (no Next or Back handlers: the buttons carry their own
// component). Creation makes the home markers and asks for "AdsShow" 4 s later; the first frame
// sends the edge objects away, puts the Next button at x 10, publishes starting_index as the slot
// to arm and calls StartLoop(). The loop itself runs through GameManager:
//
//   Common_Drag_Enable  arms the slot GameManager.Enable_Drag_Index: its Drag_Latest on, then its
//                       Shape2D on.
//   Common_function     sends the slot GameManager.index_array home (1.5 s, easeInBack); the move
//                       ends with the name HomeCompletion() gives, sent to the controller.
//   Complete_Scene      plays the controller object's SoundPlayer, then slides the Next button in.
//
// The pours publish those values at their first frame (Oil_Rotate_Latest) and send their end
// message, by default "Common_function"; which names chain next comes from the scene data.
//
// A new controller: derive from StepController, say in HomeCompletion() which name ends the
// send-home, arm the first slot in StartLoop() when the scene starts armed, and register its own
// steps in Describe.
#pragma once

#include <string>

#include "cooking/controllers/cooking_controller.h"

namespace cooking {

class StepController : public CookingLayer<frame::SceneControllerCore> {
  MG_CLASS(StepController, frame::SceneControllerCore)
 public:
  int starting_index = 2;  // the slot armed first

  static void Describe(mg::ClassBuilder<StepController>& c);

 protected:
  StepController() = default;

  // What the first frame does after publishing starting_index: nothing, or Common_Drag_Enable().
  virtual void StartLoop() {}
  // The completion name of the send-home move, read when the move starts.
  virtual const std::string& HomeCompletion() const = 0;

  void Common_Drag_Enable();
  void Common_function();

 private:
  void BeginScene() final;
};

}  // namespace cooking
