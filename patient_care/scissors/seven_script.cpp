#include "patient_care/scissors/seven_script.h"

#include "frame/one_shots.h"
#include "frame/sprite_button.h"
#include "patient_care/drag/knife_move.h"
#include "patient_care/drag/snapping_tools.h"
#include "platform/shapes.h"
#include "platform/tween.h"

namespace patient_care {

using frame::Arrow_Indication;
using frame::SpriteButton;
using frame::Up;

namespace {

mg::TweenRequest Linear(float time, float delay) {
  return mg::TweenRequest().Time(time).Delay(delay).Ease(mg::Easing::Linear);
}

}  // namespace

void Seven_Script::Describe(mg::ClassBuilder<Seven_Script>& c) {
  c.Method("AdsShow", &Seven_Script::AdsShow)
      .Method("Button1", &Seven_Script::Button1)
      .Method("Button2", &Seven_Script::Button2)
      .Method("Button3", &Seven_Script::Button3)
      .Method("Button4", &Seven_Script::Button4)
      .Method("Tool1", &Seven_Script::Tool1)
      .Method("Tool2", &Seven_Script::Tool2)
      .Method("Sprite_Change", &Seven_Script::Sprite_Change)
      .Method("Tool22", &Seven_Script::Tool22)
      .Method("Tool11", &Seven_Script::Tool11)
      .Method("Tool3", &Seven_Script::Tool3)
      .Method("Tool33", &Seven_Script::Tool33)
      .Method("Tool4", &Seven_Script::Tool4)
      .Method("Tool44", &Seven_Script::Tool44);
}

void Seven_Script::AfterArrivals() { CallLater("AdsShow", 4); }

// The clamp is on: its held sound and glow stop. The scissors lie untouchable until now: their
// drag is armed and their shape (off in the scene data) switched on together.
void Seven_Script::Tool1() {
  if (auto clamp = FindObject("sicer_capture")) StopToolWork(clamp.operator->());
  EnableOn<Sicer_Drag>("sicer");
  if (auto* shape = FindObject("sicer")->FindComponent<mg::Shape2D>()) mg::SetComponentEnabled(shape, true);
}

// The scissors are on: their held sound and glow stop, and they wait for the tap.
void Seven_Script::Tool2() {
  if (auto scissors = FindObject("sicer")) StopToolWork(scissors.operator->());
  EnableOn<SpriteButton>("sicer");
  EnableOn<Arrow_Indication>("Arrow");
}

void Seven_Script::Sprite_Change() {
  mg::SceneObject* scissors = FindObject("sicer").operator->();
  // Switched off first, because a second tap would run the cut again after Arrow has been
  // destroyed.
  mg::SetComponentEnabled(mg::Require(scissors->FindComponent<SpriteButton>(), "SpriteButton"), false);
  mg::Require(scissors->FindComponent<mg::SpriteImage>(), "SpriteImage")
      ->SetSprite(mg::LoadAsset(GetEngine(), "2"));
  mg::DestroyObject(FindObject("Arrow").operator->());
  mg::TweenMove(FindObject("baby").operator->(),
                Linear(0.5f, 0).Position(FindObject("baby_p")->WorldPosition()));
  CallLater("Tool22", 3);
}

// Counted from the cut at 0 s, this runs at 3 s: the scissors move until 3.5 s, the clamp waits
// 0.7 s, turns until 4.2 s and moves until 4.7 s. Complete_Scene follows at 5 s, after all four
// tweens have ended.
void Seven_Script::Tool22() {
  mg::SceneObject* clamp = FindObject("sicer_capture").operator->();
  mg::TweenMove(clamp, Linear(1, 0.7f).Position(FindObject("sicer_capturep")->WorldPosition()));
  mg::TweenRotate(clamp, Linear(0.5f, 0.7f).Z(0));
  mg::SceneObject* scissors = FindObject("sicer").operator->();
  mg::TweenMove(scissors, Linear(0.5f, 0).Position(FindObject("sicer_p")->WorldPosition()));
  mg::TweenRotate(scissors, Linear(0.5f, 0).Z(44.07f));
  CallLater("Complete_Scene", 2);
}

void Seven_Script::Tool11() {
  OfferButton(3);
  FlyAway(6);
}

// Slot 8 gets its stroke now and its Up 10 s later in Tool33, which also offers button 5.
void Seven_Script::Tool3() {
  EnableOnSlot<Knife_Move1>(8);
  CallLater("Tool33", 10);
}

void Seven_Script::Tool33() {
  FlyAway(8);
  OfferButton(5);
}

// The same pair of steps for slot 9, but Tool44 offers no further button.
void Seven_Script::Tool4() {
  EnableOnSlot<Knife_Move1>(9);
  CallLater("Tool44", 10);
}

void Seven_Script::Tool44() { FlyAway(9); }

}  // namespace patient_care
