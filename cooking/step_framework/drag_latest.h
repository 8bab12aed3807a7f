// The drag of the data-driven step framework: the drag core and the tool's work while held
// (frame::WorkingDragTool), with everything around the drop chosen by scene data. Its voice and fix sounds are clips played once on the item's own
// SoundPlayer; the item's sprite changes at the press and the release; the drop snaps the item
// (draw order included), switches on the item's own Oil_Rotate_Latest when it has one, bursts,
// moves the item under a new parent and counts the drop: when target_object is set, the shared
// drop counter goes up by one and function_Name is sent to target_object once it equals
// drag_couting_limit. A step-framework controller arms the item by switching on this drag and
// then the item's Shape2D.
#pragma once

#include <string>

#include "frame/templates/full_drag.h"
#include "platform/assets.h"
#include "platform/media.h"

namespace cooking {

class Drag_Latest : public frame::WorkingDragTool {
  MG_CLASS(Drag_Latest, frame::WorkingDragTool)
 public:
  static inline mg::Vec2 setPosOnUP;  // one press position for every Drag_Latest
  mg::Vec2& PressPosition() override { return setPosOnUP; }

  mg::Ref<mg::SceneObject> toolPick_Particles;  // burst at the item on a press
  mg::Ref<mg::SceneObject> fixed_Particles;     // burst at the snapped item on the drop
  mg::Ref<mg::SceneObject> fixed_position;      // snap pose; its SpriteImage gives the draw order
  const mg::SoundClip* tool_voice_sound = nullptr;  // once, when armed
  const mg::SoundClip* tool_fix_sound = nullptr;    // once, in the zone
  mg::Ref<mg::SceneObject> sprite_change;  // its sprite changes at the press and the release
  std::string folder_name;
  std::string onPressSprite;
  std::string onReleaseSprite;
  mg::Ref<mg::SceneObject> target_object;        // unset: the drop is not counted
  mg::Ref<mg::SceneObject> fixed_object_parent;  // unset: the parent stays
  std::string function_Name;
  int drag_counting = 0;  // the shared count when armed; read by nothing
  int drag_couting_limit = 1000;

  static void Describe(mg::ClassBuilder<Drag_Latest>& c);

 protected:
  void Arm() override;
  void PressEffects() override;
  void OnInsideZone() override;
  void ReleaseEffects() override;

 private:
  void ShowSprite(const std::string& name);
  void Drop();
  void CountDrop();
};

}  // namespace cooking
