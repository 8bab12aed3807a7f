// The egg steps that the later fixed cooking controllers carry for the scene data: nothing in the
// code reaches them, a message bound in the scene data may. Tool5 (Tool6) waits 2 s, then the egg
// of Arrays[6] (Arrays[7]) shows "Egg/1" and goes home, and the layer "egg22" ("egg33") shows.
#pragma once

#include "cooking/controllers/cooking_controller.h"

namespace cooking {

class EggStepsController : public CookingController {
  MG_CLASS(EggStepsController, CookingController)
 public:
  void Tool5();
  void Tool6();

  static void Describe(mg::ClassBuilder<EggStepsController>& c);

 protected:
  EggStepsController() = default;

 private:
  void Tool55();
  void Tool66();
  void ShowWholeEgg(int slot);
  void ShowLayer(const char* name);
  void EggHome(int slot);  // 1.5 s after 1 s, easeInBack, completion "not"
};

}  // namespace cooking
