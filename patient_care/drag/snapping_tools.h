// The doctor tools that snap onto their target and hand over to their scene controller, in
// three field layouts: the full layout (frame/templates/full_drag.h), the check-up layout and
// the scissors layout. The tools of one scene only live in that scene's folder.
#pragma once

#include "frame/templates/drag_core.h"
#include "frame/templates/full_drag.h"
#include "platform/media.h"

namespace patient_care {

// ---- check-up layout: one emitter, no animator, required snap pose ----

class CheckupDragTool : public frame::DragTool {
  MG_CLASS(CheckupDragTool, frame::DragTool)
 public:
  mg::Ref<mg::ParticleEmitter> shower_particles;
  mg::Ref<mg::SoundPlayer> tool_voice_sound;
  mg::Ref<mg::SoundPlayer> tool_fix_sound;
  mg::Ref<mg::SceneObject> fix_position;  // snap pose, required

  // T is the concrete tool, so the inherited fields are registered on that tool's own class. The
  // split after tool_fix_sound lets a derived layout put fields of its own between DescribeHead
  // and DescribeTail.
  template <class T>
  static void DescribeHead(mg::ClassBuilder<T>& c) {
    c.Field("Indication", &T::Indication)
        .Field("IndicationPosition", &T::IndicationPosition)
        .Field("Rects", &T::Rects)
        .Field("shower_particles", &T::shower_particles)
        .Field("Particles", &T::Particles)
        .Field("tool_voice_sound", &T::tool_voice_sound)
        .Field("tool_fix_sound", &T::tool_fix_sound);
  }
  template <class T>
  static void DescribeTail(mg::ClassBuilder<T>& c) {
    c.Field("fix_position", &T::fix_position)
        .Field("Arrow", &T::Arrow)
        .Field("arrowSelf_position", &T::arrowSelf_position)
        .Field("arrowNext_position", &T::arrowNext_position);
  }
  // Joins the two halves with nothing in between; Injection_Drag's Describe uses it as it stands.
  template <class T>
  static void DescribeLayout(mg::ClassBuilder<T>& c) {
    DescribeHead(c);
    DescribeTail(c);
  }

 protected:
  void Arm() override;
  // Pairs with ReleaseEffects: the shower particles started here have to be stopped there.
  void PressEffects() override;
  void OnInsideZone() override;
  void ReleaseEffects() override;
  // Called from PressEffects between the arrow and the particles. The default is silent, and
  // Injection_Drag keeps that default.
  virtual void PlayWorkingSound() {}

 private:
  // No other script returns a check-up tool.
  void OnPressEnd() override { frame::DragTool::OnPressEnd(); }
};

// ---- scissors layout: no sound fields (the object's own player), required snap pose ----

class ScissorsDragTool : public frame::DragTool {
  MG_CLASS(ScissorsDragTool, frame::DragTool)
 public:
  mg::Ref<mg::ParticleEmitter> shower_particles;
  mg::Ref<mg::ParticleEmitter> mobility_particles;
  mg::Ref<mg::SceneObject> fixed_position;  // snap pose, required

  // Registers the fields on the concrete tool T like the check-up layout, but in one piece: a
  // derived tool can add fields only before or after the whole set.
  template <class T>
  static void DescribeLayout(mg::ClassBuilder<T>& c) {
    c.Field("Indication", &T::Indication)
        .Field("IndicationPosition", &T::IndicationPosition)
        .Field("Rects", &T::Rects)
        .Field("Arrow", &T::Arrow)
        .Field("arrowSelf_position", &T::arrowSelf_position)
        .Field("arrowNext_position", &T::arrowNext_position)
        .Field("shower_particles", &T::shower_particles)
        .Field("mobility_particles", &T::mobility_particles)
        .Field("Particles", &T::Particles)
        .Field("fixed_position", &T::fixed_position);
  }

 protected:
  void Arm() override;
  // Starts the object's own sound and both emitters; ReleaseEffects has to stop the same three.
  void PressEffects() override;
  void OnInsideZone() override;
  void ReleaseEffects() override;
};

// ---- the tools ----

class Pen_Drag : public frame::FullDragTool {
  MG_CLASS(Pen_Drag, frame::FullDragTool)
 public:
  // Static, so all pens share one press position while each tool class below has its own.
  // PressPosition hands it out by reference, which lets the base class write it as well as read
  // it.
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Pen_Drag>& c) { DescribeLayout(c); }

 protected:
  void DropAction() override;
};

// Placed in two scenes: its drop calls Tool2 of Five in the surgery scene and Tool2 of
// Six_Stitching in the stitching scene.
class Soof_Drag : public frame::FullDragTool {
  MG_CLASS(Soof_Drag, frame::FullDragTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Soof_Drag>& c) { DescribeLayout(c); }

 protected:
  void DropAction() override;
};

class Knife_Drag : public frame::FullDragTool {
  MG_CLASS(Knife_Drag, frame::FullDragTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Knife_Drag>& c) { DescribeLayout(c); }

 protected:
  void DropAction() override;
};

// Its drop starts Needle_Script, not the scene controller; Six_Stitching::Tool1 follows when the
// stitching has ended.
class Needle_Drag : public frame::FullDragTool {
  MG_CLASS(Needle_Drag, frame::FullDragTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Needle_Drag>& c) { DescribeLayout(c); }

 protected:
  void DropAction() override;
  // The one tool here that answers false. Needle_Script plays the animator of its Needle_Object
  // itself, at the start and after each hop.
  bool PressDrivesAnimator() const override { return false; }
};

// Enabled on slot 8 by Six_Stitching::T3_Coming. Its drop leads to Tool3, then to Tool33 after 3 s
// and Complete_Scene after 3 more, so the scene ends 6 s after the drop.
class Bandage_Drag : public frame::FullDragTool {
  MG_CLASS(Bandage_Drag, frame::FullDragTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Bandage_Drag>& c) { DescribeLayout(c); }

 protected:
  void DropAction() override;
};

// The syringe serves the check-up scene (list position 1) and the surgery scene (position 2).
class Injection_Drag : public CheckupDragTool {
  MG_CLASS(Injection_Drag, CheckupDragTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Injection_Drag>& c) { DescribeLayout(c); }

 protected:
  void DropAction() override;
};

// First of the scissors scene's pair: its drop calls Seven_Script::Tool1, which enables Sicer_Drag
// on the object "sicer".
class Sicer_Capture_Drag : public ScissorsDragTool {
  MG_CLASS(Sicer_Capture_Drag, ScissorsDragTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Sicer_Capture_Drag>& c) { DescribeLayout(c); }

 protected:
  void DropAction() override;
};

// Second of the pair: its drop calls Seven_Script::Tool2, which enables the button and the arrow
// hint; the cut then waits for that button.
class Sicer_Drag : public ScissorsDragTool {
  MG_CLASS(Sicer_Drag, ScissorsDragTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Sicer_Drag>& c) { DescribeLayout(c); }

 protected:
  void DropAction() override;
};

}  // namespace patient_care
