// The washing scene's zone-only tools (shower, spinning soap; the cloth, which a cooking scene
// places too, is frame::Cloth_Drag), the generic Drag of the cleaning scenes, and the one-shots
// that attach or remove a Drag.
//
// The zone-only tools follow the pointer like every drag tool, but inside their zone they only
// hide the hint arrow: no snap, no self-removal, no controller step. Their collision finisher
// ends the task and calls OnPressEnd on them directly.
#pragma once

#include "frame/templates/full_drag.h"
#include "frame/templates/zone_drag.h"
#include "platform/media.h"

namespace patient_care {

class Shower_Drag : public frame::ZoneOnlyTool {
  MG_CLASS(Shower_Drag, frame::ZoneOnlyTool)
 public:
  static mg::Vec2 setPosOnUP;  // shared by every shower of every scene
  mg::Ref<mg::ParticleEmitter> shower_particles;
  mg::Ref<mg::ParticleEmitter> mobility_particles;

  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Shower_Drag>& c);

 protected:
  void PressEffects() override;
  void StopOwnEffects() override;
};

// Spins while held: 720 turns about z over 10 s, looping; the release stops the spin where it
// stands.
class Soup_Drag : public frame::ZoneOnlyTool {
  MG_CLASS(Soup_Drag, frame::ZoneOnlyTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Ref<mg::ParticleEmitter> soup_particles;

  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Soup_Drag>& c);

 protected:
  void PressEffects() override;
  void StopOwnEffects() override;
};

// The full drag template with no controller step on its drop: it snaps to fixed_position (when
// set) and removes itself. The collision finishers switch it off with Functionality_Off.
class Drag : public frame::FullDragTool {
  MG_CLASS(Drag, frame::FullDragTool)
 public:
  static mg::Vec2 setPosOnUP;

  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Drag>& c) { DescribeLayout(c); }
};

// A finished tool's Drag is switched off (Functionality_Off) and removed; nothing when the
// tool (or its Drag) is not there.
void SwitchOffDrag(mg::SceneObject* tool);

// Attaches or removes a Drag on its first frame, then goes 1 s later.
class DragSwitch : public mg::ObjectScript {
  MG_CLASS(DragSwitch, mg::ObjectScript)
 public:
  void OnFirstFrame() final;
  void Destory_Script();
  static void Describe(mg::ClassBuilder<DragSwitch>& c);

 protected:
  DragSwitch() = default;
  virtual void SwitchDrag() = 0;
};

// Attaches a fresh Drag (no scene values) to its object.
class Enable_Drag : public DragSwitch {
  MG_CLASS(Enable_Drag, DragSwitch)
 protected:
  void SwitchDrag() override;
};

// Removes the Drag of its object, if it has one.
class Disable_Drag : public DragSwitch {
  MG_CLASS(Disable_Drag, DragSwitch)
 protected:
  void SwitchDrag() override;
};

}  // namespace patient_care
