// The ingredient drags: the full-layout drag with a cooking drop action. A member is a class of
// its own (its own static return point setPosOnUP) that differs from the others only in what its
// drop does, so a new member takes a few lines:
//
//   // pours through the item's own Oil_Rotate
//   class Cream_Drag : public IngredientMember<Cream_Drag, PouringDrag> {
//     MG_CLASS(Cream_Drag, PouringDrag)
//   };
//
//   // calls a step of its scene's controller
//   class Tray_Drag : public IngredientMember<Tray_Drag> {
//     MG_CLASS(Tray_Drag, IngredientDrag)
//    protected:
//     void DropAction() override { ReportTo("Scene9", "Scene9", "Tool1"); }
//   };
//
// Register it in its scene's registration function; the scene data then names it.
#pragma once

#include <string_view>

#include "frame/templates/full_drag.h"
#include "platform/media.h"

namespace cooking {

// The family root. Press, follow, the strict zone test with the drop gate, the snap, the
// self-removal and the release are the full layout's; members bring the drop action.
class IngredientDrag : public frame::FullDragTool {
  MG_CLASS(IngredientDrag, frame::FullDragTool)
 protected:
  IngredientDrag() = default;
  // Calls a step of the controller of that class on the active object of that name, by name. A
  // missing object or controller stops the drop with an error line: the item stays snapped and
  // the scene waits.
  void ReportTo(std::string_view objectName, std::string_view className, std::string_view step);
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

// Pours at the drop: switches on the item's own Oil_Rotate (placed disabled; required).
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
    frame::FullDragTool::DescribeLayout(c);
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
  void DropAction() override { ReportTo("Scene2", "Scene2", "Tool4"); }
};

}  // namespace cooking
