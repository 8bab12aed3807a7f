// The first cooking scene (controller object "Scene1"): a container slides in, the child drops a
// sugar pack, an ice-cream pack and an egg tray onto their targets one after another (each stays
// where it snapped and arms the next at once), the container slides out to the right and the
// Next button comes in. Arrays: [0] Next, [1] Back, [2] sugar pack, [3] ice-cream pack, [4] egg
// tray, [5] the container, [6] to [8] any objects, [9] the cloth tool.
#pragma once

#include "cooking/controllers/cooking_controller.h"
#include "cooking/drags/ingredient_drag.h"

namespace cooking {

class Scene1 : public CookingController {
  MG_CLASS(Scene1, CookingController)
 public:
  // Drops of the three items.
  void Tool1();
  void Tool2();
  void Tool3();
  // A message target for the scene data: hides the hint arrow and ends the scene.
  void Tool4();

  static void Describe(mg::ClassBuilder<Scene1>& c);

 protected:
  void OnCreated() override;
  void BeginScene() override;
  bool PlaysEndSound() const override { return false; }

 private:
  void T1_Coming();
  void T2_Coming();
  void T3_Coming();
  void T4_Coming();
};

// An empty behaviour.
class Scene11 : public mg::ObjectScript {
  MG_CLASS(Scene11, mg::ObjectScript)
};

class SugerPack_Drag : public IngredientMember<SugerPack_Drag> {
  MG_CLASS(SugerPack_Drag, IngredientDrag)
 protected:
  void DropAction() override { ReportTo("Scene1", "Scene1", "Tool1"); }
};

class IceCreamPack_Drag : public IngredientMember<IceCreamPack_Drag> {
  MG_CLASS(IceCreamPack_Drag, IngredientDrag)
 protected:
  void DropAction() override { ReportTo("Scene1", "Scene1", "Tool2"); }
};

class EggTray_Drag : public IngredientMember<EggTray_Drag> {
  MG_CLASS(EggTray_Drag, IngredientDrag)
 protected:
  void DropAction() override { ReportTo("Scene1", "Scene1", "Tool3"); }
};

}  // namespace cooking
