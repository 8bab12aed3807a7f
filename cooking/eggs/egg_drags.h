// The egg drags: pouring members of the ingredient-drag family whose egg shows "Egg/3" from the
// press on (kept through a drop and its pour) and "Egg/2" after a release that is not a drop. No
// controller arms an egg: the scene data places it ready, with its shape on.
#pragma once

#include "cooking/drags/ingredient_drag.h"

namespace cooking {

class EggDrag : public PouringDrag {
  MG_CLASS(EggDrag, PouringDrag)
 protected:
  EggDrag() = default;
  void PressEffects() override;
  void ReleaseEffects() override;

 private:
  void ShowEgg(const char* path);
};

class Egg1_Drag : public IngredientMember<Egg1_Drag, EggDrag> {
  MG_CLASS(Egg1_Drag, EggDrag)
};

class Egg2_Drag : public IngredientMember<Egg2_Drag, EggDrag> {
  MG_CLASS(Egg2_Drag, EggDrag)
};

class Egg3_Drag : public IngredientMember<Egg3_Drag, EggDrag> {
  MG_CLASS(Egg3_Drag, EggDrag)
};

}  // namespace cooking
