// The step-framework pour: what it publishes and when, its clips on the item's own player, the
// image while pouring, the end message by ScriptNumber, and the tweened mode.
#include <string>
#include <vector>

#include "step_fixture.h"

namespace steptest {
namespace {

// A jug at (3, 1) with one child (its contents) over a bowl layer at scale 0, and a receiver
// object "controller"; the pour is placed off and switched on by Start().
class PourTest : public StepTest {
 public:
  mg::SceneObject* jug = nullptr;
  mg::SceneObject* inJug = nullptr;
  mg::SceneObject* layer = nullptr;
  mg::SceneObject* controller = nullptr;
  Oil_Rotate_Latest* pour = nullptr;

  // The receiver answers the names listed here. A message under another name, such as "NoSuchStep"
  // further down, finds nobody to answer it and ends as an error line.
  void SetUp() override {
    StepTest::SetUp();
    Receiver::Answer({"Common_function", "Finish"});
  }
  // The extra callback runs last inside the build, when the objects exist and the defaults are
  // set, so whatever a test assigns there wins. The closing frame passes with the pour still off,
  // which leaves its first frame to Start().
  void BuildWith(const std::function<void(mg::Engine&)>& extra = nullptr) {
    Build([&](mg::Engine& e) {
      Camera(e);
      controller = MakeReceiver(e, "controller");
      layer = Drawn(e, "layer", {0, -2, 0}, square);
      layer->SetLocalScale({0, 0, 0});
      jug = Drawn(e, "jug", {3, 1, 0}, square);
      inJug = Drawn(e, "milk_in_jug", {3, 1.2f, 0}, square, false, jug);
      pour = Disabled<Oil_Rotate_Latest>(e, jug);
      pour->targetObject = controller;
      pour->things_scale = {layer};
      if (extra) extra(e);
    });
    Frame();
  }
  // One frame follows the switch-on, and the pour does its first work in it. Tests then take
  // GameTime() minus kDt, the time before that frame, as the start of the tilt.
  void Start() {
    engine.SetComponentEnabled(pour, true);
    Frame();
  }
};

TEST_F(PourTest, PublishesItsStepDataAtItsFirstFrameNotWhenSwitchedOn) {
  BuildWith([&](mg::Engine&) {
    pour->index_array = 4;
    pour->Enable_Drag_Index = 5;
    pour->sprite_change_index = 6;
    pour->oil_rotate_function2 = "Function2";
    pour->oil_rotate_function3 = "Complete_Scene";
  });
  engine.SetComponentEnabled(pour, true);
  // Enabling alone must leave the shared state as it was: 0 and 2 are still there, and the 4 and 5
  // set above arrive with the next frame.
  EXPECT_EQ(Shared().index_array, 0);
  EXPECT_EQ(Shared().Enable_Drag_Index, 2);
  Frame();
  EXPECT_EQ(Shared().index_array, 4);
  EXPECT_EQ(Shared().Enable_Drag_Index, 5);
  EXPECT_EQ(Shared().sprite_change_index, 6);
  EXPECT_EQ(Shared().oil_rotate_function2, "Function2");
  EXPECT_EQ(Shared().oil_rotate_function3, "Complete_Scene");
}

TEST_F(PourTest, DefaultsPublishTheNamesTheControllersChainAndSlotZeroToArmNext) {
  BuildWith();
  // The 7 is written after the build and before the start, so the 0 read below can only come from
  // the component publishing its own default over it.
  Shared().Enable_Drag_Index = 7;
  Start();
  EXPECT_EQ(Shared().Enable_Drag_Index, 0) << "the component's default, not GameManager's 2";
  EXPECT_EQ(Shared().sprite_change_index, 1);
  EXPECT_EQ(Shared().oil_rotate_function2, "Common_Drag_Enable");
  EXPECT_EQ(Shared().oil_rotate_function3, "anyotherfunction");
}

// With the default times the tilt and the tilt back take 2 s each. Direct mode spends no time
// between them, so the contents are full at 2 s and the message goes out at 4 s.
TEST_F(PourTest, DirectModeTimelineWithClipsOnTheItemsOwnPlayerAndTheImageWhilePouring) {
  mg::SceneObject* stream = nullptr;
  BuildWith([&](mg::Engine& e) {
    stream = Placement(e, "stream_image", {3, 0, 0});
    mg::SetObjectActive(stream, false);
    pour->droping_oil_image = stream;
    pour->sound_tool = Clip("pour/glug", 3);
    pour->voice_Sound = Clip("voice/yum", 1);
    pour->action_complete_particles = BurstTemplate("done");
  });
  Start();
  const double started = engine.GameTime() - kDt;
  auto* player = jug->FindComponent<mg::SoundPlayer>();
  ASSERT_NE(player, nullptr) << "attached at the first frame, for the clips to come";
  EXPECT_FALSE(player->PlayOnStart);
  EXPECT_TRUE(Sounds("jug").empty()) << "nothing sounds while it tilts";
  Until(started + 2 + 2 * kDt);
  // Tilted: the contents appear, the item's own children vanish, the pouring ends at once.
  ExpectNear(layer->LocalScale(), {1, 1, 1});
  ExpectNear(inJug->LocalScale(), {0, 0, 0});
  EXPECT_FALSE(stream->ActiveSelf());
  // The order matters: the stop ends everything on the item's player, so the voice has to start
  // after it or it would be cut off. All three entries belong to the same step, when the tilt
  // ends.
  EXPECT_EQ(Sounds("jug"),
            (std::vector<std::string>{"once pour/glug", "stop pour/glug", "once voice/yum"}));
  EXPECT_TRUE(Receiver::Heard().empty());
  Until(started + 4 + 2 * kDt);
  ASSERT_EQ(Receiver::Names(), std::vector<std::string>{"Common_function"});
  EXPECT_NEAR(Receiver::Heard()[0].t, started + 4, 2 * kDt);
  EXPECT_NEAR(jug->WorldAngles().z, 0, 1e-3);
  EXPECT_EQ(Times("clone", "done", "done").size(), 1u);
}

// Mode 0 grows the contents over time. The tilt ends at 2 s and a growth of 1 s without delay ends
// at 3 s, so the samples at 1.9, 2.5 and 3.1 s fall before, inside and after the stream's span.
TEST_F(PourTest, TheStreamImageIsOnFromTheTiltsEndToThePoursEnd) {
  mg::SceneObject* stream = nullptr;
  BuildWith([&](mg::Engine& e) {
    stream = Placement(e, "stream_image", {3, 0, 0});
    mg::SetObjectActive(stream, false);
    pour->droping_oil_image = stream;
    pour->direct_tween = 0;
    pour->Tween_delay = 0;
    pour->Tween_time = 1;
  });
  Start();
  const double started = engine.GameTime() - kDt;
  Until(started + 1.9);
  EXPECT_FALSE(stream->ActiveSelf());
  Until(started + 2.5);
  EXPECT_TRUE(stream->ActiveSelf());
  Until(started + 3.1);
  EXPECT_FALSE(stream->ActiveSelf());
}

// The pour-end steps run once per finished growth; the library keeps one tilt back, so the
// message goes out once.
TEST_F(PourTest, TweenedModeWithThreeContentsRunsThePourEndThreeTimesAndReportsOnce) {
  mg::SceneObject* more[2] = {};
  BuildWith([&](mg::Engine& e) {
    more[0] = Drawn(e, "layer2", {0, -2, 0}, square);
    more[1] = Drawn(e, "layer3", {0, -2, 0}, square);
    for (auto* m : more) m->SetLocalScale({0, 0, 0});
    pour->things_scale = {layer, more[0], more[1]};
    pour->direct_tween = 2;
    pour->voice_Sound = Clip("voice/yum", 0.5f);
  });
  Start();
  const double started = engine.GameTime() - kDt;
  // The sum is the 2 s tilt, the default 0.5 s delay and the default 3 s growth, so every layer is
  // full at 5.5 s.
  Until(started + 2 + 0.5 + 3 + 2 * kDt);
  for (auto* l : {layer, more[0], more[1]}) ExpectNear(l->LocalScale(), {1, 1, 1});
  ExpectNear(inJug->LocalScale(), {1, 1, 1});  // the tweened mode leaves the children alone
  EXPECT_EQ(Sounds("jug"), std::vector<std::string>(3, "once voice/yum"));
  Until(started + 7.5 + 3 * kDt);
  EXPECT_EQ(Receiver::Names(), std::vector<std::string>{"Common_function"});
  // The single tilt back adds 2 s to the 5.5 s above.
  EXPECT_NEAR(Receiver::Heard()[0].t, started + 7.5, 2 * kDt);
  // A second or third tilt back would report within these extra seconds, so the count of one also
  // rules out late repeats.
  Seconds(3);
  EXPECT_EQ(Receiver::Heard().size(), 1u);
}

// With nothing to grow, no finished growth could trigger the pour's end, so the tilt back must
// follow directly: 2 s and 2 s again give 4 s. Unlike direct mode, the item's child keeps its
// scale.
TEST_F(PourTest, TweenedModeWithoutContentsEndsThePourAtOnce) {
  BuildWith([&](mg::Engine&) {
    pour->things_scale = {};
    pour->direct_tween = 0;
  });
  Start();
  const double started = engine.GameTime() - kDt;
  Until(started + 4 + 2 * kDt);
  EXPECT_EQ(Receiver::Names(), std::vector<std::string>{"Common_function"});
  ExpectNear(inJug->LocalScale(), {1, 1, 1});
}

// Stopping sound_tool stops the item's whole player: a one-shot still sounding ends there.
TEST_F(PourTest, ThePoursEndStopsTheOneShotThatIsStillSounding) {
  BuildWith([&](mg::Engine&) {
    pour->direct_tween = 0;
    pour->Tween_delay = 0;
    pour->Tween_time = 1;
    // The clip starts at 2 s and would last until 12 s, so silence at 3.2 s can only be the work
    // of the stop at 3 s.
    pour->sound_tool = Clip("pour/glug", 10);
  });
  Start();
  const double started = engine.GameTime() - kDt;
  auto* player = jug->FindComponent<mg::SoundPlayer>();
  Until(started + 2.5);
  EXPECT_TRUE(player->IsPlaying());
  Until(started + 3.2);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(Sounds("jug"), (std::vector<std::string>{"once pour/glug", "stop pour/glug"}));
  ASSERT_EQ(Times("sound", "jug", "stop pour/glug").size(), 1u);
  EXPECT_NEAR(Times("sound", "jug", "stop pour/glug")[0], started + 3, 2 * kDt);
}

TEST_F(PourTest, OnlyStepNumberZeroSendsTheMessage) {
  struct Case {
    int scriptNumber;
    bool sends;
  };
  for (Case c : {Case{0, true}, Case{1, false}, Case{8, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.scriptNumber);
    // Messages heard in the previous round would otherwise be counted in this one. The log is not
    // cleared, which is why its lines are compared with a count taken before the start.
    Receiver::Heard().clear();
    BuildWith([&](mg::Engine&) {
      pour->ScriptNumber = c.scriptNumber;
      pour->oil_rotate_function1 = "Finish";
    });
    const size_t linesBefore = CountLog("Script Number is out Of Range............");
    Start();
    // A direct pour reports at 4 s, so 4.2 s covers the report or the log line that replaces it.
    Seconds(4.2);
    EXPECT_EQ(Receiver::Names(), c.sends ? std::vector<std::string>{"Finish"} : std::vector<std::string>{});
    EXPECT_EQ(CountLog("Script Number is out Of Range............") - linesBefore, c.sends ? 0u : 1u);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

// The end message's hostile values: one error line each, the pour itself ends as usual.
TEST_F(PourTest, AnUnsetTargetOrAMessageNobodyAnswersIsOneErrorLine) {
  struct Case {
    const char* what;
    bool unsetTarget;
    const char* message;
  };
  for (const Case& c : {Case{"unset target", true, "Common_function"}, Case{"empty name", false, ""},
                        Case{"unknown name", false, "NoSuchStep"}}) {
    SCOPED_TRACE(c.what);
    BuildWith([&](mg::Engine&) {
      // The two faults are tried separately: either the target is missing while the name is good,
      // or the target is there and does not answer the name.
      if (c.unsetTarget) pour->targetObject = {};
      pour->oil_rotate_function1 = c.message;
    });
    const size_t before = ErrorLines();
    Start();
    Seconds(4.2);
    EXPECT_EQ(ErrorLines() - before, 1u) << AllErrors();
    EXPECT_NEAR(jug->WorldAngles().z, 0, 1e-3) << "upright again";
  }
}

TEST_F(PourTest, SwitchedOnAgainItDoesNotPourAgain) {
  BuildWith();
  Start();
  Seconds(4.2);
  engine.SetComponentEnabled(pour, false);
  engine.SetComponentEnabled(pour, true);
  // A second pour would need 4 s to report, so these 5 s are enough to expose one.
  Seconds(5);
  EXPECT_EQ(Receiver::Heard().size(), 1u);
}

TEST_F(PourTest, TheSpriteChangesWhenPouringEndsAndAnUnknownNameLeavesNone) {
  SpriteAt("jug/empty");
  for (const char* name : {"empty", "missing"}) {
    SCOPED_TRACE(name);
    BuildWith([&](mg::Engine&) {
      pour->sprite_change = jug;
      pour->folder_name = "jug";
      pour->sprite_name = name;
    });
    Start();
    // The sprite changes when the pouring ends, here at 2 s, so the check need not wait for the
    // tilt back.
    Seconds(2.1);
    const mg::Sprite* shown = jug->FindComponent<mg::SpriteImage>()->sprite;
    if (std::string(name) == "empty") {
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->path, "jug/empty");
    } else {
      // A name without a sprite clears the image instead of leaving the old sprite in place.
      EXPECT_EQ(shown, nullptr);
    }
  }
}

}  // namespace
}  // namespace steptest
