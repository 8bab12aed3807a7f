/*
 * Wraps the shared pour steps in sounds, an image shown while pouring, and the hand-over to the
 * controller. Started writes the item's step data to GameManager, and Process_Complete later sends
 * the message that makes the controller read it. Data has to be published before that message,
 * which the order of the pour's steps ensures.
 */
#include "cooking/step_framework/oil_rotate_latest.h"

#include "cooking/step_framework/item_sound.h"
#include "frame/game_manager.h"

namespace cooking {

void Oil_Rotate_Latest::Describe(mg::ClassBuilder<Oil_Rotate_Latest>& c) {
  using T = Oil_Rotate_Latest;
  c.Field("things_scale", &T::things_scale)
      .Field("time_rotation", &T::time_rotation)
      .Field("Tween_time", &T::Tween_time)
      .Field("Tween_delay", &T::Tween_delay)
      .Field("tween_delay_rotation", &T::tween_delay_rotation)
      .Field("zRotation", &T::zRotation)
      .Field("zRotation1", &T::zRotation1)
      .Field("targetObject", &T::targetObject)
      .Field("oil_particles", &T::oil_particles)
      .Field("action_complete_particles", &T::action_complete_particles)
      .Field("sound_tool", &T::sound_tool)
      .Field("voice_Sound", &T::voice_Sound)
      .Field("droping_oil_image", &T::droping_oil_image)
      .Field("sprite_change", &T::sprite_change)
      .Field("folder_name", &T::folder_name)
      .Field("sprite_name", &T::sprite_name)
      .Field("direct_tween", &T::direct_tween)
      .Field("oil_rotate_function1", &T::oil_rotate_function1)
      .Field("oil_rotate_function2", &T::oil_rotate_function2)
      .Field("oil_rotate_function3", &T::oil_rotate_function3)
      .Field("index_array", &T::index_array)
      .Field("Enable_Drag_Index", &T::Enable_Drag_Index)
      .Field("sprite_change_index", &T::sprite_change_index)
      .Field("ScriptNumber", &T::ScriptNumber);
}

// The player for the clips to come, then the step data, in this order.
void Oil_Rotate_Latest::Started() {
  // PlayOnceOn would attach a player on demand as well; this way it exists before the tilt ends.
  if (sound_tool || voice_Sound) ItemPlayer(Self());
  frame::GameManager& shared = frame::GameManager::Instance();
  // GameManager holds one set of these values, so a later pour's start overwrites them. With
  // index_array 2 and Enable_Drag_Index 3, Common_function sends slot 2 home and
  // Common_Drag_Enable then arms slot 3; another pour starting in between would change both slots.
  shared.index_array = index_array;
  shared.oil_rotate_function2 = oil_rotate_function2;
  shared.oil_rotate_function3 = oil_rotate_function3;
  shared.Enable_Drag_Index = Enable_Drag_Index;
  shared.sprite_change_index = sprite_change_index;
}

void Oil_Rotate_Latest::PouringStarts() {
  PlayOnceOn(Self(), sound_tool);
  if (droping_oil_image) mg::SetObjectActive(droping_oil_image.Get(), true);
}

// Stopping the pouring sound stops the item's whole player.
void Oil_Rotate_Latest::PouringEnds() {
  // Has to come before voice_Sound, which plays on the same player and would be cut off at once in
  // the other order. Without sound_tool there is no pouring clip to end, and the player is left
  // alone.
  if (sound_tool) StopItemSound(Self());
  PlayOnceOn(Self(), voice_Sound);
  if (droping_oil_image) mg::SetObjectActive(droping_oil_image.Get(), false);
}

void Oil_Rotate_Latest::Process_Complete() {
  // With any other number the chain ends here: the controller gets no message, so this pour
  // neither sends its slot home nor leads to the next item.
  if (ScriptNumber != 0) {
    LogLine("Script Number is out Of Range............");
    return;
  }
  // Unlike the clips and droping_oil_image, targetObject is required, and leaving it unset is an
  // error at this point.
  SendByName(mg::Require(targetObject, "targetObject"), oil_rotate_function1);
}

}  // namespace cooking
