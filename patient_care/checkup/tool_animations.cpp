/*
 * Plays what a tool does after its drop, from the first frame of its enabled component to the
 * report back. For the thermometer and the heart, a tween's completion names the next method, a
 * timer then leads to Complete_Process, and that cleans up and calls the closing step on the
 * controller. The blood pressure tool waits for the player's presses instead and ends at a
 * release. Injection_Animation starts another object's animator and a timer.
 */
#include "patient_care/checkup/tool_animations.h"

#include "frame/sprite_button.h"
#include "frame/templates/clones.h"
#include "frame/templates/step_calls.h"
#include "patient_care/checkup/forth_script.h"
#include "platform/media.h"
#include "platform/tween.h"

namespace patient_care {

using frame::SpriteButton;

namespace {

// The closing steps report to the check-up controller on "4th_Scene", which must be there.
void ReportToCheckup(const mg::Engine& engine, void (Forth_Script::*step)()) {
  // Loud turns an absent controller into a script error that stops the calling method, so the
  // callers do their clean-up before they report.
  frame::CallStep(engine, "4th_Scene", step, frame::IfMissing::Loud);
}

mg::TweenRequest LinearScale(float x, float y, float time, float delay) {
  return mg::TweenRequest().X(x).Y(y).Time(time).Delay(delay).Ease(mg::Easing::Linear);
}

// The optional effect at the needle; the needle is required once the effect is set.
void CloneEffect(const mg::Ref<mg::SceneObject>& particles,
                 const mg::Ref<mg::SceneObject>& needle) {
  if (particles)
    frame::Burst(particles, mg::Require(needle, "position_needle")->WorldPosition(),
                 frame::BurstOrder::Template);
}

}  // namespace

// ---- PopUpTool ----

void PopUpTool::Describe(mg::ClassBuilder<PopUpTool>& c) {
  c.Field("tween_x", &PopUpTool::tween_x)
      .Field("tween_y", &PopUpTool::tween_y)
      .Field("Tween_time", &PopUpTool::Tween_time)
      .Field("Tween_delay", &PopUpTool::Tween_delay)
      .Field("time_complete", &PopUpTool::time_complete)
      .Field("coming_out_obj", &PopUpTool::coming_out_obj);
}

// Thermater passes a fixed 1 s and Heart_Script its Tween_time; the target size and the delay come
// from the fields in both cases.
void PopUpTool::ScaleUpPopUp(float time) {
  // The completion goes to this object, not to the one being scaled, so a class using this must
  // describe a "Process" method.
  mg::TweenScale(mg::Require(coming_out_obj, "coming_out_obj"),
                 LinearScale(tween_x, tween_y, time, Tween_delay).OnComplete("Process", Self()));
}

void PopUpTool::PlayOwnSound() {
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Play();
}

// ---- Thermater ----

void Thermater::Describe(mg::ClassBuilder<Thermater>& c) {
  c.Field("Particles", &Thermater::Particles)
      .Field("position_needle", &Thermater::position_needle)
      .Method("Process", &Thermater::Process)
      .Method("Up_Down", &Thermater::Up_Down)
      .Method("Complete_Process", &Thermater::Complete_Process)
      .Method("Destory_Complete", &Thermater::Destory_Complete);
}

void Thermater::OnFirstFrame() {
  ScaleUpPopUp(1);
  // The effect appears on this frame, while the pop-up may still be waiting out Tween_delay.
  CloneEffect(Particles, position_needle);
}

void Thermater::Process() {
  PlayOwnSound();
  // The pop-up's tween_x and tween_y serve again here, now as the target size of this object.
  mg::TweenScale(Self(), LinearScale(tween_x, tween_y, Tween_time, Tween_delay).OnComplete("Up_Down", Self()));
}

void Thermater::Up_Down() {
  // Only the height swings, since x keeps its target. With tween_y 1 and Tween_time 4 it moves
  // between 1 and 0.96, 0.5 s each way.
  mg::TweenScale(Self(), LinearScale(tween_x, tween_y - 0.04f, Tween_time / 8, Tween_delay / 8)
                             .Loop(mg::LoopMode::PingPong)
                             .OnComplete("not", Self()));
  // time_complete counts from the start of the swing, so the pop-up and the scaling before it come
  // on top.
  CallLater("Complete_Process", time_complete);
}

void Thermater::Complete_Process() {
  // This object outlives the step, so its swing has to be stopped explicitly; otherwise it would
  // go on after the report.
  mg::StopTweens(Self());
  mg::DestroyObject(mg::Require(coming_out_obj, "coming_out_obj"));
  ReportToCheckup(GetEngine(), &Forth_Script::Tool11);
}

void Thermater::Destory_Complete() {
  CloneEffect(Particles, position_needle);
  // Removes only this component; the object and its other components stay.
  mg::DestroyObject(Self()->FindComponent<Thermater>());
}

// ---- Heart_Script ----

void Heart_Script::Describe(mg::ClassBuilder<Heart_Script>& c) {
  c.Method("Process", &Heart_Script::Process)
      .Method("Complete_Process", &Heart_Script::Complete_Process);
}

void Heart_Script::OnFirstFrame() { ScaleUpPopUp(Tween_time); }

void Heart_Script::Process() {
  PlayOwnSound();
  // The swing is relative to the scale found now: from 1 in x and y it goes to 1.06 and back, 0.5
  // s each way.
  const mg::Vec3 s = Self()->LocalScale();
  mg::TweenScale(Self(), mg::TweenRequest()
                             .Scale({s.x + 0.06f, s.y + 0.06f, 0})
                             .Time(0.5f)
                             .Ease(mg::Easing::Linear)
                             .Loop(mg::LoopMode::PingPong));
  CallLater("Complete_Process", time_complete);
}

void Heart_Script::Complete_Process() {
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Stop();
  // The heart object is finished with, as Tool22 works on "tool2". The report after this still
  // uses this component's engine, so the order relies on the component staying usable until the
  // method returns.
  mg::DestroyObject(Self());
  ReportToCheckup(GetEngine(), &Forth_Script::Tool22);
}

// ---- BloodPressure ----

void BloodPressure::Describe(mg::ClassBuilder<BloodPressure>& c) {
  c.Field("rotation", &BloodPressure::rotation)
      .Field("tween_time", &BloodPressure::tween_time)
      .Field("button_counter", &BloodPressure::button_counter)
      .Field("button_counter_limit", &BloodPressure::button_counter_limit)
      .Field("coming_out_obj", &BloodPressure::coming_out_obj)
      .Field("needle", &BloodPressure::needle)
      .Field("Particles", &BloodPressure::Particles)
      .Field("position_needle", &BloodPressure::position_needle)
      .Method("Button_Down", &BloodPressure::Button_Down)
      .Method("Button_Up", &BloodPressure::Button_Up)
      .Method("Complete_Process", &BloodPressure::Complete_Process);
}

void BloodPressure::OnFirstFrame() {
  // The counter is also a scene field; a value set there is overwritten, so counting starts from
  // zero.
  button_counter = 0;
  mg::TweenScale(mg::Require(coming_out_obj, "coming_out_obj"),
                 LinearScale(1, 1, 1, 0).OnComplete("not", Self()));
  // Enabled here and disabled again at the closing release, which brackets the time for pumping.
  // The button is optional.
  if (auto* button = Self()->FindComponent<SpriteButton>()) mg::SetComponentEnabled(button, true);
  CloneEffect(Particles, position_needle);
}

void BloodPressure::Button_Down() {
  button_counter += 1;
  mg::Require(Self()->FindComponent<mg::SpriteImage>(), "SpriteImage")
      ->SetSprite(mg::LoadAsset(GetEngine(), "BP/2"));
  // A press sends the needle to the angle in rotation, and the release sends it back to 0.
  mg::TweenRotate(mg::Require(needle, "needle"),
                  mg::TweenRequest().Z(rotation).Time(tween_time).Ease(mg::Easing::EaseOutBack));
  CloneEffect(Particles, position_needle);
}

void BloodPressure::Button_Up() {
  mg::Require(Self()->FindComponent<mg::SpriteImage>(), "SpriteImage")
      ->SetSprite(mg::LoadAsset(GetEngine(), "BP/1"));
  if (ended_) return;  // the closing swing is under way
  mg::SceneObject* gaugeNeedle = mg::Require(needle, "needle");
  // A press released off the bulb counts without this check, so the count may have passed the
  // limit: the first release over the bulb at or past it ends the step.
  if (button_counter >= button_counter_limit) {
    // Set before the swing starts, so a further release cannot start a second one and report
    // twice. With a limit of 3, the releases after presses 1 and 2 take the short swing below and
    // the third one closes.
    ended_ = true;
    if (auto* button = Self()->FindComponent<SpriteButton>()) mg::SetComponentEnabled(button, false);
    // With tween_time 1 the needle waits 0.5 s and takes 2 s to reach 0, so the report comes about
    // 2.5 s after the release.
    mg::TweenRotate(gaugeNeedle, mg::TweenRequest()
                                     .Z(0)
                                     .Time(tween_time + 1)
                                     .Delay(0.5f)
                                     .Ease(mg::Easing::EaseOutBack)
                                     .OnComplete("Complete_Process", Self()));
  } else {
    mg::TweenRotate(gaugeNeedle, mg::TweenRequest().Z(0).Time(tween_time).Ease(mg::Easing::EaseOutBack));
  }
}

void BloodPressure::Complete_Process() {
  // Only the popped-out object goes. This one has to stay, because Forth_Script enables this class
  // on "tool3" and Tool33 then enables Up on that same name.
  mg::DestroyObject(mg::Require(coming_out_obj, "coming_out_obj"));
  ReportToCheckup(GetEngine(), &Forth_Script::Tool33);
}

// ---- Injection_Animation ----

void Injection_Animation::Describe(mg::ClassBuilder<Injection_Animation>& c) {
  c.Field("time_complete", &Injection_Animation::time_complete)
      .Field("other_Obj", &Injection_Animation::other_Obj)
      .Method("Complete_Process", &Injection_Animation::Complete_Process);
}

void Injection_Animation::OnFirstFrame() {
  mg::SceneObject* target = mg::Require(other_Obj, "other_Obj");
  // other_Obj is required but its animator is optional; the timer below starts either way.
  if (auto* animator = target->FindComponent<mg::FrameAnimator>()) animator->Play();
  CallLater("Complete_Process", time_complete);
}

}  // namespace patient_care
