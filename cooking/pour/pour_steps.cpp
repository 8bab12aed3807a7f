/*
 * Runs a pour as a chain of steps: tilt to zRotation, show the contents while the stream plays,
 * tilt to zRotation1, then burst and report. The first frame starts the chain, and tween
 * completions carry it on by method name. Derived classes add their sounds and their report
 * through PouringStarts, PouringEnds and Process_Complete.
 */
#include "cooking/pour/pour_steps.h"

#include "frame/templates/clones.h"

namespace cooking {

namespace {

constexpr mg::Vec3 kShown{1, 1, 1};
constexpr mg::Vec3 kHidden{0, 0, 0};

}  // namespace

void PourSteps::Describe(mg::ClassBuilder<PourSteps>& c) {
  // These names must match the strings given to OnComplete, the spelling "Oil_Fucntion1" included,
  // or the chain stops.
  c.Method("Oil_Fucntion1", &PourSteps::Oil_Fucntion1)
      .Method("Oil_Function2", &PourSteps::Oil_Function2)
      .Method("Oil_Function3", &PourSteps::Oil_Function3);
}

// Both tilts use the same time and delay, so the tilt back also waits tween_delay_rotation first.
void PourSteps::Tilt(float z, mg::Easing ease, const char* onComplete) {
  mg::TweenRotate(Self(), mg::TweenRequest()
                              .Z(z)
                              .Time(time_rotation)
                              .Delay(tween_delay_rotation)
                              .Ease(ease)
                              .Loop(mg::LoopMode::None)
                              .OnComplete(onComplete, Self()));
}

mg::ParticleEmitter* PourSteps::Stream() const {
  if (!oil_particles) return nullptr;
  return mg::Require(oil_particles->FindComponent<mg::ParticleEmitter>(),
                     "ParticleEmitter of oil_particles");
}

void PourSteps::OnFirstFrame() {
  Tilt(zRotation, mg::Easing::EaseInBack, "Oil_Fucntion1");
  Started();
}

void PourSteps::Oil_Fucntion1() {
  if (auto* stream = Stream()) stream->Play();
  PouringStarts();
  // At 1 the contents appear at full scale, the item's children shrink to nothing and the pour
  // ends within this same call; Tween_time and Tween_delay are not used.
  if (direct_tween == 1) {
    for (const auto& content : things_scale)
      mg::Require(content, "things_scale element")->SetLocalScale(kShown);
    for (const auto& child : Self()->Children()) child->SetLocalScale(kHidden);
    Oil_Function2();
    return;
  }
  // Without contents nothing would ever end the pour: it stops at once, children left alone.
  if (things_scale.empty()) {
    Oil_Function2();
    return;
  }
  for (const auto& content : things_scale)
    mg::TweenScale(mg::Require(content, "things_scale element"),
                   mg::TweenRequest()
                       .Scale(kShown)
                       .Time(Tween_time)
                       .Delay(Tween_delay)
                       .OnComplete("Oil_Function2", Self()));
}

void PourSteps::Oil_Function2() {
  if (auto* stream = Stream()) stream->Stop();
  PouringEnds();
  if (sprite_change) {
    auto* image = mg::Require(sprite_change->FindComponent<mg::SpriteImage>(),
                              "SpriteImage of sprite_change");
    // A folder_name of "Egg" and a sprite_name of "3" load "Egg/3".
    image->SetSprite(mg::LoadAsset(GetEngine(), folder_name + "/" + sprite_name));
  }
  Tilt(zRotation1, mg::Easing::EaseOutBack, "Oil_Function3");
}

void PourSteps::Oil_Function3() {
  // The burst takes the item's position before the report, since the reported step may send the
  // item away.
  frame::Burst(action_complete_particles, Self()->WorldPosition(), frame::BurstOrder::Template);
  Process_Complete();
}

}  // namespace cooking
