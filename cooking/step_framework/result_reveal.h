// The reveal of a cooking step's result. Result_img, switched on by a controller, switches on the
// Color0_Color1 of every object of color0 and then of color1 (each sets or fades its own
// opacity), plays its clip once and, when targetObject is set, time_to_Call_function seconds
// later sends final_Function there, bursts and stops the clip. It acts once.
//
// Color0_Color1 (placed disabled) sets its object's SpriteImage colour to white with opacity
// alpha at once (direct1_tween0 1), or fades the object's tint to that opacity; then the object's
// first Color0_Color1 is removed.
#pragma once

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/script.h"

namespace cooking {

class Result_img : public mg::ObjectScript {
  MG_CLASS(Result_img, mg::ObjectScript)
 public:
  std::vector<mg::Ref<mg::SceneObject>> color1;  // switched on after color0
  std::vector<mg::Ref<mg::SceneObject>> color0;
  mg::Ref<mg::SceneObject> Particles;     // burst at the reveal, with the message
  mg::Ref<mg::SceneObject> targetObject;  // unset: no delayed step at all
  std::string final_Function;
  float time_to_Call_function = 0;
  const mg::SoundClip* tool_fix_sound = nullptr;  // once at the start, stopped with the message

  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<Result_img>& c);

 private:
  void Color_Process();
};

class Color0_Color1 : public mg::ObjectScript {
  MG_CLASS(Color0_Color1, mg::ObjectScript)
 public:
  int direct1_tween0 = 1;  // 1: at once; anything else: a fade of the tint
  float Tween_time = 0;
  float Tween_delay = 0;
  float alpha = 0;

  void OnFirstFrame() override;
  void Destory_Complete();
  static void Describe(mg::ClassBuilder<Color0_Color1>& c);
};

}  // namespace cooking
