// The steps every pour of a dropped item plays: it tilts (easeInBack), the stream runs and the
// contents appear in the target (at once, the item's own children vanishing, or each growing by
// tween), it tilts back (easeOutBack), a burst marks the end and the pour reports. The steps call
// each other by tween completions sent to the item's own object: "Oil_Fucntion1" (tilted),
// "Oil_Function2" (pouring stops, once per finished growth), "Oil_Function3" (upright again).
//
// A pour stands on it with its own fields in its scene order (its Describe lists them, the
// shared ones included) and says what sounds, what else starts and stops with the pouring, and
// how it reports. Oil_Rotate (the fixed controllers' pour) and Oil_Rotate_Latest (the step
// framework's) are the two.
#pragma once

#include <string>
#include <vector>

#include "platform/media.h"
#include "platform/script.h"
#include "platform/tween.h"

namespace cooking {

class PourSteps : public mg::ObjectScript {
  MG_CLASS(PourSteps, mg::ObjectScript)
 public:
  std::vector<mg::Ref<mg::SceneObject>> things_scale;  // the contents that appear
  float time_rotation = 2;                             // the tilt and the tilt back
  float Tween_time = 3;                                // each content's growth (tweened mode)
  float Tween_delay = 0.5f;                            // before the contents grow (tweened mode)
  float tween_delay_rotation = 0;                      // before the tilt and before the tilt back
  float zRotation = 90;                                // z angle of the tilted item
  float zRotation1 = 0;                                // z angle after the tilt back
  mg::Ref<mg::SceneObject> oil_particles;              // its ParticleEmitter is the stream
  mg::Ref<mg::SceneObject> action_complete_particles;  // burst template at the end
  mg::Ref<mg::SceneObject> sprite_change;              // gets folder_name/sprite_name then
  std::string folder_name;
  std::string sprite_name;
  int direct_tween = 1;  // 1: the contents appear at once; anything else: they grow
  int ScriptNumber = 0;  // how the pour reports (the pour's own rule)

  void OnFirstFrame() final;
  static void Describe(mg::ClassBuilder<PourSteps>& c);

 protected:
  PourSteps() = default;

  // The first frame, after the tilt has been asked for.
  virtual void Started() {}
  // The tilt has ended and the stream runs: the pouring sound and what goes with it.
  virtual void PouringStarts() = 0;
  // The pouring has ended and the stream stopped, before the sprite change and the tilt back.
  virtual void PouringEnds() = 0;
  // Upright again, after the end burst.
  virtual void Process_Complete() = 0;

 private:
  void Oil_Fucntion1();
  void Oil_Function2();
  void Oil_Function3();
  mg::ParticleEmitter* Stream() const;
  void Tilt(float z, mg::Easing ease, const char* onComplete);
};

}  // namespace cooking
