// The dial of a cooking appliance, replayed on every enabling. With counting_object set it is a
// counter: the BitmapText of counting_object shows 2, 3, ... one a second until counter_target.
// Otherwise it is a needle: z_rotation_object turns to zValue, function_name goes to target_Object
// when the sweep ends, and reset_time_needle later the needle is back at reset_Value.
//
// Every enabling restarts it and switches it (the first Counting_Script of its object) off again
// within that enabling, so a controller replays the dial by switching it on again; its delayed
// calls and tween completions reach it while it is off. Place it disabled: placed enabled, it
// runs once at the scene's creation.
#pragma once

#include <string>

#include "platform/script.h"

namespace cooking {

class Counting_Script : public mg::ObjectScript {
  MG_CLASS(Counting_Script, mg::ObjectScript)
 public:
  int counter = 0;             // back to 1 at each enabling
  int counter_limite = 10;     // kept for the scene data
  int counter_difference = 5;  // kept for the scene data
  int counter_target = 100;    // the count it stops at (it must reach it exactly)
  float zValue = 90;           // the needle's world z angle at the end of the sweep
  float zTime = 3;
  float zDelay = 1;
  float reset_Value = 0;        // the needle's local z angle after the reset
  float reset_time_needle = 1;  // 0 or less: no reset
  std::string folder_name;      // kept for the scene data
  std::string sprite_name;      // kept for the scene data
  mg::Ref<mg::SceneObject> counting_object;    // set: counter mode
  mg::Ref<mg::SceneObject> z_rotation_object;  // the needle
  std::string function_name;
  mg::Ref<mg::SceneObject> target_Object;  // unset: no message

  void OnEachEnable() override { Restart(); }
  // Never reached while the enabling switches it off; kept as the same start.
  void OnFirstFrame() override { Restart(); }

  static void Describe(mg::ClassBuilder<Counting_Script>& c);

 private:
  void Restart();
  void Counting();
  void Time_Ending();
  void Time_Ending1();
};

}  // namespace cooking
