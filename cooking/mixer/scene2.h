// The flour, milk and butter scene with the mixer (controller object "Scene2"). Arrays: [0] Next,
// [1] Back, [2] flour, [3] second ingredient, [4] butter, [5] mixer. Each pouring item is armed
// in turn, pours through its own Oil_Rotate (step numbers 0, 1, 2 report Tool1 to Tool3), goes
// home and arms the next; the mixer's drop hides the five layers in the bowl and fades the mixed
// batter in, and "Tool44" stops the mixer, sends it home and brings the Next button in.
#pragma once

#include "cooking/controllers/cooking_controller.h"
#include "cooking/drags/ingredient_drag.h"

namespace cooking {

class Scene2 : public CookingController {
  MG_CLASS(Scene2, CookingController)
 public:
  // Pour done (step numbers 0, 1, 2): the item goes home, then the next item is armed.
  void Tool1();
  void Tool2();
  void Tool3();
  // The mixer's drop: the layers go and the batter fades in; "Tool44" 4 s later.
  void Tool4();

  static void Describe(mg::ClassBuilder<Scene2>& c);

 protected:
  void BeginScene() override { T1_Coming(); }

 private:
  void T1_Coming();
  void T2_Coming();
  void T3_Coming();
  void T4_Coming();
  void Tool44();
};

// The pouring items of this scene.
class Floor_Drag : public IngredientMember<Floor_Drag, PouringDrag> {
  MG_CLASS(Floor_Drag, PouringDrag)
};

class Sauce_Drag : public IngredientMember<Sauce_Drag, PouringDrag> {
  MG_CLASS(Sauce_Drag, PouringDrag)
};

class Butter_Drag : public IngredientMember<Butter_Drag, PouringDrag> {
  MG_CLASS(Butter_Drag, PouringDrag)
};

}  // namespace cooking
