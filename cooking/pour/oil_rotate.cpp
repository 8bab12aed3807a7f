#include "cooking/pour/oil_rotate.h"

#include "frame/templates/clones.h"
#include "frame/templates/step_calls.h"
#include "platform/tween.h"

namespace cooking {

namespace {

constexpr mg::Vec3 kShown{1, 1, 1};
constexpr mg::Vec3 kHidden{0, 0, 0};

// The controllers that pours report to, by step number: a run of numbers reports Tool1, Tool2,
// ... of the controller whose object and class are both called so. Reached by name, so the
// controllers of later scenes need not be built.
struct PourRun {
  int first;
  int last;
  const char* controller;
};
constexpr PourRun kRuns[] = {
    {0, 2, "Scene2"},
    {6, 7, "Scene4"},
    {9, 12, "Scene6"},
    {16, 19, "Scene5"},
};
constexpr int kReportsNothing = 8;  // the four-colour scene advances by its own timer

}  // namespace

void Oil_Rotate::Describe(mg::ClassBuilder<Oil_Rotate>& c) {
  c.Field("things_scale", &Oil_Rotate::things_scale)
      .Field("time_rotation", &Oil_Rotate::time_rotation)
      .Field("Tween_time", &Oil_Rotate::Tween_time)
      .Field("Tween_delay", &Oil_Rotate::Tween_delay)
      .Field("tween_delay_rotation", &Oil_Rotate::tween_delay_rotation)
      .Field("zRotation", &Oil_Rotate::zRotation)
      .Field("zRotation1", &Oil_Rotate::zRotation1)
      .Field("oil_particles", &Oil_Rotate::oil_particles)
      .Field("action_complete_particles", &Oil_Rotate::action_complete_particles)
      .Field("sound_tool", &Oil_Rotate::sound_tool)
      .Field("voice_Sound", &Oil_Rotate::voice_Sound)
      .Field("sprite_change", &Oil_Rotate::sprite_change)
      .Field("folder_name", &Oil_Rotate::folder_name)
      .Field("sprite_name", &Oil_Rotate::sprite_name)
      .Field("direct_tween", &Oil_Rotate::direct_tween)
      .Field("ScriptNumber", &Oil_Rotate::ScriptNumber)
      .Method("Oil_Fucntion1", &Oil_Rotate::Oil_Fucntion1)
      .Method("Oil_Function2", &Oil_Rotate::Oil_Function2)
      .Method("Oil_Function3", &Oil_Rotate::Oil_Function3);
}

void Oil_Rotate::Tilt(float z, mg::Easing ease, const char* onComplete) {
  mg::TweenRotate(Self(), mg::TweenRequest()
                              .Z(z)
                              .Time(time_rotation)
                              .Delay(tween_delay_rotation)
                              .Ease(ease)
                              .OnComplete(onComplete, Self()));
}

mg::ParticleEmitter* Oil_Rotate::Stream() const {
  if (!oil_particles) return nullptr;
  return mg::Require(oil_particles->FindComponent<mg::ParticleEmitter>(),
                     "ParticleEmitter of oil_particles");
}

void Oil_Rotate::OnFirstFrame() { Tilt(zRotation, mg::Easing::EaseInBack, "Oil_Fucntion1"); }

void Oil_Rotate::Oil_Fucntion1() {
  if (auto* stream = Stream()) stream->Play();
  if (sound_tool) sound_tool->Play();
  if (direct_tween == 1) {
    for (const auto& layer : things_scale)
      mg::Require(layer, "things_scale element")->SetLocalScale(kShown);
    for (const auto& child : Self()->Children()) child->SetLocalScale(kHidden);
    Oil_Function2();
    return;
  }
  // Without layers nothing would ever end the pour: it stops at once, children left alone.
  if (things_scale.empty()) {
    Oil_Function2();
    return;
  }
  for (const auto& layer : things_scale)
    mg::TweenScale(mg::Require(layer, "things_scale element"),
                   mg::TweenRequest()
                       .Scale(kShown)
                       .Time(Tween_time)
                       .Delay(Tween_delay)
                       .OnComplete("Oil_Function2", Self()));
}

void Oil_Rotate::Oil_Function2() {
  if (auto* stream = Stream()) stream->Stop();
  if (sound_tool) sound_tool->Stop();
  if (voice_Sound) voice_Sound->Play();
  if (sprite_change) {
    auto* image = mg::Require(sprite_change->FindComponent<mg::SpriteImage>(),
                              "SpriteImage of sprite_change");
    image->SetSprite(mg::LoadAsset(GetEngine(), folder_name + "/" + sprite_name));
  }
  Tilt(zRotation1, mg::Easing::EaseOutBack, "Oil_Function3");
}

void Oil_Rotate::Oil_Function3() {
  frame::Burst(action_complete_particles, Self()->WorldPosition(), frame::BurstOrder::Template);
  Process_Complete();
}

void Oil_Rotate::Process_Complete() {
  if (ScriptNumber == kReportsNothing) return;
  for (const PourRun& run : kRuns)
    if (ScriptNumber >= run.first && ScriptNumber <= run.last) {
      frame::CallStepByName(GetEngine(), run.controller, run.controller,
                            "Tool" + std::to_string(ScriptNumber - run.first + 1),
                            frame::IfMissing::Loud);
      return;
    }
  LogLine("Script Number is out Of Range............");
}

}  // namespace cooking
