/*
 * Reveals a result by having Result_img switch on a fader on each listed object and report after a
 * delay. The faders run on their own and Result_img does not wait for them, so the delay has to
 * cover the longest one if the message should follow the fades: with Tween_delay 0.5 and
 * Tween_time 2, time_to_Call_function needs at least 2.5.
 */
#include "cooking/step_framework/result_reveal.h"

#include "cooking/step_framework/item_sound.h"
#include "frame/templates/clones.h"
#include "platform/media.h"
#include "platform/tween.h"

namespace cooking {

// ---- Result_img ----

void Result_img::Describe(mg::ClassBuilder<Result_img>& c) {
  c.Field("color1", &Result_img::color1)
      .Field("color0", &Result_img::color0)
      .Field("Particles", &Result_img::Particles)
      .Field("targetObject", &Result_img::targetObject)
      .Field("final_Function", &Result_img::final_Function)
      .Field("time_to_Call_function", &Result_img::time_to_Call_function)
      .Field("tool_fix_sound", &Result_img::tool_fix_sound)
      .Method("Color_Process", &Result_img::Color_Process);
}

void Result_img::OnFirstFrame() {
  // An object without its fader ends the reveal there, before the clip and the delayed step.
  for (const auto* list : {&color0, &color1})
    for (const auto& obj : *list)
      mg::SetComponentEnabled(mg::Require(mg::Require(obj, "reveal object")->FindComponent<Color0_Color1>(),
                                          "Color0_Color1 of a reveal object"),
                              true);
  // Plays with or without a targetObject, but only Color_Process stops it, so without a target the
  // clip runs to its own end.
  PlayOnceOn(Self(), tool_fix_sound);
  if (targetObject) CallLater("Color_Process", time_to_Call_function);
}

void Result_img::Color_Process() {
  // Checked again after the delay; if the reference is unset by now, only the message is skipped,
  // and the burst and the stop still follow.
  if (targetObject) SendByName(targetObject.Get(), final_Function);
  frame::Burst(Particles, Self()->WorldPosition(), frame::BurstOrder::Template);
  // Stops the object's whole player, so other clips playing on it end too. Without a clip of its
  // own the reveal leaves that player alone.
  if (tool_fix_sound) StopItemSound(Self());
}

// ---- Color0_Color1 ----

void Color0_Color1::Describe(mg::ClassBuilder<Color0_Color1>& c) {
  c.Field("direct1_tween0", &Color0_Color1::direct1_tween0)
      .Field("Tween_time", &Color0_Color1::Tween_time)
      .Field("Tween_delay", &Color0_Color1::Tween_delay)
      .Field("alpha", &Color0_Color1::alpha)
      .Method("Destory_Complete", &Color0_Color1::Destory_Complete);
}

void Color0_Color1::OnFirstFrame() {
  if (direct1_tween0 == 1) {
    mg::Require(Self()->FindComponent<mg::SpriteImage>(), "SpriteImage of the revealed object")
        ->SetColor({1, 1, 1, alpha});
    // No tween will report in this mode, so the completion is called directly.
    Destory_Complete();
    // Going on would start a tween whose completion is aimed at the component just removed.
    return;
  }
  mg::TweenColor(Self(), mg::TweenRequest()
                             .Alpha(alpha)
                             .Time(Tween_time)
                             .Delay(Tween_delay)
                             .OnComplete("Destory_Complete", Self()));
}

// Once the fader is gone the object cannot be revealed a second time: a later Result_img that
// lists it would fail at its Require.
void Color0_Color1::Destory_Complete() { mg::DestroyObject(Self()->FindComponent<Color0_Color1>()); }

}  // namespace cooking
