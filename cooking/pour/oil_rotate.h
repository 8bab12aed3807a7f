// The pour of a dropped ingredient item: it tilts, the poured layers show in the bowl while the
// stream and the pouring sound run, it tilts back, a burst marks the end, and the controller of
// the scene is told by the step number. Placed disabled on the item; its drop switches it on,
// and its first frame starts a chain of tween completions sent to the item's own object:
// "Oil_Fucntion1" (tilted), "Oil_Function2" (pouring stops), "Oil_Function3" (upright again).
#pragma once

#include <string>
#include <vector>

#include "platform/media.h"
#include "platform/script.h"
#include "platform/tween.h"

namespace cooking {

class Oil_Rotate : public mg::ObjectScript {
  MG_CLASS(Oil_Rotate, mg::ObjectScript)
 public:
  std::vector<mg::Ref<mg::SceneObject>> things_scale;  // the layers that appear
  float time_rotation = 2;                             // the tilt and the tilt back
  float Tween_time = 3;                                // each layer's growth (tweened mode)
  float Tween_delay = 0.5f;                            // before the layers grow (tweened mode)
  float tween_delay_rotation = 0;                      // before the tilt and before the tilt back
  float zRotation = 90;                                // z angle of the tilted item
  float zRotation1 = 0;                                // z angle after the tilt back
  mg::Ref<mg::SceneObject> oil_particles;              // its ParticleEmitter is the stream
  mg::Ref<mg::SceneObject> action_complete_particles;  // burst template at the end
  mg::Ref<mg::SoundPlayer> sound_tool;                 // the pouring sound
  mg::Ref<mg::SoundPlayer> voice_Sound;                // when the pouring stops
  mg::Ref<mg::SceneObject> sprite_change;              // gets folder_name/sprite_name then
  std::string folder_name;
  std::string sprite_name;
  int direct_tween = 1;  // 1: the layers appear at once; anything else: they grow
  int ScriptNumber = 0;  // which controller step the pour reports

  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<Oil_Rotate>& c);

 private:
  void Oil_Fucntion1();
  void Oil_Function2();
  void Oil_Function3();
  void Process_Complete();
  mg::ParticleEmitter* Stream() const;
  void Tilt(float z, mg::Easing ease, const char* onComplete);
};

}  // namespace cooking
