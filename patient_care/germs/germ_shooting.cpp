/*
 * Runs a small shooting game: a gliding spawner clones germs, the gun clones projectiles, and each
 * projectile decides at its overlaps what it has hit. Scene_9 sets the three home counters in the
 * GameManager singleton, the projectiles count them down, and an overlap that finds all three used
 * up slides the end buttons in. Timers refer to methods by the names registered in Describe, so
 * the two must be changed together.
 */
#include "patient_care/germs/germ_shooting.h"

#include <string>
#include <utility>
#include <vector>

#include "frame/game_manager.h"
#include "platform/camera.h"
#include "platform/media.h"
#include "platform/physics2d.h"
#include "platform/tween.h"

namespace patient_care {

namespace {

constexpr int kGermPicks = 10;  // only the first ten templates of the folder can be picked

void PlaySoundOf(mg::Engine& engine, const char* objectName) {
  mg::SceneObject* obj = mg::Require(engine.FindObject(objectName), objectName);
  mg::Require(obj->FindComponent<mg::SoundPlayer>(), "SoundPlayer")->Play();
}

}  // namespace

// ---- Scene_9 ----

void Scene_9::Describe(mg::ClassBuilder<Scene_9>& c) {
  c.Field("position_move", &Scene_9::position_move)
      .Field("time", &Scene_9::time)
      .Field("delay", &Scene_9::delay)
      .Method("Germs_Instantiation", &Scene_9::Germs_Instantiation)
      .Method("AdsShow", &Scene_9::AdsShow);
}

void Scene_9::OnFirstFrame() {
  frame::GameManager& shared = frame::GameManager::Instance();
  // The singleton is shared, so each start of the scene sets the counters afresh. Together they
  // ask for 20 + 30 + 15 = 65 counted home hits before the end buttons come.
  shared.germs_home_value = 20;
  shared.germs_home1_value = 30;
  shared.germs_home2_value = 15;
  mg::TweenMove(Self(), mg::TweenRequest()
                            .Position(position_move->WorldPosition())
                            .Time(time)
                            .Delay(delay)
                            .Ease(mg::Easing::Linear)
                            .Loop(mg::LoopMode::PingPong));
  // The first germ comes after 2 s. With the default delay and time the glide starts at 2 s as
  // well and reaches its far end at 32 s.
  CallRepeating("Germs_Instantiation", 2, 2);
  CallLater("AdsShow", 4);
}

void Scene_9::Germs_Instantiation() {
  const std::vector<mg::SceneObject*> germs = mg::LoadAllAssets(GetEngine(), "Germs");
  // The pick runs over ten slots whatever the folder holds: with 7 templates, picks 7, 8 and 9
  // return without a germ.
  const int pick = RandomRange(0, kGermPicks);
  if (pick >= static_cast<int>(germs.size())) return;
  CloneObject(germs[static_cast<size_t>(pick)], Self()->WorldPosition(), mg::Quat::Identity());
}

// ---- GunMobility ----

void GunMobility::Describe(mg::ClassBuilder<GunMobility>& c) {
  c.Field("speed", &GunMobility::speed)
      .Field("fire_object", &GunMobility::fire_object)
      .Field("fire_object_position", &GunMobility::fire_object_position);
}

void GunMobility::OnPhysicsStep() {
  const mg::Vec3 pixel = PointerPosition();
  const mg::Vec3 p = mg::ScreenToWorld(MainCamera().Get(), {pixel.x, pixel.y, 0});
  // The look direction runs from the pointer's world point to the gun, with world z as the up
  // hint; that is what makes the up axis lean towards the pointer.
  const mg::Quat aim = mg::RotationLookingAlong(Self()->WorldPosition() - p, {0, 0, 1});
  // Only the turn about z is kept on the gun.
  Self()->SetWorldRotation(aim);
  // The angles are read back from the rotation set just before, so the two calls must keep their
  // order.
  Self()->SetWorldAngles({0, 0, Self()->WorldAngles().z});
  if (!PointerWentDown()) return;
  // The projectile keeps the full aim: its up direction leans towards the pointer, less so the
  // farther the pointer is from the gun.
  mg::SceneObject* shot = CloneObject(fire_object.Get(), fire_object_position->WorldPosition(), aim).Get();
  // Only x and y of the up axis are used. If the gun lies 10 deeper in z than the pointer's point
  // and 10 to the side, up has a sideways part of about 0.71, and a speed of 500 gives a force of
  // about 354.
  const mg::Vec3 up = shot->UpDirection();
  mg::Require(shot->FindComponent<mg::Body2D>(), "Body2D of the projectile")
      ->AddForce({up.x * speed, up.y * speed});
}

// ---- Fire_Collision ----

void Fire_Collision::Describe(mg::ClassBuilder<Fire_Collision>& c) {
  c.Field("Particles1", &Fire_Collision::Particles1).Method("ShowAdsAgain", &Fire_Collision::ShowAdsAgain);
}

void Fire_Collision::OnFirstFrame() { CallLater("ShowAdsAgain", 3); }

void Fire_Collision::OnOverlapBegin(mg::Shape2D* other) {
  LogLine("yes collision");
  mg::SceneObject* o = other->Object();
  const std::string& tag = o->Tag();
  frame::GameManager& shared = frame::GameManager::Instance();
  if (tag == "germs_tag") {
    HitGerm(o);
  } else if (tag == "germs_home1") {
    // Tags and counters are shifted by one: tag germs_home1 uses germs_home_value (starts at 20),
    // germs_home2 uses germs_home1_value (30) and germs_home3 uses germs_home2_value (15).
    HitHome(o, shared.germs_home_value, "germs_home_score");
  } else if (tag == "germs_home2") {
    HitHome(o, shared.germs_home1_value, "germs_home1_score");
  } else if (tag == "germs_home3") {
    HitHome(o, shared.germs_home2_value, "germs_home2_score");
  }
  // Tested after the hit has been counted, so the last home hit itself brings the buttons in.
  if (shared.germs_home2_value <= 0 && shared.germs_home1_value <= 0 && shared.germs_home_value <= 0)
    BringEndButtonsIn();
}

void Fire_Collision::HitGerm(mg::SceneObject* germ) {
  PlaySoundOf(GetEngine(), "hello_sound");
  if (Particles1) CloneObject(Particles1.Get(), germ->WorldPosition(), mg::Quat::Identity());
  mg::DestroyObject(germ);
  mg::DestroyObject(Self());
}

// The counter refers into GameManager, so the count outlives this projectile. The lines after
// DestroyObject(Self()) still use this object and rely on the removal taking effect later.
void Fire_Collision::HitHome(mg::SceneObject* home, int& counter, const char* scoreText) {
  PlaySoundOf(GetEngine(), "germs_home_sound");
  mg::TweenShakePosition(home, mg::TweenRequest().X(0.1f).Y(0.1f).Time(0.2f));
  mg::DestroyObject(Self());
  // A used-up home counts no further: two shots that reach it in one physics step at 1 leave
  // it at 0, and it is removed once.
  if (counter > 0) {
    --counter;
    if (counter == 0) mg::DestroyObject(home);
  }
  mg::SceneObject* score = mg::Require(FindObject(scoreText).Get(), scoreText);
  mg::Require(score->FindComponent<mg::BitmapText>(), "BitmapText")->SetText(std::to_string(counter));
}

void Fire_Collision::BringEndButtonsIn() {
  // Each button slides to the position of its marker object. The completion "not" matches none of
  // the methods registered for this class, so no step of it follows the slide.
  for (auto [button, marker] : {std::pair{"button_Back", "button_Back1"}, std::pair{"button_Next", "button_Next1"}}) {
    mg::SceneObject* b = mg::Require(FindObject(button).Get(), button);
    mg::SceneObject* m = mg::Require(FindObject(marker).Get(), marker);
    mg::TweenMove(b, mg::TweenRequest()
                         .Position(m->WorldPosition())
                         .Time(1)
                         .Delay(0)
                         .Ease(mg::Easing::EaseOutBounce)
                         .OnComplete("not", Self()));
  }
}

// ---- DestoryGermByTime ----

void DestoryGermByTime::Describe(mg::ClassBuilder<DestoryGermByTime>& c) {
  c.Field("destory_object_by_time", &DestoryGermByTime::destory_object_by_time)
      .Method("DecreaseTagerScore", &DestoryGermByTime::DecreaseTagerScore);
}

void DestoryGermByTime::OnFirstFrame() {
  // With the default of 15 the germ goes 1 s after the score call at 14 s; a lifetime under 14
  // would end the germ before that call is due.
  mg::DestroyLater(Self(), destory_object_by_time);
  CallLater("DecreaseTagerScore", 14);
}

void DestoryGermByTime::DecreaseTagerScore() {
  int& score = frame::GameManager::Instance().target_score;
  score = score > 0 ? score - 1 : 0;
}

}  // namespace patient_care
