/*
 * Runs the oven as a chain in which each step names the next one, through CallLater or a tween's
 * completion. The first frame brings in plate 1 and arms it; a drop then enters at A, and A1, A22
 * and A2 bake the plate that palte_number points to. A2 sends that plate out and advances the
 * number, and the completion either brings in and arms the following plate or, after plate 4, ends
 * the scene. The steps share only palte_number, and a required object that is not found ends the
 * running step there.
 */
#include "stations/oven/owen.h"

#include "frame/templates/clones.h"
#include "platform/media.h"
#include "platform/shapes.h"
#include "platform/tween.h"
#include "stations/steps.h"
#include "stations/oven/owen_drag.h"

namespace stations {

namespace {

std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// The oven pictures are switched by scale: shown (1, 1, 0), hidden (0, 0, 0).
constexpr mg::Vec3 kOvenShown{1, 1, 0};
constexpr mg::Vec3 kOvenHidden{0, 0, 0};

}  // namespace

void Owen::Describe(mg::ClassBuilder<Owen>& c) {
  // The chain refers to its steps by these strings, some of them composed at run time, such as
  // "Next" + 2 or "enable_drag" + 3. A renamed method therefore needs the same change here, in the
  // literals and in the composed prefixes.
  c.Field("next_button", &Owen::next_button)
      .Field("next_button_position", &Owen::next_button_position)
      .Field("Particles", &Owen::Particles)
      .Field("palte_number", &Owen::palte_number)
      .Method("A", &Owen::A)
      .Method("A1", &Owen::A1)
      .Method("A22", &Owen::A22)
      .Method("A2", &Owen::A2)
      .Method("Next1", &Owen::Next1)
      .Method("Next2", &Owen::Next2)
      .Method("Next3", &Owen::Next3)
      .Method("Next4", &Owen::Next4)
      .Method("Next5", &Owen::Next5)
      .Method("enable_drag1", &Owen::enable_drag1)
      .Method("enable_drag2", &Owen::enable_drag2)
      .Method("enable_drag3", &Owen::enable_drag3)
      .Method("enable_drag4", &Owen::enable_drag4)
      .Method("enable_drag11", &Owen::enable_drag11)
      .Method("Complete_Process", &Owen::Complete_Process)
      .Method("B", &Owen::B)
      .Method("C", &Owen::C)
      .Method("D", &Owen::D)
      .Method("E", &Owen::E)
      .Method("AdsShow", &Owen::AdsShow);
}

void Owen::OnFirstFrame() {
  palte_number = 1;
  // The plate waits 2 s and travels for 2 s, so it is armed 4 s after the first frame and cannot
  // be dragged on its way in.
  Move(Named(GetEngine(), "plat1"), "plat", 2, 2, mg::Easing::EaseOutBack, "enable_drag1");
  CallLater("AdsShow", 4);
}

// ---- the bake chain ----

void Owen::A() {
  const int n = palte_number;
  ShowOven("owen", true);
  // The shrink runs from 1 s to 2.5 s after the drop, so it is over before A1 swaps the oven
  // pictures at 3 s.
  mg::TweenScale(Named(GetEngine(), Numbered("plat", n)),
                 StepTween(Self(), 1.5f, 1, mg::Easing::Linear, kNot).X(0.43f).Y(0.43f));
  CallLater("A1", 3);
}

void Owen::A1() {
  const int n = palte_number;
  LogLine("test");
  ShowOven("owen1", true);
  ShowOven("owen", false);
  // The script is reached by its registry name, which keeps its header out of this file.
  for (const char* needle : {"needle1", "needle2"})
    mg::SetComponentEnabled(ComponentNamed(*Named(GetEngine(), needle), "Counting_Script"), true);
  SoundOf("owen")->Play();
  // The raw layer cross-fades into the baked one from 7.5 s to 10.5 s after the drop.
  mg::TweenColor(Named(GetEngine(), Numbered("h", n)),
                 StepTween(Self(), 3, 4.5f, mg::Easing::Linear, kNot).Alpha(1));
  mg::TweenColor(Named(GetEngine(), Numbered("layer", n)),
                 StepTween(Self(), 3, 4.5f, mg::Easing::Linear, kNot).Alpha(0));
  // The 9 s outlast the cross-fade, which ends 7.5 s from here. The call comes last, so a lookup
  // that fails above also keeps A22 from running.
  CallLater("A22", 9);
}

void Owen::A22() {
  SoundOf("owen")->Stop();
  SoundOf("owen1")->Play();
  CallLater("A2", 1);
}

void Owen::A2() {
  const int n = palte_number;
  frame::Burst(Particles, Self(), frame::BurstOrder::Template);
  mg::Require(Named(GetEngine(), "smoke")->FindComponent<mg::ParticleEmitter>(), "ParticleEmitter of smoke")
      ->Play();
  ShowOven("owen", true);
  ShowOven("owen1", false);
  mg::SceneObject* plate = Named(GetEngine(), Numbered("plat", n));
  mg::TweenScale(plate, StepTween(Self(), 3, 1, mg::Easing::EaseOutBounce, kNot).X(1).Y(1));
  // The plate regrows from 1 s to 4 s and leaves only then, arriving at 6 s. The completion
  // carries the number in its name: with n = 2 it is "Next2", which still means plate 2 although
  // palte_number is 3 by the time it runs.
  Move(plate, "f_pos", 2, 4, mg::Easing::EaseOutBounce, Numbered("Next", n));
  LogLine(std::to_string(n));
  // Advanced only after every lookup above has succeeded, and before the next plate can be armed,
  // so the next drop's A reads the new number.
  palte_number = n + 1;
}

// ---- hand-over and the end ----

void Owen::Next1() { HandOver(1); }
void Owen::Next2() { HandOver(2); }
void Owen::Next3() { HandOver(3); }

void Owen::Next4() {
  // Plate 4 has no successor, so its exit carries the completion that the other exits leave at
  // "not".
  Move(Named(GetEngine(), "plat4"), "f_pos1", 1, 2, mg::Easing::EaseInBack, "Next5");
}

void Owen::Next5() { Complete_Process(); }

void Owen::HandOver(int baked) {
  // Both moves end 3 s from now: the baked plate leaves from 2 s to 3 s, the next one travels from
  // 1 s to 3 s. For baked = 1, "plat1" goes to "f_pos1" while "plat2" comes to "plat" and then
  // calls enable_drag2. Only the arrival continues the chain.
  Move(Named(GetEngine(), Numbered("plat", baked)), "f_pos1", 1, 2, mg::Easing::EaseInBack, kNot);
  Move(Named(GetEngine(), Numbered("plat", baked + 1)), "plat", 2, 1, mg::Easing::EaseOutBack,
       Numbered("enable_drag", baked + 1));
}

void Owen::Complete_Process() {
  // The sound is optional, whereas the button and its marker are required by SlideNextIn.
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Play();
  SlideNextIn(Self(), next_button, next_button_position);
}

// ---- arming ----

void Owen::enable_drag1() { Arm(1); }
void Owen::enable_drag2() { Arm(2); }
void Owen::enable_drag3() { Arm(3); }
void Owen::enable_drag4() { Arm(4); }

void Owen::Arm(int plate) {
  mg::SceneObject* p = Named(GetEngine(), Numbered("plat", plate));
  mg::SetComponentEnabled(mg::Require(p->FindComponent<mg::Shape2D>(), "Shape2D of the plate"), true);
  mg::SetComponentEnabled(mg::Require(p->FindComponent<Owen_Drag>(), "Owen_Drag"), true);
}

void Owen::enable_drag11() {
  mg::SetComponentEnabled(
      mg::Require(Named(GetEngine(), "plat1")->FindComponent<mg::Shape2D>(), "Shape2D of plat1"), true);
  mg::SetComponentEnabled(
      mg::Require(Named(GetEngine(), "plat11")->FindComponent<Owen_Drag>(), "Owen_Drag"), true);
}

// ---- one-call bakes ----

void Owen::B() { OneCallBake(2, "Next2"); }
void Owen::C() { OneCallBake(3, "Next3"); }
void Owen::D() { OneCallBake(4, "Complete_Process"); }
void Owen::E() { OneCallBake(5, "Next5"); }

// All at once, with delays standing in for the chain: the layers fade at 4.5 to 7.5 s, the plate
// grows at 10.5 to 13.5 s and bounces out at 14 to 16 s into the end step.
void Owen::OneCallBake(int plate, const std::string& endStep) {
  mg::SceneObject* p = Named(GetEngine(), Numbered("plat", plate));
  mg::TweenScale(p, StepTween(Self(), 3, 10.5f, mg::Easing::EaseOutBounce, kPlayer2).X(1).Y(1));
  mg::TweenColor(Named(GetEngine(), Numbered("h", plate)),
                 StepTween(Self(), 3, 4.5f, mg::Easing::Linear, kNot).Alpha(1));
  mg::TweenColor(Named(GetEngine(), Numbered("layer", plate)),
                 StepTween(Self(), 3, 4.5f, mg::Easing::Linear, kNot).Alpha(0));
  Move(p, "f_pos", 2, 14, mg::Easing::EaseOutBounce, endStep);
}

// ---- helpers ----

mg::SoundPlayer* Owen::SoundOf(const std::string& name) const {
  // The composed text is a temporary that lives until the full expression ends, so its c_str()
  // stays valid throughout the Require call.
  return mg::Require(Named(GetEngine(), name)->FindComponent<mg::SoundPlayer>(), ("SoundPlayer of " + name).c_str());
}

void Owen::ShowOven(const char* name, bool shown) {
  Named(GetEngine(), name)->SetLocalScale(shown ? kOvenShown : kOvenHidden);
}

void Owen::Move(mg::SceneObject* what, const std::string& to, float time, float delay, mg::Easing ease,
                const std::string& onComplete) {
  MoveToNamed(Self(), what, to, time, delay, ease, onComplete);
}

}  // namespace stations
