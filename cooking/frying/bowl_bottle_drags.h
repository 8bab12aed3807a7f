// The bowls and bottles of the frying scene: pouring members of the ingredient-drag family. No
// controller arms them; the scene data places them ready (object active, shape on), and their
// drop switches on the item's own Oil_Rotate. Each class keeps its own return point.
#pragma once

#include "cooking/drags/ingredient_drag.h"

namespace cooking {

class Bottle1_Drag : public IngredientMember<Bottle1_Drag, PouringDrag> {
  MG_CLASS(Bottle1_Drag, PouringDrag)
};

class Bottle2_Drag : public IngredientMember<Bottle2_Drag, PouringDrag> {
  MG_CLASS(Bottle2_Drag, PouringDrag)
};

class Bottle3_Drag : public IngredientMember<Bottle3_Drag, PouringDrag> {
  MG_CLASS(Bottle3_Drag, PouringDrag)
};

class Bottle4_Drag : public IngredientMember<Bottle4_Drag, PouringDrag> {
  MG_CLASS(Bottle4_Drag, PouringDrag)
};

class Bowl1_Drag : public IngredientMember<Bowl1_Drag, PouringDrag> {
  MG_CLASS(Bowl1_Drag, PouringDrag)
};

class Bowl2_Drag : public IngredientMember<Bowl2_Drag, PouringDrag> {
  MG_CLASS(Bowl2_Drag, PouringDrag)
};

class Bowl3_Drag : public IngredientMember<Bowl3_Drag, PouringDrag> {
  MG_CLASS(Bowl3_Drag, PouringDrag)
};

}  // namespace cooking
