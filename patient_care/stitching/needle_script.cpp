/*
 * Hops a needle through six stitch points by a chain of timers and tween completions. Needle plays
 * the animation and schedules stage 1; HopStage starts the hop, changes the wound picture and
 * bursts; the hop's completion calls AfterHop, which plays the animation and schedules the next
 * stage. The links are names built from the stage number, so the names in Describe have to keep
 * their exact pattern. Needle_7 ends the chain and passes control to Six_Stitching.
 */
#include "patient_care/stitching/needle_script.h"

#include <string>

#include "frame/templates/step_calls.h"
#include "patient_care/stitching/six_stitching.h"
#include "platform/tween.h"

namespace patient_care {

void Needle_Script::Describe(mg::ClassBuilder<Needle_Script>& c) {
  c.Field("Needle_Object", &Needle_Script::Needle_Object)
      .Field("needle", &Needle_Script::needle)
      .Field("needle_positoin", &Needle_Script::needle_positoin)
      .Field("cut_image", &Needle_Script::cut_image)
      .Field("Particles", &Needle_Script::Particles)
      .Method("Needle", &Needle_Script::Needle)
      .Method("Needle_1", &Needle_Script::Stage<1>)
      .Method("Needle_2", &Needle_Script::Stage<2>)
      .Method("Needle_3", &Needle_Script::Stage<3>)
      .Method("Needle_4", &Needle_Script::Stage<4>)
      .Method("Needle_5", &Needle_Script::Stage<5>)
      .Method("Needle_6", &Needle_Script::Stage<6>)
      .Method("Needle_1move", &Needle_Script::HopEnd<1>)
      .Method("Needle_2move", &Needle_Script::HopEnd<2>)
      .Method("Needle_3move", &Needle_Script::HopEnd<3>)
      .Method("Needle_4move", &Needle_Script::HopEnd<4>)
      .Method("Needle_5move", &Needle_Script::HopEnd<5>)
      .Method("Needle_6move", &Needle_Script::HopEnd<6>)
      .Method("Needle_7", &Needle_Script::Needle_7);
}

void Needle_Script::OnFirstFrame() {
  // Points found under needle_positoin replace the list from the scene data, and the order in
  // which the search returns them is the order of the hops. Without a holder or sprites the list
  // stays as it was set.
  if (needle_positoin && needle_positoin->FindComponentInTree<mg::AtlasSprite>()) {
    needle.clear();
    for (mg::AtlasSprite* point : needle_positoin->FindComponentsInTree<mg::AtlasSprite>())
      needle.emplace_back(point);
  }
  time_animation = 1;
}

void Needle_Script::Needle() {
  PlayNeedleAnimation();
  CallLater("Needle_1", time_animation);
}

void Needle_Script::HopStage(int k) {
  mg::SceneObject* mover = mg::Require(Needle_Object, "Needle_Object");
  // Read before the hop: it is the place of the burst from stage 2 on, and the target when the
  // stitch point is missing.
  const mg::Vec3 here = mover->WorldPosition();
  mg::Vec3 to = here;
  const size_t index = static_cast<size_t>(k - 1);
  if (index < needle.size() && needle[index]) {
    to = needle[index]->Object()->WorldPosition();
  } else if (!missingReported_) {
    ReportMissingPoints();
  }
  // Only x and y are tweened, so the needle keeps its depth. For k = 2 the completion is
  // "Needle_2move", which runs AfterHop(2), which in turn schedules "Needle_3".
  mg::TweenMove(mover, mg::TweenRequest()
                           .X(to.x)
                           .Y(to.y)
                           .Time(1)
                           .Delay(1)
                           .Ease(mg::Easing::EaseOutBounce)
                           .OnComplete("Needle_" + std::to_string(k) + "move", Self()));
  ShowWound(k);
  BurstAt(k == 1 ? mg::Require(cut_image, "cut_image")->WorldPosition() : here);
}

// Fewer points than stages: those stages hop in place, so every stage keeps its time. One
// line names every missing point.
void Needle_Script::ReportMissingPoints() {
  missingReported_ = true;
  std::string missing;
  // An unset entry counts as missing just like one past the end: with four entries of which the
  // second is empty, the list reads "2, 5, 6".
  for (size_t i = 0; i < kHopStages; ++i)
    if (i >= needle.size() || !needle[i]) missing += (missing.empty() ? "" : ", ") + std::to_string(i + 1);
  LogErrorLine("Needle_Script: stitch points " + missing + " of " + std::to_string(kHopStages) +
               " are missing; the needle hops in place at those stages");
}

void Needle_Script::AfterHop(int k) {
  PlayNeedleAnimation();
  // After stage 6 this yields "Needle_7", the closing method, so the last hop needs no special
  // case.
  CallLater("Needle_" + std::to_string(k + 1), time_animation);
}

void Needle_Script::Needle_7() {
  ShowWound(7);
  BurstAt(mg::Require(Needle_Object, "Needle_Object")->WorldPosition());
  frame::CallStep(GetEngine(), "6th_Scene", &Six_Stitching::Tool1, frame::IfMissing::Silent);
}

void Needle_Script::PlayNeedleAnimation() {
  if (auto* animator = mg::Require(Needle_Object, "Needle_Object")->FindComponent<mg::FrameAnimator>())
    animator->Play();
}

void Needle_Script::ShowWound(int stage) {
  mg::SceneObject* wound = mg::Require(cut_image, "cut_image");
  mg::SpriteImage* image = mg::Require(wound->FindComponent<mg::SpriteImage>(), "SpriteImage of cut_image");
  image->SetSprite(mg::LoadAsset(GetEngine(), "Cut/" + std::to_string(stage)));
}

void Needle_Script::BurstAt(mg::Vec3 at) {
  if (Particles) CloneObject(Particles.Get(), at, mg::Quat::Identity());
}

}  // namespace patient_care
