// The cutting controller (object "Cutting_Scene"): the knife in slot 9 chops at the marker of
// slot 10. The first frame arms the slot starting_index; each send-home ends with the last pour's
// oil_rotate_function2. "Function1" brings the knife down (1 s); Function2 plays the chop on
// "cutting_sound", swaps the whole piece's sprite (slot GameManager.sprite_change_index) and sends
// the knife home; 2 s later Function3 hides the whole piece and shows the pieces (the first child
// of slot GameManager.index_array), and 2 s after that the controller calls the last pour's
// oil_rotate_function3.
#pragma once

#include "cooking/step_framework/step_controller.h"

namespace cooking {

class Cutting_Scene : public StepController {
  MG_CLASS(Cutting_Scene, StepController)
 public:
  static constexpr int kKnife = 9;
  static constexpr int kChopSpot = 10;

  void Function1();
  void Function4() {}
  static void Describe(mg::ClassBuilder<Cutting_Scene>& c);

 protected:
  void StartLoop() override { Common_Drag_Enable(); }
  const std::string& HomeCompletion() const override;

 private:
  void Function2();
  void Function3();
};

}  // namespace cooking
