// The cream and salt scene with the mixer (controller object "Scene4"). Arrays: [0] Next, [1] Back,
// [2] cream, [3] salt, [4] mixer, [5] a second mixer, [6] and [7] eggs. The cream and the salt
// pour in turn (step numbers 6 and 7 report Tool1 and Tool2), each goes home and arms the next;
// the mixer's drop hides the eight layers in the bowl and fades "final_color" in, and "Tool44"
// stops the mixer, sends it home and brings the Next button in once it has arrived.
//
// Message targets for the scene data, reached by nothing in the code: Tool3 (the mixer home, then
// the second mixer armed; its drop reports to "Scene2"), and the egg steps Tool5 and Tool6.
#pragma once

#include "cooking/controllers/egg_steps.h"
#include "cooking/drags/ingredient_drag.h"

namespace cooking {

class Scene4 : public EggStepsController {
  MG_CLASS(Scene4, EggStepsController)
 public:
  // Pour done (step numbers 6, 7): the item goes home, then the next item is armed.
  void Tool1();
  void Tool2();
  void Tool3();
  // The mixer's drop: the layers go and "final_color" fades in; "Tool44" 4 s later.
  void Tool4();

  static void Describe(mg::ClassBuilder<Scene4>& c);

 protected:
  void BeginScene() override { T1_Coming(); }

 private:
  void T1_Coming();
  void T2_Coming();
  void T3_Coming();
  void T4_Coming();
  void Tool44();
};

class Cream_Drag : public IngredientMember<Cream_Drag, PouringDrag> {
  MG_CLASS(Cream_Drag, PouringDrag)
};

class Salt_Drag : public IngredientMember<Salt_Drag, PouringDrag> {
  MG_CLASS(Salt_Drag, PouringDrag)
};

// The mixer of this scene: its drop mixes here.
class Machine1_Drag : public IngredientMember<Machine1_Drag, MixerDrag> {
  MG_CLASS(Machine1_Drag, MixerDrag)
 protected:
  void DropAction() override { ReportTo("Scene4", "Scene4", "Tool4"); }
};

}  // namespace cooking
