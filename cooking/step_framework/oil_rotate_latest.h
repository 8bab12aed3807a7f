// The pour of the step framework. Placed disabled on an item with a Drag_Latest; the drop switches
// it on. Its first frame tilts the item and publishes this step's data to GameManager (the slot
// used, the slot to arm next, the slot whose sprite is cycled and two method names for the
// controller to chain); the tilt's end starts the pouring (stream, sound clip, the stream image,
// the contents in the bowl), its end tilts the item back, and once upright a burst marks the end
// and oil_rotate_function1 goes to targetObject. The chain runs by tween completions sent to the
// item's own object: "Oil_Fucntion1", "Oil_Function2", "Oil_Function3".
#pragma once

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/media.h"
#include "platform/script.h"
#include "platform/tween.h"

namespace cooking {

class Oil_Rotate_Latest : public mg::ObjectScript {
  MG_CLASS(Oil_Rotate_Latest, mg::ObjectScript)
 public:
  std::vector<mg::Ref<mg::SceneObject>> things_scale;  // the contents that appear
  float time_rotation = 2;         // the tilt and the tilt back
  float Tween_time = 3;            // each content's growth (tweened mode)
  float Tween_delay = 0.5f;        // before the contents grow (tweened mode)
  float tween_delay_rotation = 0;  // before the tilt and before the tilt back
  float zRotation = 90;            // z angle of the tilted item
  float zRotation1 = 0;            // z angle after the tilt back
  mg::Ref<mg::SceneObject> targetObject;               // receives oil_rotate_function1
  mg::Ref<mg::SceneObject> oil_particles;              // its ParticleEmitter is the stream
  mg::Ref<mg::SceneObject> action_complete_particles;  // burst template at the end
  const mg::SoundClip* sound_tool = nullptr;           // once, when pouring begins
  const mg::SoundClip* voice_Sound = nullptr;          // once, when pouring ends
  mg::Ref<mg::SceneObject> droping_oil_image;          // active while pouring
  mg::Ref<mg::SceneObject> sprite_change;              // gets folder_name/sprite_name then
  std::string folder_name;
  std::string sprite_name;
  int direct_tween = 1;  // 1: the contents appear at once; anything else: they grow
  std::string oil_rotate_function1 = "Common_function";
  std::string oil_rotate_function2 = "Common_Drag_Enable";  // published
  std::string oil_rotate_function3 = "anyotherfunction";    // published
  int index_array = 0;          // published: this item's slot
  int Enable_Drag_Index = 0;    // published: the slot to arm next
  int sprite_change_index = 1;  // published: the slot whose sprite is cycled
  int ScriptNumber = 0;         // 0: the message; anything else: a log line instead

  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<Oil_Rotate_Latest>& c);

 private:
  void Oil_Fucntion1();
  void Oil_Function2();
  void Oil_Function3();
  void Process_Complete();
  void Publish() const;
  mg::ParticleEmitter* Stream() const;
  void Tilt(float z, mg::Easing ease, const char* onComplete);
};

}  // namespace cooking
