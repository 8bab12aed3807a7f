// The four-colour scene (controller object "Scene8"): four turns, each pouring one colour into a
// bowl of its own at the bowl place. Arrays: [0] Next, [1] Back, [2] to [5] the objects that
// glide, pour and fly away in turns 1 to 4, [6] and [7] eggs (egg steps only). The dragged items
// are found by name, "final_color0" to "final_color3"; the bowls are "bowl" to "bowl3".
//
// A turn: the item's drop moves it under "Scene8" and calls Tool1 to Tool4; the turn's object
// glides to its home marker (1.5 s) and pours by its Oil_Rotate (step number 8: the pour reports
// nothing); 10 s after the pour began the object and the bowl fly away by their Up while the next
// bowl slides in, and its arrival arms the next item. The fourth turn ends with "bowl3" flying
// away and the Next button coming in.
//
// An item is pressable only from its arming: the arming switches on its drag and then its first
// Shape2D, which the scene data places off, so an item dropped early cannot start its turn beside
// the current one.
#pragma once

#include "cooking/controllers/bowl_turns.h"
#include "cooking/drags/ingredient_drag.h"

namespace cooking {

class Scene8 : public BowlTurnController {
  MG_CLASS(Scene8, BowlTurnController)
 public:
  // Item k dropped: turn k begins.
  void Tool1() { StartTurn(1); }
  void Tool2() { StartTurn(2); }
  void Tool3() { StartTurn(3); }
  void Tool4() { StartTurn(4); }

  static void Describe(mg::ClassBuilder<Scene8>& c);

 protected:
  void BeginScene() override { T1_Coming(); }

 private:
  void T1_Coming();
  void T2_Coming();
  void T3_Coming();
  void T4_Coming();
  // The glide has ended: the pour.
  void Tool11() { Pour(1); }
  void Tool22() { Pour(2); }
  void Tool33() { Pour(3); }
  void Tool44() { Pour(4); }
  // 10 s after the pour began: the turn's object and bowl leave.
  void Tool111() { Leave(1); }
  void Tool222() { Leave(2); }
  void Tool333() { Leave(3); }
  void Tool444() { Leave(4); }

  // The item found by name: its drag, then its first Shape2D.
  template <class Drag>
  void ArmNamed(const char* item) {
    ArmItem<Drag>(mg::Require(FindObject(item), item));
  }
  void StartTurn(int k);
  void Pour(int k);
  void Leave(int k);
};

// The colour items: the drop moves the item under "Scene8" (keeping its world placement) and
// calls the turn's step there.
class ColourItemDrag : public IngredientDrag {
  MG_CLASS(ColourItemDrag, IngredientDrag)
 protected:
  ColourItemDrag() = default;
  void DropAction() override;
  virtual const char* TurnStep() const = 0;
};

class B1_Drag : public IngredientMember<B1_Drag, ColourItemDrag> {
  MG_CLASS(B1_Drag, ColourItemDrag)
 protected:
  const char* TurnStep() const override { return "Tool1"; }
};

class B1_Drag1 : public IngredientMember<B1_Drag1, ColourItemDrag> {
  MG_CLASS(B1_Drag1, ColourItemDrag)
 protected:
  const char* TurnStep() const override { return "Tool2"; }
};

class B1_Drag2 : public IngredientMember<B1_Drag2, ColourItemDrag> {
  MG_CLASS(B1_Drag2, ColourItemDrag)
 protected:
  const char* TurnStep() const override { return "Tool3"; }
};

class B1_Drag3 : public IngredientMember<B1_Drag3, ColourItemDrag> {
  MG_CLASS(B1_Drag3, ColourItemDrag)
 protected:
  const char* TurnStep() const override { return "Tool4"; }
};

}  // namespace cooking
