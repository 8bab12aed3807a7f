/*
 * Plays a dial either as a one-second counter or as a needle sweep, chosen at each start by which
 * object reference is set. Restart begins the work and switches the component off; the rest
 * arrives later through calls by name, Counting for the counter, Time_Ending and then Time_Ending1
 * for the needle.
 */
#include "cooking/step_framework/counting_script.h"

#include "platform/media.h"
#include "platform/tween.h"

namespace cooking {

void Counting_Script::Describe(mg::ClassBuilder<Counting_Script>& c) {
  using T = Counting_Script;
  c.Field("counter", &T::counter)
      .Field("counter_limite", &T::counter_limite)
      .Field("counter_difference", &T::counter_difference)
      .Field("counter_target", &T::counter_target)
      .Field("zValue", &T::zValue)
      .Field("zTime", &T::zTime)
      .Field("zDelay", &T::zDelay)
      .Field("reset_Value", &T::reset_Value)
      .Field("reset_time_needle", &T::reset_time_needle)
      .Field("folder_name", &T::folder_name)
      .Field("sprite_name", &T::sprite_name)
      .Field("counting_object", &T::counting_object)
      .Field("z_rotation_object", &T::z_rotation_object)
      .Field("function_name", &T::function_name)
      .Field("target_Object", &T::target_Object)
      .Method("Counting", &T::Counting)
      .Method("Time_Ending", &T::Time_Ending)
      .Method("Time_Ending1", &T::Time_Ending1);
}

void Counting_Script::Restart() {
  // Counting adds one before it shows the number, so the display begins at 2. With counter_target
  // 5 it shows 2, 3, 4, 5 and stops after four calls; the target therefore has to be at least 2.
  counter = 1;
  if (counting_object) {
    CallRepeating("Counting", 1, 1);
  } else if (z_rotation_object) {
    // With the default values the sweep waits 1 s and turns for 3 s, so Time_Ending comes about 4
    // s after the enabling and the reset about 1 s after that.
    mg::TweenRotate(z_rotation_object.Get(), mg::TweenRequest()
                                                 .Z(zValue)
                                                 .Time(zTime)
                                                 .Delay(zDelay)
                                                 .Ease(mg::Easing::Linear)
                                                 .Loop(mg::LoopMode::None)
                                                 .OnStart("Player1", Self())
                                                 .OnComplete("Time_Ending", Self()));
  } else {
    LogErrorLine("Counting_Script on '" + Self()->Path() + "' has no needle to turn");
  }
  // Done in all three branches, the logged one included, because only a component that is off can
  // be enabled afresh for the next run.
  mg::SetComponentEnabled(Self()->FindComponent<Counting_Script>(), false);
}

void Counting_Script::Counting() {
  ++counter;
  if (counting_object)
    mg::Require(counting_object->FindComponent<mg::BitmapText>(), "BitmapText of counting_object")
        ->SetText(std::to_string(counter));
  if (counter == counter_target) CancelCalls("Counting");
}

void Counting_Script::Time_Ending() {
  if (target_Object) SendByName(target_Object.Get(), function_name);
  // The reset does not depend on target_Object: a needle that reports to nobody still goes back.
  if (reset_time_needle > 0) CallLater("Time_Ending1", reset_time_needle);
}

// Jumps back without a tween and sets the local x and y angles to 0 along with z.
void Counting_Script::Time_Ending1() {
  mg::Require(z_rotation_object, "z_rotation_object")
      ->SetLocalRotation(mg::RotationFromAngles({0, 0, reset_Value}));
}

}  // namespace cooking
