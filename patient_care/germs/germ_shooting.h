// The germ scene: a gliding spawner that drops a random germ every 2 s, a gun that turns with
// the pointer and fires at every press, projectiles that remove germs and wear the three germ
// homes down, and the germs' limited life. The homes' hit counters live in GameManager.
#pragma once

#include <string>

#include "platform/script.h"
#include "platform/shapes.h"

namespace patient_care {

// On the spawner: resets the counters, glides to position_move and back, spawns germs.
class Scene_9 : public mg::ObjectScript {
  MG_CLASS(Scene_9, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> position_move;  // the far end of the glide
  float time = 30;                         // one leg of the glide
  float delay = 2;                         // before the glide starts

  void OnFirstFrame() override;
  // One germ: a random pick among the first ten templates of the folder "Germs", cloned at the
  // spawner; a pick without a template spawns nothing.
  void Germs_Instantiation();
  void AdsShow() {}
  static void Describe(mg::ClassBuilder<Scene_9>& c);
};

// On the gun (its sprite points along local +y): every physics step it turns about z towards
// the pointer, and on a press it fires a clone of fire_object from the muzzle.
class GunMobility : public mg::ObjectScript {
  MG_CLASS(GunMobility, mg::ObjectScript)
 public:
  float speed = 500;
  mg::Ref<mg::SceneObject> fire_object;           // projectile template: Body2D, Shape2D, Fire_Collision
  mg::Ref<mg::SceneObject> fire_object_position;  // the muzzle

  void OnPhysicsStep() override;
  static void Describe(mg::ClassBuilder<GunMobility>& c);
};

// On the projectile: a germ hit removes the germ, a home hit shakes the home and counts down its
// counter; once all three counters are used up the end buttons slide in.
class Fire_Collision : public mg::ObjectScript {
  MG_CLASS(Fire_Collision, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> Particles1;  // burst where a germ is hit

  void OnFirstFrame() override;
  void OnOverlapBegin(mg::Shape2D* other) override;
  void ShowAdsAgain() {}
  static void Describe(mg::ClassBuilder<Fire_Collision>& c);

 private:
  void HitGerm(mg::SceneObject* germ);
  void HitHome(mg::SceneObject* home, int& counter, const char* scoreText);
  void BringEndButtonsIn();
};

// On each germ template: the germ goes after destory_object_by_time seconds.
class DestoryGermByTime : public mg::ObjectScript {
  MG_CLASS(DestoryGermByTime, mg::ObjectScript)
 public:
  float destory_object_by_time = 15;

  void OnFirstFrame() override;
  // Lowers target_score of GameManager by one, never below 0.
  void DecreaseTagerScore();
  static void Describe(mg::ClassBuilder<DestoryGermByTime>& c);
};

}  // namespace patient_care
