// The pour of the step framework, the shared pour's steps (cooking/pour/pour_steps.h) with the
// step data around them. Placed disabled on an item with a Drag_Latest; the drop switches it on.
// Its first frame also publishes this step's data to GameManager (the slot used, the slot to arm
// next, the slot whose sprite is cycled and two method names for the controller to chain); its
// sounds are clips played once on the item's own SoundPlayer (the pouring ends by stopping that
// player); droping_oil_image is active while it pours; and once upright it sends
// oil_rotate_function1 to targetObject.
#pragma once

#include <string>

#include "cooking/pour/pour_steps.h"
#include "platform/assets.h"

namespace cooking {

class Oil_Rotate_Latest : public PourSteps {
  MG_CLASS(Oil_Rotate_Latest, PourSteps)
 public:
  mg::Ref<mg::SceneObject> targetObject;       // receives oil_rotate_function1
  const mg::SoundClip* sound_tool = nullptr;   // once, when pouring begins
  const mg::SoundClip* voice_Sound = nullptr;  // once, when pouring ends
  mg::Ref<mg::SceneObject> droping_oil_image;  // active while pouring
  std::string oil_rotate_function1 = "Common_function";
  std::string oil_rotate_function2 = "Common_Drag_Enable";  // published
  std::string oil_rotate_function3 = "anyotherfunction";    // published
  int index_array = 0;          // published: this item's slot
  int Enable_Drag_Index = 0;    // published: the slot to arm next
  int sprite_change_index = 1;  // published: the slot whose sprite is cycled
  // ScriptNumber 0: the message; anything else: a log line instead.

  static void Describe(mg::ClassBuilder<Oil_Rotate_Latest>& c);

 protected:
  void Started() override;
  void PouringStarts() override;
  void PouringEnds() override;
  void Process_Complete() override;
};

}  // namespace cooking
