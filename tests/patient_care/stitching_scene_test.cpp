// The stitching scene from its scene file at list position 6: the three tasks, the seven-stage
// stitching with its timeline, fewer stitch points than stages, the duster, and the Next button.
#include <string>
#include <vector>

#include "frame/one_shots.h"
#include "patient_care/drag/dust_tools.h"
#include "patient_care/drag/knife_move.h"
#include "patient_care/drag/snapping_tools.h"
#include "patient_care/stitching/needle_script.h"
#include "patient_care/stitching/six_stitching.h"
#include "scene_file_fixture.h"

using namespace frame;
using namespace patient_care;

namespace stitchingtest {

using doctortest::ExpectNear;
using doctortest::kOneFrame;

// Plays the scene by pointer, message or direct method call and reads the result from the
// controller's slots. Slot 0 is the Next button, task N's button is slot N + 1 and its tool slot N
// + 5: task 2 has its button in slot 3 and the swab in slot 7.
class StitchingSceneTest : public doctortest::SceneFileTest {
 protected:
  void SetUp() override {
    SceneFileTest::SetUp();
    // Only loads the scene. Each test calls StartScene itself, so it can still change objects
    // before the first frame.
    LoadAt(6, "stitching.json", "stitching_assets.json");
  }
  Six_Stitching* Ctrl() const { return Controller<Six_Stitching>("6th_Scene"); }
  // A wrong index throws here instead of reading past the end; a negative one turns into a huge
  // size_t and throws as well.
  mg::SceneObject* Slot(int i) const { return Ctrl()->Arrays.at(static_cast<size_t>(i)).Get(); }
  mg::Vec3 Home(int i) const { return Ctrl()->HomeMarkers().at(static_cast<size_t>(i))->WorldPosition(); }
  bool ButtonLive(int slot) const { return Enabled(Slot(slot)->FindComponent<SpriteButton>()); }
  bool UpOn(int slot) const { return Enabled(Slot(slot)->FindComponent<Up>()); }
  // Gives an empty string when no sprite is set, so it can be compared at any time.
  std::string Wound() const {
    const mg::Sprite* s = Obj("cut_image")->FindComponent<mg::SpriteImage>()->sprite;
    return s ? s->path : "";
  }
  mg::Vec3 Point(int k) const { return Obj("point" + std::to_string(k))->WorldPosition(); }
  // Hands tool N out with its button's message; returns the time it was armed.
  template <class DragClass>
  double HandOut(int task) {
    engine.SendByName(Obj("6th_Scene"), "Button" + std::to_string(task));
    const double pressed = engine.GameTime();
    const double armed = WaitFor([&] { return Enabled(Slot(task + 5)->FindComponent<DragClass>()); }, 4, "arming");
    EXPECT_NEAR(armed - pressed, 3.0, kOneFrame);
    return armed;
  }
  // The button waits at x = 10 and slides left. The small margin keeps rounding from counting as
  // movement.
  bool NextSliding() const { return Slot(0)->WorldPosition().x < 10 - 1e-3f; }
};

TEST_F(StitchingSceneTest, PlaysFromItsFirstFrameToItsNextButton) {
  StartScene();
  // Slots land one second apart from 2 s on, and NextLandingSlot moves to k + 1 when slot k has
  // landed: slot 2 at 2 s, slot 5 at 5 s.
  for (int k = 2; k <= 5; ++k) {
    const double landed = WaitFor([&] { return Ctrl()->NextLandingSlot() == k + 1; }, 6, "a landing");
    EXPECT_NEAR(landed - t0, 2.0 + (k - 2), kOneFrame) << "slot " << k;
  }
  EXPECT_TRUE(ButtonLive(2));
  EXPECT_GT(Home(5).y, 6) << "the stand-in for task button 4 lands outside the visible area";

  // Task 1, needle: the stitching runs 19 s, task button 2 goes live 1 s later.
  Tap(Slot(2)->WorldPosition());
  WaitFor([&] { return Enabled(Slot(6)->FindComponent<Needle_Drag>()); }, 4, "the needle armed");
  // DropOn returns the time of the drop, which is the zero point for the 19 s and 20 s checks
  // below.
  const double drop1 = DropOn("needle", Obj("wound_zone")->WorldPosition(), "needle_pose");
  EXPECT_NE(Obj("st_tool_burst"), nullptr);
  const double cut7 = WaitFor([&] { return Wound() == "Cut/7"; }, 20, "Cut/7");
  EXPECT_NEAR(cut7 - drop1, 19.0, kOneFrame);
  const double live2 = WaitFor([&] { return ButtonLive(3); }, 2, "task button 2");
  EXPECT_NEAR(live2 - drop1, 20.0, kOneFrame);
  EXPECT_TRUE(UpOn(6));

  // Task 2, the swab: a stroke, closed 3 s after the drop.
  Tap(Slot(3)->WorldPosition());
  WaitFor([&] { return Enabled(Slot(7)->FindComponent<Soof_Drag>()); }, 4, "the swab armed");
  const double drop2 = DropOn("swab", Obj("wound_zone")->WorldPosition(), "swab_pose");
  // The drop hands the swab over from its drag to the stroke component on the same object.
  EXPECT_TRUE(Enabled(Slot(7)->FindComponent<Knife_Move1>()));
  const double closed2 = WaitFor([&] { return UpOn(7); }, 4, "task 2 closed");
  EXPECT_NEAR(closed2 - drop2, 3.0, kOneFrame);
  // The stroke grows the iodine mark, which must have reached full size when the task closes.
  ExpectNear(Obj("iodine")->LocalScale(), {1, 1, 1});
  WaitFor([&] { return ButtonLive(4); }, 1, "task button 3");

  // Task 3, the bandage: its Up at 3 s, the Next button's slide at 6 s.
  Tap(Slot(4)->WorldPosition());
  WaitFor([&] { return Enabled(Slot(8)->FindComponent<Bandage_Drag>()); }, 4, "the bandage armed");
  const double drop3 = DropOn("bandage", Obj("wound_zone")->WorldPosition(), "bandage_pose");
  const double closed3 = WaitFor([&] { return UpOn(8); }, 4, "task 3 closed");
  EXPECT_NEAR(closed3 - drop3, 3.0, kOneFrame);
  const double sliding = WaitFor([&] { return NextSliding(); }, 4, "the Next button's slide");
  // Two frames of tolerance, since the slide shows only once the button has actually moved.
  EXPECT_NEAR(sliding - drop3, 6.0, 2 * kOneFrame);
  // The button must have arrived before it is tapped further down, because the tap aims at its
  // current position.
  WaitFor([&] { return Near(Slot(0)->WorldPosition(), Home(0)); }, 2, "Next home");

  // The duster: rubbed until the dust is gone, then it flies away.
  mg::SceneObject* duster = Obj("duster");
  Rub(duster, Obj("dust_zone")->WorldPosition(), 130);
  // The duster's drag removes itself once the dust is gone; the flight checked below comes after
  // that.
  EXPECT_EQ(duster->FindComponent<Broker_Drag>(), nullptr);
  EXPECT_LE(Obj("dust1")->FindComponent<mg::SpriteImage>()->GetColor().a, 0);
  Frames(150);
  EXPECT_GT(duster->WorldPosition().y, 6);

  // Every tool has left the screen; task button 4 was never offered.
  for (int i = 6; i <= 8; ++i) EXPECT_GT(Slot(i)->WorldPosition().x, 9.5) << "slot " << i;
  EXPECT_FALSE(ButtonLive(5));

  Tap(Slot(0)->WorldPosition());
  const double next = WaitFor([&] { return LastMessage("6th_Scene", "Button_Next") >= 0; }, 1, "Button_Next");
  const double switched = WaitFor([&] { return engine.CurrentSceneIndex() == 7; }, 3, "position 7");
  // The scene changes 2 s after the Button_Next message, not after the tap.
  EXPECT_NEAR(switched - next, 2.0, kOneFrame);
  EXPECT_NE(Obj("stub7"), nullptr);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// What each second of the stitching shows, sampled frame by frame from the call of Needle.
TEST_F(StitchingSceneTest, StitchingTimelineStageByStage) {
  StartScene();
  Frames(2);
  mg::SceneObject* needle = Obj("needle");
  // The z of 0.5 differs from the plain 0, so the check at the end shows that a hop takes only x
  // and y from its stitch point.
  needle->SetWorldPosition({-2.6f, -0.4f, 0.5f});  // dropped; a z of its own to keep
  struct Seen {
    double t;
    std::string what;
    mg::Vec3 at;
  };
  std::vector<Seen> sprites, bursts;
  std::vector<mg::Vec3> needleAt;  // at 3k + 0.1 s for k = 1..6
  size_t clones = 0;
  // The sprite shown before the start is the baseline, so only real changes are recorded.
  std::string shown = Wound();
  // Starts the stitching by message without a drop, so all times count from this call.
  engine.SendByName(Obj("needle_position"), "Needle");
  const double start = engine.GameTime();
  int nextHopCheck = 1;
  // Runs just past the last event, task button 2 going live at 20 s.
  while (engine.GameTime() < start + 20.5) {
    Frame();
    const double t = engine.GameTime() - start;
    // Stores the new path in `shown` while recording it, so each change is noted once, in the
    // frame where it appears.
    if (Wound() != shown) sprites.push_back({t, shown = Wound(), {}});
    size_t n = 0;
    for (auto& e : Events("clone"))
      if (e.detail == "st_stitch_burst") ++n;
    // The clone events add up over the run, so a higher count than in the frame before means a new
    // burst, and its position is read at once.
    if (n != clones) {
      clones = n;
      bursts.push_back({t, "", Obj("st_stitch_burst")->WorldPosition()});
    }
    // Samples the needle 0.1 s after each hop is due, at 3.1, 6.1 and so on up to 18.1 s, when it
    // should be resting on its point.
    if (nextHopCheck <= 6 && t >= 3 * nextHopCheck + 0.1) {
      needleAt.push_back(needle->WorldPosition());
      ++nextHopCheck;
    }
  }
  // These counts guard the indexing in the loop below, which would otherwise read past the end.
  ASSERT_EQ(sprites.size(), 7u);
  ASSERT_EQ(bursts.size(), 7u);
  ASSERT_EQ(needleAt.size(), 6u);
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE("stage " + std::to_string(k));
    // The stages come three seconds apart: 1, 4, 7, 10, 13, 16 and 19 s.
    const double at = k < 7 ? 3 * k - 2 : 19;
    EXPECT_EQ(sprites[k - 1].what, "Cut/" + std::to_string(k));
    EXPECT_NEAR(sprites[k - 1].t, at, kOneFrame);
    EXPECT_NEAR(bursts[k - 1].t, at, kOneFrame);
    // Stage 1 bursts at the wound image, and each later stage at the point the needle hopped to
    // before it: stage 3 at 7 s bursts at point2, reached at about 6 s.
    const mg::Vec3 burstWant = k == 1 ? Obj("cut_image")->WorldPosition() : Point(k - 1);
    EXPECT_NEAR(bursts[k - 1].at.x, burstWant.x, 1e-3);
    EXPECT_NEAR(bursts[k - 1].at.y, burstWant.y, 1e-3);
    // Stage 7 has no hop after it, so only six needle positions exist.
    if (k < 7) ExpectNear(needleAt[k - 1], {Point(k).x, Point(k).y, 0.5f}, 1e-3f);
  }
  EXPECT_TRUE(ButtonLive(3));  // Tool11, 20 s after Needle
  EXPECT_TRUE(UpOn(6));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(StitchingSceneTest, FourStitchPointsStillReachTheEndOnTimeWithOneErrorLine) {
  engine.SetObjectActive(Obj("point5"), false);  // before the first frame gathers the points
  engine.SetObjectActive(Obj("point6"), false);
  StartScene();
  // Switched-off points are not gathered, which leaves four for six hops.
  ASSERT_EQ(Controller<Needle_Script>("needle_position")->needle.size(), 4u);
  engine.SendByName(Obj("needle_position"), "Needle");
  const double start = engine.GameTime();
  // The fourth hop is due at 12 s, so the needle has just reached its last point.
  Until(start + 12.2);
  const mg::Vec3 fourth = Obj("needle")->WorldPosition();
  EXPECT_TRUE(Near({fourth.x, fourth.y, 0}, {Point(4).x, Point(4).y, 0}));
  const double cut7 = WaitFor([&] { return Wound() == "Cut/7"; }, 8, "Cut/7");
  // Missing points must not shorten or stretch the timeline: the end still comes at 19 s.
  EXPECT_NEAR(cut7 - start, 19.0, kOneFrame);
  ExpectNear(Obj("needle")->WorldPosition(), fourth);  // stages 5 and 6 hopped in place
  const double live2 = WaitFor([&] { return ButtonLive(3); }, 2, "task button 2");
  EXPECT_NEAR(live2 - start, 20.0, kOneFrame);
  // Both missing points are reported together in a single line, not one line for each.
  ASSERT_EQ(ErrorLines(), 1u) << AllErrors();
  EXPECT_NE(AllErrors().find("stitch points 5, 6 of 6"), std::string::npos) << AllErrors();
}

TEST_F(StitchingSceneTest, BandageWaitsThreeSecondsBeforeTheNextButtonAndTaskFourIsNeverOffered) {
  StartScene();
  // The last slot lands at 5 s, so the entrance is over before the steps are called.
  Until(t0 + 5.2);
  Six_Stitching* c = Ctrl();
  struct Case {
    const char* step;
    int upSlot;
  };
  for (const Case& row : {Case{"Tool33", 8}, Case{"Tool4", 9}}) {
    SCOPED_TRACE(row.step);
    // Puts the button back at its waiting place, since the first row's slide has already moved it
    // and NextSliding would be true from the start.
    Slot(0)->SetWorldPosition({10, Slot(0)->WorldPosition().y, 0});
    // Without this, the slide left running by the first row would carry the button off again
    // during the second.
    mg::StopTweens(Slot(0));
    engine.InvokeMethod(c, row.step);
    const double called = engine.GameTime();
    Frame();
    EXPECT_TRUE(UpOn(row.upSlot));
    // Shortly before the 3 s are up the button must still be waiting; the slide is then timed from
    // the call.
    Until(called + 2.9);
    EXPECT_FALSE(NextSliding());
    const double sliding = WaitFor([&] { return NextSliding(); }, 1, "the Next button's slide");
    EXPECT_NEAR(sliding - called, 3.0, 2 * kOneFrame);
  }
  // T4_Coming and Tool44 answer and do nothing; no step offers task button 4.
  for (const char* step : {"T4_Coming", "Tool44", "Tool11", "Tool22"}) engine.InvokeMethod(c, step);
  Frames(3);
  EXPECT_FALSE(ButtonLive(5));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

}  // namespace stitchingtest
