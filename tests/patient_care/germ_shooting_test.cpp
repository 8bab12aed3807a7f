// The germ scene: the spawner, the gun, the projectile's hits and the germs' life, on small
// fixtures and on the shipped scene file.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "doctor_fixture.h"
#include "frame/one_shots.h"
#include "patient_care/germs/germ_shooting.h"
#include "platform/physics2d.h"
#include "platform/tween.h"
#include "shipped_scene.h"

namespace {

using namespace frame;
using namespace patient_care;
using doctortest::DoctorTest;
using doctortest::ExpectNear;

// The scene-list position loaded by the shipped-scene tests below; the small fixtures build their
// own scenes and don't use it.
constexpr int kGermScene = 8;

// Objects already waiting for removal are left out, so a destroyed shot stops counting at once.
// The name must match exactly, and each match adds one through the bool.
int LiveNamed(const mg::Engine& engine, const std::string& name) {
  int n = 0;
  engine.ForEachLiveObject([&](mg::SceneObject* o) { n += o->Name() == name && !o->IsRemovalPending(); });
  return n;
}

class GermTest : public DoctorTest {
 protected:
  // GameManager is one shared instance, so a test that lowers a counter would leave it low for the
  // next one. The values 20, 30 and 15 are the same ones that Scene_9 is expected to set on a
  // visit.
  void SetUp() override {
    DoctorTest::SetUp();
    GameManager& shared = GameManager::Instance();
    shared.germs_home_value = 20;
    shared.germs_home1_value = 30;
    shared.germs_home2_value = 15;
    shared.target_score = 0;
  }

  // Counts lines whose whole text equals the argument; a line that merely contains it is not
  // counted.
  int CountLog(const std::string& text) const {
    int n = 0;
    for (auto& l : engine.GetLog().Lines()) n += l.text == text;
    return n;
  }

  // A projectile template as the scene file has it: a weightless dynamic body, a trigger circle
  // of radius 0.4 and Fire_Collision with a burst.
  mg::SceneObject* ShotTemplate() {
    // The template is made on the engine outside any scene build, so a test can create it first
    // and have the scene or a later clone refer to it.
    auto* shot = engine.CreateTemplate("shot");
    engine.AttachComponent<mg::SpriteImage>(shot)->SetSprite(square);
    auto* circle = engine.AttachComponent<mg::CircleShape2D>(shot);
    circle->radius = 0.4f;
    // As a trigger the circle reports overlaps without pushing what it touches, so a target isn't
    // knocked away before the checks.
    circle->SetTrigger(true);
    engine.AttachComponent<mg::Body2D>(shot)->gravityScale = 0;
    engine.AttachComponent<Fire_Collision>(shot)->Particles1 = BurstTemplate("germ_burst");
    return shot;
  }
};

// ---- Scene_9 ----

TEST_F(GermTest, EveryVisitStartsTheThreeCountersAgain) {
  auto build = [this](mg::Engine& e) {
    Camera(e);
    auto* spawner = e.CreateObject("spawner");
    e.AttachComponent<Scene_9>(spawner)->position_move = Placement(e, "end", {4, 4, 0});
  };
  // The counters are spoiled before each build with a negative, a zero and a positive value, which
  // shows that the reset doesn't depend on what the last visit left behind.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    GameManager& shared = GameManager::Instance();
    shared.germs_home_value = -3;
    shared.germs_home1_value = 0;
    shared.germs_home2_value = 7;
    Build(build);
    Frame();
    EXPECT_EQ(shared.germs_home_value, 20);
    EXPECT_EQ(shared.germs_home1_value, 30);
    EXPECT_EQ(shared.germs_home2_value, 15);
  }
}

TEST_F(GermTest, PicksWithoutATemplateSpawnNothing) {
  // Three templates: picks 3 to 9 of RandomRange(0, 10) find none.
  for (int i = 1; i <= 3; ++i) engine.CreateTemplate("germ" + std::to_string(i), "Germs/" + std::to_string(i));
  // A template outside the Germs folder: if the spawner looked further than that folder, this name
  // would turn up among the clones and break the comparison.
  engine.CreateTemplate("not_a_germ", "Other/1");
  Build([this](mg::Engine& e) {
    Camera(e);
    auto* spawner = e.CreateObject("spawner");
    e.AttachComponent<Scene_9>(spawner)->position_move = Placement(e, "end", {0, 0, 0});
  });
  // A second generator with the engine's seed replays the spawner's picks. This holds as long as
  // nothing else in the scene draws from the engine's generator before or between the spawns; an
  // added draw shifts the whole sequence.
  mg::Random picks(engine.Config().seed);
  std::vector<std::string> expected;
  for (int spawn = 0; spawn < 40; ++spawn) {
    // Range excludes its upper end, so picks run from 0 to 9. Pick 0 stands for germ1 and pick 2
    // for germ3; picks 3 to 9 are left out of the expected list.
    int pick = picks.Range(0, 10);
    if (pick < 3) expected.push_back("germ" + std::to_string(pick + 1));
  }
  // With one spawn every 2 s from 2 s on, the fortieth falls at 80 s; the extra 0.01 s lets its
  // frame run without reaching a forty-first.
  Until(80.01);
  std::vector<std::string> cloned;
  for (auto& ev : Events("clone")) cloned.push_back(ev.detail);
  // Compares order as well as number, so a skipped pick must not delay or replace the spawns after
  // it.
  EXPECT_EQ(cloned, expected);
  EXPECT_LT(expected.size(), 40u) << "the seed must give some empty picks";
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

class GermSceneFile : public GermTest {
 protected:
  // The base set-up has to come first, because it registers the classes that the scene file's
  // components need.
  void SetUp() override {
    GermTest::SetUp();
    doctortest::LoadShippedScene(engine, kGermScene);
  }
  mg::SceneObject* Named(const char* name) const { return mg::Require(engine.FindObject(name), name); }
};

// The timeline is 2 s of delay, 30 s out to 32 s, another 2 s of delay until 34 s, and 30 s back
// to 64 s. The half-way point is therefore at 2 + 15 = 17 s.
TEST_F(GermSceneFile, TheSpawnerGlidesAfterTwoSecondsWithThirtySecondLegs) {
  mg::SceneObject* spawner = Named("germ_spawner");
  const mg::Vec3 start = spawner->WorldPosition();
  const mg::Vec3 end = Named("spawn_end")->WorldPosition();
  Until(1.99);
  ExpectNear(spawner->WorldPosition(), start);
  Until(17.0);
  ExpectNear(spawner->WorldPosition(), (start + end) * 0.5f, 0.02f);
  Until(32.0);
  ExpectNear(spawner->WorldPosition(), end, 0.02f);
  // A looping tween waits its delay again before every turn.
  Until(33.9);
  ExpectNear(spawner->WorldPosition(), end, 0.02f);
  Until(64.0);
  ExpectNear(spawner->WorldPosition(), start, 0.02f);
}

// The first spawn and the start of the glide both fall at 2 s. At 2.02 s the spawner has covered
// at most 0.02 of 30 s of its way, hence the small tolerance around the start.
TEST_F(GermSceneFile, TheFirstGermComesAtTwoSecondsAtTheSpawnersStart) {
  const mg::Vec3 start = Named("germ_spawner")->WorldPosition();
  Until(1.99);
  EXPECT_TRUE(Events("clone").empty());
  Until(2.02);
  auto clones = Events("clone");
  // This must stop the test on failure, since the next line reads the first entry.
  ASSERT_EQ(clones.size(), 1u);
  mg::SceneObject* germ = engine.FindObject(clones[0].detail);
  ASSERT_NE(germ, nullptr);
  EXPECT_EQ(germ->Tag(), "germs_tag");
  ExpectNear(germ->WorldPosition(), start, 0.01f);
  EXPECT_EQ(mg::LoadAllAssets(engine, "Germs").size(), 10u) << "every pick finds a template";
}

// The mend is in the data: a projectile that touches nothing goes after about 3 s.
TEST_F(GermSceneFile, ShotsIntoEmptySpaceDoNotPileUp) {
  int most = 0;
  for (int shot = 0; shot < 600; ++shot) {  // ten a second for a minute, low to the right
    PressAt({8.5f, -4.5f});
    Frames(3);
    Release();
    Frames(3);
    most = std::max(most, LiveNamed(engine, "shot"));
  }
  // Ten shots a second living about 3 s give some 30 at a time. The lower bound proves that shots
  // are really being fired; without it a gun that never fired would pass the upper one.
  EXPECT_GE(LiveNamed(engine, "shot"), 25);
  EXPECT_LE(most, 32);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// ---- GunMobility ----

class GunTest : public GermTest {
 protected:
  mg::SceneObject* gun = nullptr;
  mg::SceneObject* muzzle = nullptr;

  void BuildGun(mg::EngineConfig = {}) {
    mg::SceneObject* shot = ShotTemplate();
    Build([this, shot](mg::Engine& e) {
      Camera(e);
      gun = e.CreateObject("gun");
      gun->SetWorldPosition({0, -4, 0});
      muzzle = e.CreateObject("muzzle", gun);
      // The muzzle is a child one unit above the gun's pivot, so it swings round as the gun turns.
      // With the gun upright it sits at (0, -3).
      muzzle->SetLocalPosition({0, 1, 0});
      auto* g = e.AttachComponent<GunMobility>(gun);
      g->fire_object = shot;
      g->fire_object_position = muzzle;
    });
  }
  // Unlike LiveNamed, this doesn't filter out objects waiting for removal, so let frames pass
  // between destroying shots and calling it again.
  std::vector<mg::SceneObject*> Shots() const {
    std::vector<mg::SceneObject*> out;
    engine.ForEachLiveObject([&](mg::SceneObject* o) {
      if (o->Name() == "shot") out.push_back(o);
    });
    return out;
  }
};

TEST_F(GunTest, TheGunTurnsAboutZOnlyAndPointsAlongTheAxesTowardsThePointer) {
  BuildGun();
  struct Case {
    mg::Vec2 pointer;
    mg::Vec3 up;
  };
  // The pivot is at (0, -4): (0, 2) lies straight above it, while (4, -4) and (-3, -4) lie level
  // with it to the right and left. The differing distances must not change the direction.
  const Case cases[] = {{{0, 2}, {0, 1, 0}}, {{4, -4}, {1, 0, 0}}, {{-3, -4}, {-1, 0, 0}}};
  for (const Case& c : cases) {
    MoveTo(c.pointer);
    Frames(3);
    const mg::Vec3 a = gun->WorldAngles();
    EXPECT_NEAR(a.x, 0, 1e-3f);
    EXPECT_NEAR(a.y, 0, 1e-3f);
    ExpectNear(gun->UpDirection(), c.up, 1e-3f);
  }
  // Off the axes the gun still leans towards the pointer's side.
  MoveTo({3, 1});
  Frames(3);
  // From the pivot the pointer is 3 right and 5 up, an exact direction of about (0.51, 0.86). The
  // bounds of 0.3 ask for the right side and no more, so off the axes exact aim isn't required.
  EXPECT_GT(gun->UpDirection().x, 0.3f);
  EXPECT_GT(gun->UpDirection().y, 0.3f);
  EXPECT_NEAR(gun->UpDirection().z, 0, 1e-4f);
}

// The press is held for five frames, which is about 0.17 s at 30 frames a second but 0.035 s at
// 144. A shot tied to held frames or to elapsed time would give differing counts.
TEST_F(GunTest, OneProjectilePerPressAtAnyFrameRate) {
  for (float fps : {30.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    BuildGun();
    const float dt = 1.0f / fps;
    // Taken after the build so that clones from the earlier frame rates are skipped; the name
    // check below skips any other clones, such as bursts.
    size_t before = Events("clone").size();
    for (int press = 0; press < 5; ++press) {
      PressAt({1, 2});
      for (int f = 0; f < 5; ++f) engine.Step(dt);
      Release();
      for (int f = 0; f < 5; ++f) engine.Step(dt);
    }
    size_t shots = 0;
    auto clones = Events("clone");
    for (size_t i = before; i < clones.size(); ++i) shots += clones[i].detail == "shot";
    EXPECT_EQ(shots, 5u);
  }
}

TEST_F(GunTest, TheShotIsPushedTowardsThePointerInItsFirstStepAndHarderFromNearby) {
  BuildGun();
  // Fires one shot at the target and returns its speed, measured as soon as the shot exists. It
  // first clears the shots of the previous call, because the check expects exactly one.
  auto speedTowards = [this](mg::Vec2 target) {
    for (auto* s : Shots()) mg::DestroyObject(s);
    MoveTo(target);
    // The gun needs frames to turn before the press, since its angle decides where the muzzle is
    // and so where the shot starts.
    Frames(2);
    PressAt(target);
    for (int f = 0; f < 3 && Shots().empty(); ++f) Frame();  // the first physics step after the press
    auto shots = Shots();
    EXPECT_EQ(shots.size(), 1u);
    // The expectation above doesn't end the lambda, so this return avoids reading an empty list;
    // the zero then fails the speed checks below.
    if (shots.empty()) return 0.0f;
    mg::SceneObject* shot = shots[0];
    const mg::Vec2 v = shot->FindComponent<mg::Body2D>()->Velocity();
    const mg::Vec3 from = muzzle->WorldPosition();
    // The unit vector from the muzzle to the target. Its dot product with the velocity, divided by
    // the speed, is the cosine of the angle between them; 0.98 allows roughly 11 degrees.
    const mg::Vec2 dir = (mg::Vec2{target.x, target.y} - mg::Vec2{from.x, from.y}) * (1.0f / (target - mg::Vec2{from.x, from.y}).Length());
    EXPECT_NEAR((v.x * dir.x + v.y * dir.y) / v.Length(), 1.0f, 0.02f) << "towards the pointer";
    EXPECT_GT((shot->WorldPosition() - from).Length(), 0.05f) << "moved in its first step";
    Release();
    Frame();
    return v.Length();
  };
  const float near = speedTowards({1, -1});
  const float far = speedTowards({7, 3});
  // From the pivot the targets are about 3.2 and 9.9 units away. The near shot must be at least a
  // fifth faster, and the next check keeps the far one from being too weak.
  EXPECT_GT(near, far * 1.2f);
  EXPECT_GT(far, 5.0f);
}

// ---- Fire_Collision ----

// One projectile (or two) cloned onto what it should hit; every case starts a fresh scene.
struct HitCase {
  // Becomes part of the generated test name, so it has to be unique and made of letters and
  // digits.
  const char* name;
  int counters[3];                  // germs_home_value, germs_home1_value, germs_home2_value
  std::vector<std::string> targets;  // tags of the objects under the shot(s)
  int shots;
  int countersAfter[3];
  int removedTargets;
  bool shotsRemoved;
  const char* sound;       // played once per shot, or nullptr
  const char* scoreText;   // object and text shown, or nullptr
  // Read only when scoreText is set.
  const char* shownText;
  bool endButtonsIn;
};

class FireCollisionTable : public GermTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(FireCollisionTable, Hit) {
  const HitCase& c = GetParam();
  GameManager& shared = GameManager::Instance();
  mg::SceneObject* shot = ShotTemplate();
  // These references turn false once their object is gone, which is how removal is detected. The
  // paths are copied while the targets still exist, because the event query needs them afterwards.
  std::vector<mg::Ref<mg::SceneObject>> targets;
  std::vector<std::string> targetPaths;
  mg::SceneObject *back = nullptr, *next = nullptr;
  Build([&](mg::Engine& e) {
    Camera(e);
    for (const char* name : {"hello_sound", "germs_home_sound"}) {
      auto* s = e.AttachComponent<mg::SoundPlayer>(e.CreateObject(name));
      // Keeps the players quiet at the start, so each counted play event comes from a hit.
      s->PlayOnStart = false;
    }
    for (const char* name : {"germs_home_score", "germs_home1_score", "germs_home2_score"})
      e.AttachComponent<mg::BitmapText>(e.CreateObject(name))->SetText("?");
    // The end buttons wait at y = -8. The objects with a 1 at the end of their names mark the
    // places at y = -4 that they move to.
    back = Placement(e, "button_Back", {-6, -8, 0});
    next = Placement(e, "button_Next", {6, -8, 0});
    Placement(e, "button_Back1", {-6, -4, 0});
    Placement(e, "button_Next1", {6, -4, 0});
    for (size_t i = 0; i < c.targets.size(); ++i) {
      // Two targets stand at x = 0 and 0.2 and the shot arrives at 0.1 with a radius of 0.4, so it
      // overlaps both at once.
      auto* t = Drawn(e, "target" + std::to_string(i), {0.2f * static_cast<float>(i), 0, 0}, zoneSprite);
      t->SetTag(c.targets[i]);
      auto* box = e.AttachComponent<mg::BoxShape2D>(t);
      // Germs are triggers with a weightless body of their own; homes and untagged objects are
      // solid boxes without a body. Both kinds must report the overlap.
      if (c.targets[i] == "germs_tag") {
        box->SetTrigger(true);
        e.AttachComponent<mg::Body2D>(t)->gravityScale = 0;
      }
      targets.push_back(t);
      targetPaths.push_back(t->Path());
    }
  });
  // No Scene_9 stands in this scene to reset the counters, so the row's values hold until a shot
  // lands.
  shared.germs_home_value = c.counters[0];
  shared.germs_home1_value = c.counters[1];
  shared.germs_home2_value = c.counters[2];
  std::vector<mg::Ref<mg::SceneObject>> shots;
  // All shots start at the same point, so with two of them they also overlap each other.
  for (int i = 0; i < c.shots; ++i) shots.emplace_back(engine.CloneObject(shot, {0.1f, 0, 0}, {}));
  Frames(2);

  EXPECT_EQ(shared.germs_home_value, c.countersAfter[0]);
  EXPECT_EQ(shared.germs_home1_value, c.countersAfter[1]);
  EXPECT_EQ(shared.germs_home2_value, c.countersAfter[2]);
  int removed = 0;
  for (auto& t : targets) removed += !t;
  EXPECT_EQ(removed, c.removedTargets);
  for (auto& path : targetPaths) EXPECT_LE(CountEvents("destroy", path, ""), 1) << "removed at most once";
  for (auto& s : shots) EXPECT_EQ(!s, c.shotsRemoved);
  // Every overlap writes the line: each shot's with the targets, and two shots' with each other.
  EXPECT_EQ(CountLog("yes collision"), c.shots * static_cast<int>(c.targets.size()) + (c.shots > 1 ? c.shots : 0));
  int played = 0;
  // Tests for the prefix "play", leaving out other sound events such as stops.
  for (auto& ev : Events("sound")) played += ev.detail.rfind("play", 0) == 0;
  EXPECT_EQ(played, c.sound ? c.shots * static_cast<int>(c.targets.size()) : 0);
  if (c.sound) {
    EXPECT_EQ(Events("sound")[0].object, c.sound);
  }
  if (c.scoreText) {
    EXPECT_EQ(engine.FindObject(c.scoreText)->FindComponent<mg::BitmapText>()->text, c.shownText);
  }
  const std::string sound = c.sound ? c.sound : "";
  // A home that survives must have a tween running on it. The removal count is checked first
  // because the reference is empty once the home is gone.
  if (sound == "germs_home_sound" && c.removedTargets == 0) {
    EXPECT_TRUE(mg::HasTweens(targets[0].Get())) << "the home shakes";
  }
  if (sound == "hello_sound") {
    EXPECT_EQ(CountEvents("clone", "germ_burst", "germ_burst"), static_cast<int>(c.targets.size()));
  }
  // Gives the end buttons time to finish their move; when they aren't due, the same wait shows
  // that they stay put.
  Until(engine.GameTime() + 1.1);
  if (c.endButtonsIn) {
    ExpectNear(back->WorldPosition(), {-6, -4, 0}, 1e-3f);
    ExpectNear(next->WorldPosition(), {6, -4, 0}, 1e-3f);
  } else {
    ExpectNear(back->WorldPosition(), {-6, -8, 0});
    ExpectNear(next->WorldPosition(), {6, -8, 0});
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// Tags run one ahead of the counters: germs_home1 lowers germs_home_value, and germs_home3 lowers
// germs_home2_value. A home goes when its counter reaches 0. With {20, 1, 15} and two shots on
// germs_home2, the first brings 1 to 0 and the second leaves it at 0, yet both play the sound. The
// buttons come once all three counters are 0, as in {0, 0, 1} after one hit on the third home.
INSTANTIATE_TEST_SUITE_P(
    Hits, FireCollisionTable,
    ::testing::Values(
        HitCase{"Germ", {20, 30, 15}, {"germs_tag"}, 1, {20, 30, 15}, 1, true, "hello_sound", nullptr, nullptr, false},
        HitCase{"TwoGermsAtOnce", {20, 30, 15}, {"germs_tag", "germs_tag"}, 1, {20, 30, 15}, 2, true, "hello_sound",
                nullptr, nullptr, false},
        HitCase{"FirstHome", {20, 30, 15}, {"germs_home1"}, 1, {19, 30, 15}, 0, true, "germs_home_sound",
                "germs_home_score", "19", false},
        HitCase{"SecondHome", {20, 30, 15}, {"germs_home2"}, 1, {20, 29, 15}, 0, true, "germs_home_sound",
                "germs_home1_score", "29", false},
        HitCase{"ThirdHome", {20, 30, 15}, {"germs_home3"}, 1, {20, 30, 14}, 0, true, "germs_home_sound",
                "germs_home2_score", "14", false},
        HitCase{"LastHitOfAHome", {1, 30, 15}, {"germs_home1"}, 1, {0, 30, 15}, 1, true, "germs_home_sound",
                "germs_home_score", "0", false},
        HitCase{"TwoShotsOnAHomeAtOne", {20, 1, 15}, {"germs_home2"}, 2, {20, 0, 15}, 1, true, "germs_home_sound",
                "germs_home1_score", "0", false},
        HitCase{"Untagged", {20, 30, 15}, {"Untagged"}, 1, {20, 30, 15}, 0, false, nullptr, nullptr, nullptr, false},
        HitCase{"TheHitThatRemovesTheLastHome", {0, 0, 1}, {"germs_home3"}, 1, {0, 0, 0}, 1, true,
                "germs_home_sound", "germs_home2_score", "0", true},
        HitCase{"AfterTheWinAnyOverlapBringsTheButtons", {0, 0, 0}, {"Untagged"}, 1, {0, 0, 0}, 0, false, nullptr,
                nullptr, nullptr, true}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// ---- DestoryGermByTime ----

TEST_F(GermTest, AGermGoesAfterItsLifeAndLowersTheTargetScoreAtFourteenSeconds) {
  mg::Ref<mg::SceneObject> germ;
  mg::Ref<mg::SceneObject> shotEarly;
  Build([&](mg::Engine& e) {
    Camera(e);
    germ = e.CreateObject("germ");
    e.AttachComponent<DestoryGermByTime>(germ.Get());
    shotEarly = e.CreateObject("shot_early");
    e.AttachComponent<DestoryGermByTime>(shotEarly.Get());
  });
  GameManager& shared = GameManager::Instance();
  shared.target_score = 1;
  Frame();
  Until(5);
  mg::DestroyObject(shotEarly.Get());  // shot before its fourteenth second: no call
  // The checks stand 0.05 s either side of 14 s and 15 s, a few frames of slack that still pins
  // the lowering and the removal to separate moments.
  Until(13.95);
  EXPECT_EQ(shared.target_score, 1);
  Until(14.05);
  EXPECT_EQ(shared.target_score, 0);
  Until(14.95);
  EXPECT_TRUE(germ);
  Until(15.05);
  EXPECT_FALSE(germ);
}

TEST_F(GermTest, TheTargetScoreNeverGoesBelowZero) {
  DestoryGermByTime* timer = nullptr;
  Build([&](mg::Engine& e) {
    Camera(e);
    timer = e.AttachComponent<DestoryGermByTime>(e.CreateObject("germ"));
  });
  GameManager& shared = GameManager::Instance();
  for (int start : {0, -5, 3}) {
    shared.target_score = start;
    // Called directly with no frames run in between, so the component's own timing can't
    // interfere. A start of 3 gives 2, 0 stays 0, and -5 is raised to 0 instead of falling to -6.
    timer->DecreaseTagerScore();
    EXPECT_EQ(shared.target_score, start > 0 ? start - 1 : 0) << start;
  }
}

}  // namespace
