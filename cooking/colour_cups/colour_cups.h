// The two colour-cup scenes (controller objects "Scene5" and "Scene6"): four cups poured one after
// another, each into a bowl of its own at the bowl place. Arrays: [0] Next, [1] Back, [2] to [5]
// the cups in pouring order, [6] and [7] eggs (egg steps only). Bowls "bowl" to "bowl3", one per
// cup; creation slides "bowl" in. A cup pours by its own Oil_Rotate, whose step number reports
// Tool1 to Tool4 (16 to 19 in "Scene5", 9 to 12 in "Scene6"); the cup then goes home, and on its
// arrival its bowl flies away by its Up, the next bowl slides in and the next cup is armed. In
// "Scene5" only one cup shows at a time: the next one grows by its Scale_1 and the used one
// shrinks by its Scale_0. After cup 4 is home the Next button comes in; "bowl3" stays.
#pragma once

#include "cooking/controllers/bowl_turns.h"
#include "cooking/drags/ingredient_drag.h"

namespace cooking {

class ColourCupController : public BowlTurnController {
  MG_CLASS(ColourCupController, BowlTurnController)
 public:
  // Cup k has poured: it goes home, then the next cup (or the end of the scene).
  void Tool1();
  void Tool2();
  void Tool3();
  void Tool4();

  static void Describe(mg::ClassBuilder<ColourCupController>& c);

 protected:
  ColourCupController() = default;
  void BeginScene() override { T1_Coming(); }
  // Whether the cups swap by growing and shrinking.
  virtual bool SwapsCups() const = 0;

 private:
  void T1_Coming();
  void T2_Coming() { NextCup(2); }
  void T3_Coming() { NextCup(3); }
  void T4_Coming() { NextCup(4); }
  // Cup n - 1 is home: its bowl leaves, cup n's bowl comes, cup n is armed.
  void NextCup(int n);
};

class Scene5 : public ColourCupController {
  MG_CLASS(Scene5, ColourCupController)
 protected:
  bool SwapsCups() const override { return true; }
};

class Scene6 : public ColourCupController {
  MG_CLASS(Scene6, ColourCupController)
 protected:
  bool SwapsCups() const override { return false; }
};

// A colour cup: pours through its own Oil_Rotate.
class Tintarra_Drag : public IngredientMember<Tintarra_Drag, PouringDrag> {
  MG_CLASS(Tintarra_Drag, PouringDrag)
};

}  // namespace cooking
