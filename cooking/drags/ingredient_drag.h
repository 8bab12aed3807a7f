// The ingredient drags: the full-layout drag with a cooking drop action. A member is a class of
// its own (its own static return point setPosOnUP) that differs from the others only in what its
// drop does, so a new member takes a few lines:
//
//   class Cream_Drag : public IngredientMember<Cream_Drag, PouringDrag> {
//     MG_CLASS(Cream_Drag, PouringDrag)
//   };
//
//   class Tray_Drag : public IngredientMember<Tray_Drag> {
//     MG_CLASS(Tray_Drag, IngredientDrag)
//    protected:
//     void DropAction() override { CallStep<Scene9>(GetEngine(), "Scene9", "Tool1"); }
//   };
//
// Register it in the family's registration function; the scene data then names it.
#pragma once

#include "patient_care/drag/snapping_tools.h"
#include "platform/media.h"

// The family root. Press, follow, the strict zone test with the drop gate, the snap, the
// self-removal and the release are the full layout's; members bring the drop action.
class IngredientDrag : public FullDragTool {
  MG_CLASS(IngredientDrag, FullDragTool)
 protected:
  IngredientDrag() = default;
};

// The member template: one static return point per member class, and the member's fields in the
// full layout's order (a base may widen the layout with a DescribeLayout of its own).
template <class Member, class Base = IngredientDrag>
class IngredientMember : public Base {
 public:
  static inline mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Member>& c) { Base::DescribeLayout(c); }
};

// Pours at the drop: switches on the item's own Oil_Rotate (placed disabled).
class PouringDrag : public IngredientDrag {
  MG_CLASS(PouringDrag, IngredientDrag)
 protected:
  PouringDrag() = default;
  void DropAction() override;
};

// A mixer: also runs the frame animator of the object of sprite_animator (its moving part)
// while held; the drop leaves it running for the controller to stop.
class MixerDrag : public IngredientDrag {
  MG_CLASS(MixerDrag, IngredientDrag)
 public:
  mg::Ref<mg::AtlasSprite> sprite_animator;

  // The release's stops without the return, the moving part's animator included.
  void Functionality_Off();

  template <class T>
  static void DescribeLayout(mg::ClassBuilder<T>& c) {
    FullDragTool::DescribeLayout(c);
    c.Field("sprite_animator", &T::sprite_animator);
  }

 protected:
  MixerDrag() = default;
  void PressEffects() override;
  void ReleaseEffects() override;

 private:
  mg::FrameAnimator* MovingPart() const;
};

// ---- members placed in several scenes ----

// The mixer of the flour, milk and butter scene: its drop mixes there, whatever the scene.
class Machine_Drag : public IngredientMember<Machine_Drag, MixerDrag> {
  MG_CLASS(Machine_Drag, MixerDrag)
 protected:
  void DropAction() override;
};
