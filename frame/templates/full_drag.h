// The full layout of the drag template: the snapping doctor tools, the generic Drag, the cooking
// ingredient drags and the oven plates stand on it. Fields in their scene order; every field but
// Rects is optional. Inside the zone it logs "testtttt", plays the fix sound and hides the arrow;
// with a snap pose it snaps, removes itself and runs the class's DropAction.
//
// WorkingDragTool, under it, is the tool's work while held: the working sound, the two emitters,
// the tool's own frame animator and Where_To_Tool_Work, started by a press and stopped by a
// release or Functionality_Off. The step-framework drag stands on it with a layout of its own.
#pragma once

#include "frame/templates/drag_core.h"
#include "platform/media.h"

namespace frame {

class WorkingDragTool : public DragTool {
  MG_CLASS(WorkingDragTool, DragTool)
 public:
  mg::Ref<mg::SoundPlayer> tool_working_sound;
  mg::Ref<mg::SceneObject> Where_To_Tool_Work;
  mg::Ref<mg::ParticleEmitter> shower_particles;
  mg::Ref<mg::ParticleEmitter> mobility_particles;

  // Stops what the press started and hides the arrow; the tool stays where it is.
  void Functionality_Off();

  // The fields from tool_working_sound to mobility_particles, in their scene order (the arrow's
  // among them), and Functionality_Off: the middle of every layout on this tool.
  template <class T>
  static void DescribeWork(mg::ClassBuilder<T>& c) {
    c.Field("tool_working_sound", &T::tool_working_sound)
        .Field("Where_To_Tool_Work", &T::Where_To_Tool_Work)
        .Field("Arrow", &T::Arrow)
        .Field("arrowSelf_position", &T::arrowSelf_position)
        .Field("arrowNext_position", &T::arrowNext_position)
        .Field("shower_particles", &T::shower_particles)
        .Field("mobility_particles", &T::mobility_particles)
        .Method("Functionality_Off", &T::Functionality_Off);
  }

 protected:
  // The working sound and the emitters on, the press burst at the tool (its template's order),
  // the arrow to its next place, the animator and Where_To_Tool_Work on.
  void StartWork(const mg::Ref<mg::SceneObject>& pressBurst);
  // The same stopped, the arrow back on the tool.
  void StopWork();
  // The needle's press and release leave its frame animator alone.
  virtual bool PressDrivesAnimator() const { return true; }
};

class FullDragTool : public WorkingDragTool {
  MG_CLASS(FullDragTool, WorkingDragTool)
 public:
  mg::Ref<mg::SceneObject> fixed_position;  // snap pose; unset: the tool never drops
  mg::Ref<mg::SoundPlayer> tool_voice_sound;
  mg::Ref<mg::SoundPlayer> tool_fix_sound;

  // The fields in their scene order and Functionality_Off; a class adds its own after them.
  template <class T>
  static void DescribeLayout(mg::ClassBuilder<T>& c) {
    c.Field("Indication", &T::Indication)
        .Field("IndicationPosition", &T::IndicationPosition)
        .Field("Rects", &T::Rects)
        .Field("Particles", &T::Particles)
        .Field("fixed_position", &T::fixed_position)
        .Field("tool_voice_sound", &T::tool_voice_sound)
        .Field("tool_fix_sound", &T::tool_fix_sound);
    DescribeWork(c);
  }

 protected:
  void Arm() override;
  void PressEffects() override;
  void OnInsideZone() override;
  void ReleaseEffects() override;
};

}  // namespace frame
