// The layout the step framework's drags share: the drag core and the tool's work while held
// (frame::WorkingDragTool), with the voice and fix sounds as clips, a burst at the press, press
// and release sprites on sprite_change, and the counted message (target_object, function_Name,
// drag_couting_limit) on the shared count GameManager.drag_couting. Drag_Latest (the items) and
// Wire_Drag_Latest (the wire panel's ends) stand on it; each says what its first frame, its
// drop and its release do.
#pragma once

#include <string>

#include "frame/templates/full_drag.h"
#include "platform/assets.h"
#include "platform/media.h"

namespace cooking {

class StepDragTool : public frame::WorkingDragTool {
  MG_CLASS(StepDragTool, frame::WorkingDragTool)
 public:
  mg::Ref<mg::SceneObject> toolPick_Particles;  // burst at the tool on a press
  mg::Ref<mg::SceneObject> fixed_Particles;     // burst at the drop (an item) or join (a wire)
  mg::Ref<mg::SceneObject> fixed_position;      // an item's snap pose; its SpriteImage gives the draw order
  const mg::SoundClip* tool_voice_sound = nullptr;  // once, at the first frame
  const mg::SoundClip* tool_fix_sound = nullptr;    // once, in an item's zone
  mg::Ref<mg::SceneObject> sprite_change;  // its sprite changes at the press and the release
  std::string folder_name;
  std::string onPressSprite;
  std::string onReleaseSprite;
  mg::Ref<mg::SceneObject> target_object;        // unset: nothing is counted
  mg::Ref<mg::SceneObject> fixed_object_parent;  // an item's new parent at the drop
  std::string function_Name;
  int drag_counting = 0;  // the shared count at the first frame; read by nothing
  int drag_couting_limit = 1000;

  // The fields in their scene order and Functionality_Off; a class adds its own after them.
  template <class T>
  static void DescribeLayout(mg::ClassBuilder<T>& c) {
    c.Field("Indication", &T::Indication)
        .Field("IndicationPosition", &T::IndicationPosition)
        .Field("Rects", &T::Rects)
        .Field("toolPick_Particles", &T::toolPick_Particles)
        .Field("fixed_Particles", &T::fixed_Particles)
        .Field("fixed_position", &T::fixed_position)
        .Field("tool_voice_sound", &T::tool_voice_sound)
        .Field("tool_fix_sound", &T::tool_fix_sound);
    DescribeWork(c);
    c.Field("sprite_change", &T::sprite_change)
        .Field("folder_name", &T::folder_name)
        .Field("onPressSprite", &T::onPressSprite)
        .Field("onReleaseSprite", &T::onReleaseSprite)
        .Field("target_object", &T::target_object)
        .Field("fixed_object_parent", &T::fixed_object_parent)
        .Field("function_Name", &T::function_Name)
        .Field("drag_counting", &T::drag_counting)
        .Field("drag_couting_limit", &T::drag_couting_limit);
  }

 protected:
  StepDragTool() = default;

  // The work while held starts, with the press burst and the press sprite.
  void PressEffects() override;
  // The work stops; the release sprite.
  void ReleaseEffects() override;
  // The first frame's arrow onto the tool and, with a press sprite, sprite_change on the tool.
  void ArmArrowAndSprite();
  // With target_object set: one more in the shared count, and whether it now equals
  // drag_couting_limit (a count past the limit never equals it again).
  bool CountReachesLimit();

 private:
  void ShowSprite(const std::string& name);
};

}  // namespace cooking
