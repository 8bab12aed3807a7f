// The step-framework controllers through small scenes: the shared loop (markers, the first
// frame, arming, sending home, the end), Scene3's panels, dials and reveals, Cutting_Scene's chop,
// and hostile values from GameManager and the scene data.
#include <functional>
#include <string>
#include <vector>

#include "cooking/cutting/cutting_scene.h"
#include "cooking/dial_cooking/scene33.h"
#include "cooking/frying/scene_fry.h"
#include "cooking/process_panels/scene3.h"
#include "cooking/step_cooking/scene_latest.h"
#include "frame/app_flow/sprite_cycler.h"
#include "frame/one_shots.h"
#include "frame/templates/clones.h"
#include "step_fixture.h"

namespace steptest {
namespace {

// Each test builds a small scene around one controller, runs the first frame, sets the GameManager
// fields a pour would publish and sends the controller a method name. It then steps game time and
// checks positions, enabled components, tweens and the traced calls, sounds and clones. The
// fixtures build on each other: the common slots first, then dials and reveals for Scene3 and
// Scene33, or knife, whole piece and pieces for Cutting_Scene. The slot to arm must be set after
// the first frame, because that frame overwrites it with the starting slot. Timed checks look one
// or two frame steps either side of the expected moment.
constexpr mg::Vec3 kNextHome{6.5f, -3.8f, 0.5f};

// A controller object "ctl" whose Arrays hold the Next and Back buttons and `items` items (slot 2
// on), each with its Drag_Latest, shape and pour placed off; more slots can be added.
class ControllerTest : public StepTest {
 public:
  mg::SceneObject* ctl = nullptr;
  frame::SceneControllerCore* controller = nullptr;
  mg::SceneObject* next = nullptr;
  std::vector<mg::SceneObject*> edges;
  std::vector<mg::SceneObject*> items;  // items[k] is slot k + 2

  // Runs `extra` after the common slots are filled, so what it pushes onto Arrays starts at slot
  // itemCount + 2; with 7 items that is slot 9. It may be called again within one test: the
  // pointers are reassigned and the lists cleared, so old objects are no longer referred to.
  template <class C>
  void BuildController(int itemCount, const std::function<void(mg::Engine&, C&)>& extra = nullptr) {
    Build([&](mg::Engine& e) {
      Camera(e);
      ctl = e.CreateObject("ctl");
      C* c = e.AttachComponent<C>(ctl);
      controller = c;
      auto* sound = e.AttachComponent<mg::SoundPlayer>(ctl);
      sound->clip = Clip("ctl/well_done", 1);
      // Off, so that a sound line of "ctl" means that a controller method played it.
      sound->PlayOnStart = false;
      c->Particles3 = BurstTemplate("landing", 5);
      auto* marker = engine.CreateTemplate("marker");
      c->tempObjectUse = marker;
      // Next is built at its on-screen place because its marker is taken from there at creation,
      // before the first frame moves it off screen.
      next = Drawn(e, "next", kNextHome, square);
      c->Arrays = {next, Drawn(e, "back", {-6.5f, -3.8f, 0}, square)};
      edges.clear();
      for (const char* name : {"left", "right", "top", "bottom"})
        edges.push_back(Placement(e, name, {0, 0, 0}));
      c->LeftRighUpDown = {edges[0], edges[1], edges[2], edges[3]};
      items.clear();
      for (int k = 0; k < itemCount; ++k) {
        // Items stand two units apart from x -5: slot 2 at -5, slot 3 at -3, slot 4 at -1. Tests
        // use these numbers as the home positions.
        auto* item = Drawn(e, "item" + std::to_string(k + 2), {-5.0f + 2 * k, 2, 0}, square);
        // Shape and drag start off, so Armed turns true for an item when the controller has
        // switched both on.
        Disabled<mg::BoxShape2D>(e, item);
        Disabled<Drag_Latest>(e, item);
        Disabled<Oil_Rotate_Latest>(e, item)->targetObject = ctl;
        c->Arrays.push_back(item);
        items.push_back(item);
      }
      // Comes last, so it can change the finished controller, for example its starting slot.
      if (extra) extra(e, *c);
    });
  }
  // Both the drag and the shape must be on. An object with no Drag_Latest counts as not armed, and
  // its shape is then not looked at.
  bool Armed(mg::SceneObject* item) const {
    auto* drag = item->FindComponent<Drag_Latest>();
    return drag && drag->Enabled() && item->FindComponent<mg::Shape2D>()->Enabled();
  }
  // Where the controller sends the object of this slot home to; valid once the scene is built.
  mg::Vec3 Marker(int slot) const { return mg::At(controller->HomeMarkers(), slot)->WorldPosition(); }
  // The method runs within this call, so its immediate effects can be checked without stepping a
  // frame.
  void Send(const char* method) { engine.SendByName(ctl, method); }
};

// ---- the shared loop ----

TEST_F(ControllerTest, CreationMakesOneMarkerPerSlotAndAsksForAdsShowFourSecondsLater) {
  // Three items plus Next and Back make five slots. Marker 4 belongs to the third item, at x -5 +
  // 2 * 2 = -1. The markers are checked before any frame has run, which shows that creation makes
  // them.
  BuildController<Scene_Latest>(3);
  ASSERT_EQ(controller->HomeMarkers().size(), 5u);
  ExpectNear(Marker(0), kNextHome);
  ExpectNear(Marker(4), {-1, 2, 0});
  Seconds(4.1);
  ASSERT_EQ(Times("call", "ctl", "AdsShow").size(), 1u);
  // The call may fall on the frame after the due time, hence a tolerance of one frame step.
  EXPECT_NEAR(Times("call", "ctl", "AdsShow")[0], 4, kDt + 1e-6) << "from creation";
}

TEST_F(ControllerTest, TheFirstFramePlacesEdgesAndNextAndPublishesTheStartingSlot) {
  // Starting slot 3 is items[1], so the checks below can tell it from the default slot 2.
  BuildController<Scene_Latest>(3, [](mg::Engine&, Scene_Latest& c) { c.starting_index = 3; });
  // A leftover value that the first frame must replace with the starting slot.
  Shared().Enable_Drag_Index = 9;
  Frame();
  // All four edges were placed at the origin, so these distances come from the first frame.
  ExpectNear(edges[0]->WorldPosition(), {-10, 0, 0});
  ExpectNear(edges[1]->WorldPosition(), {10, 0, 0});
  ExpectNear(edges[2]->WorldPosition(), {0, 10, 0});
  ExpectNear(edges[3]->WorldPosition(), {0, -10, 0});
  ExpectNear(next->WorldPosition(), {10, -3.8f, 0});
  EXPECT_EQ(Shared().Enable_Drag_Index, 3);
  EXPECT_FALSE(Armed(items[0]));
  EXPECT_TRUE(Armed(items[1]));
  EXPECT_FALSE(Armed(items[2]));
  ExpectNear(items[1]->WorldPosition(), {-3, 2, 0});  // no item slides in
}

// Which controllers arm at their first frame, and which name ends their send-home move.
TEST_F(ControllerTest, FirstFrameArmingAndTheSendHomeCompletionPerController) {
  struct Case {
    const char* controller;
    std::function<void(ControllerTest&)> build;
    // False for the two controllers that wait for a message before they arm the starting slot.
    bool armsAtFirstFrame;
    bool chainsTheNextName;  // oil_rotate_function2, else Enable_Drag_function
  };
  const Case cases[] = {
      {"Scene_Latest", [](ControllerTest& t) { t.BuildController<Scene_Latest>(2); }, true, false},
      {"Scene3", [](ControllerTest& t) { t.BuildController<Scene3>(2); }, false, true},
      {"Cutting_Scene", [](ControllerTest& t) { t.BuildController<Cutting_Scene>(2); }, true, true},
      {"Scene33", [](ControllerTest& t) { t.BuildController<Scene33>(2); }, false, false},
  };
  // Every pass builds a new scene in the same fixture. The shared fields keep the values of the
  // pass before, so all that the send-home step reads is set again below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    c.build(*this);
    Frame();
    EXPECT_EQ(Armed(items[0]), c.armsAtFirstFrame);
    // The first item has poured: home it goes, and the names it published decide what follows.
    items[0]->SetWorldPosition({0, -1, 0});
    // Slot 2 (items[0]) goes home and slot 3 (items[1]) is next to be armed. One completion name
    // is valid and the other empty, so items[1] ends up armed just for the controllers that chain
    // oil_rotate_function2.
    Shared().index_array = 2;
    Shared().Enable_Drag_Index = 3;
    Shared().oil_rotate_function2 = "Common_Drag_Enable";
    Shared().Enable_Drag_function = "";
    Send("Common_function");
    Seconds(0.75);
    // easeInBack dips by about a tenth of the distance: from y -1 to 2 that is 0.3, so the lowest
    // point is near -1.3 and stays above this bound.
    EXPECT_GT(items[0]->WorldPosition().y, -1.5f) << "easeInBack: it first backs away";
    Seconds(0.8);
    // 1.55 s after the message the move has ended, at the item's marker.
    ExpectNear(items[0]->WorldPosition(), {-5, 2, 0});
    EXPECT_EQ(Armed(items[1]), c.chainsTheNextName);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(ControllerTest, CompleteScenePlaysTheControllersSoundAndSlidesNextInWithALandingBurstOnTop) {
  BuildController<Scene_Latest>(1);
  Frame();
  Send("Complete_Scene");
  // Sending does not advance the clock, so this is also the time of the message.
  const double t0 = engine.GameTime();
  EXPECT_EQ(Sounds("ctl"), std::vector<std::string>{"play ctl/well_done"});
  // Two steps short of the second, the burst must not exist yet: it belongs to the landing, not to
  // the start of the slide.
  Until(t0 + 1 - 2 * kDt);
  EXPECT_TRUE(Times("clone", "landing", "landing").empty());
  Until(t0 + 1 + kDt);
  ExpectNear(next->WorldPosition(), kNextHome);
  mg::SceneObject* burst = engine.FindObject("landing");
  ASSERT_NE(burst, nullptr);
  ExpectNear(burst->WorldPosition(), kNextHome);
  EXPECT_EQ(burst->FindComponent<mg::ParticleEmitter>()->DrawOrder(), frame::kTopDrawOrder);
}

TEST_F(ControllerTest, APourThatLeavesItsSlotAtZeroSendsTheNextButtonToItsOnScreenMarker) {
  BuildController<Scene3>(1);
  Frame();
  // Next has to be off screen first, or finding it at its marker later would prove nothing.
  ASSERT_NEAR(next->WorldPosition().x, 10, 1e-4);
  // Slot 0 is the Next button itself, so the ordinary send-home step brings it to marker 0, its
  // on-screen place.
  Shared().index_array = 0;
  Send("Common_function");
  Seconds(1.6);
  ExpectNear(next->WorldPosition(), kNextHome);
}

TEST_F(ControllerTest, TheLowerLayerAnswersNeitherNextNorBack) {
  BuildController<Scene_Latest>(1);
  Frame();
  Send("Button_Next");
  Send("Button_Back");
  // One error line for each unanswered name. The wait that follows would also show a scene change
  // that came with a delay.
  EXPECT_EQ(ErrorLines(), 2u);
  Seconds(3);
  EXPECT_TRUE(Events("scene").empty());
}

// ---- Scene3 ----

// Two needle dials and the bowl's reveal (with a clip of its own), placed off: what the dial
// scenes share.
class DialSceneTest : public ControllerTest {
 public:
  std::vector<mg::SceneObject*> needles;

  // Builds two items, the dials and the bowl, then what `extra` adds, and runs the first frame.
  // Tests therefore start with Next off screen and the starting slot published.
  template <class C>
  void BuildDials(const std::function<void(mg::Engine&)>& extra) {
    needles.clear();
    BuildController<C>(2, [&](mg::Engine& e, C&) {
      for (const char* name : {"needle1", "needle2"}) {
        auto* n = Placement(e, name, {0, 3, 0});
        auto* dial = Disabled<Counting_Script>(e, n);
        // The dial turns the object it sits on, which is why Sweeping can look for tweens on the
        // needle.
        dial->z_rotation_object = n;
        // Without a delay the sweep begins on enabling, so tests can check it straight after the
        // message.
        dial->zDelay = 0;
        needles.push_back(n);
      }
      Disabled<Result_img>(e, Drawn(e, "Bowl", {0, -2, 0}, square))->tool_fix_sound =
          Clip("bowl/sizzle", 30);
      if (extra) extra(e);
    });
    Frame();
  }
  bool Sweeping(int i) const { return mg::HasTweens(needles[static_cast<size_t>(i)]); }
  // Next still off screen just before game time t, sliding in with the controller's sound just
  // after it, landed with its burst 1 s later.
  void ExpectNextSlidesInAt(double t) {
    // The sound and clone checks read the whole trace, so this can be used once per trace: a
    // second use needs a cleared one. It also has to be called before t - kDt, since time only
    // moves forward.
    Until(t - kDt);
    EXPECT_NEAR(next->WorldPosition().x, 10, 1e-4);
    EXPECT_TRUE(Sounds("ctl").empty());
    Until(t + 2 * kDt);
    EXPECT_LT(next->WorldPosition().x, 10) << "sliding in";
    EXPECT_EQ(Sounds("ctl"), std::vector<std::string>{"play ctl/well_done"});
    Until(t + 1 + kDt);
    ExpectNear(next->WorldPosition(), kNextHome);
    EXPECT_EQ(Times("clone", "landing", "landing").size(), 1u);
  }
};

// The panels with their Up, the dials, the bowl's reveal and the final reveal with a sound of
// its own, all placed off.
class Scene3Test : public DialSceneTest {
 public:
  mg::SceneObject* finalBowl = nullptr;

  void BuildScene3(const std::function<void(mg::Engine&)>& extra = nullptr) {
    BuildDials<Scene3>([&](mg::Engine& e) {
      for (const char* name : {"first_process", "second_process"}) {
        // Starts off at y 0 and rises by 10 without delay once enabled, so a panel near y 10 shows
        // that the step switched it on.
        auto* up = Disabled<frame::Up>(e, Placement(e, name, {0, 0, 0}));
        up->tween_y = 10;
        up->Tween_delay = 0;
      }
      finalBowl = Drawn(e, "final_color_bowl", {0, -2, 0}, square);
      Disabled<Result_img>(e, finalBowl);
      // Off as placed, so its sound line cannot appear until the final step has switched the
      // player on.
      auto* hum = Disabled<mg::SoundPlayer>(e, finalBowl);
      hum->clip = Clip("bowl/done", 2);
      if (extra) extra(e);
    });
  }
};

TEST_F(Scene3Test, FunctionOneFliesThePanelsOffAndArmsTheStartingSlotTwoSecondsLater) {
  BuildScene3();
  EXPECT_FALSE(Armed(items[0]));
  Send("Function1");
  const double t0 = engine.GameTime();
  Seconds(1.2);
  EXPECT_GT(engine.FindObject("first_process")->WorldPosition().y, 9.9f);
  EXPECT_GT(engine.FindObject("second_process")->WorldPosition().y, 9.9f);
  // Nothing is armed one frame before two seconds and slot 2 is one frame after, which pins the
  // delay. The slot comes from what the first frame published.
  Until(t0 + 2 - kDt);
  EXPECT_FALSE(Armed(items[0]));
  Until(t0 + 2 + kDt);
  EXPECT_TRUE(Armed(items[0]));
}

TEST_F(Scene3Test, FromFunctionTwoDialsAndRevealAtZeroAgainWithTheFinalRevealAtTwelveNextAtTwentyFour) {
  BuildScene3();
  Send("Function2");
  const double t0 = engine.GameTime();
  EXPECT_TRUE(Sweeping(0));
  EXPECT_TRUE(Sweeping(1));
  Frame();
  EXPECT_EQ(Sounds("Bowl"), std::vector<std::string>{"once bowl/sizzle"});
  // The first sweep must be over by now; otherwise the tweens seen at twelve seconds could be left
  // over from it.
  Until(t0 + 5);
  EXPECT_FALSE(Sweeping(0));
  EXPECT_TRUE(Sounds("final_color_bowl").empty());
  Until(t0 + 12 + kDt);
  EXPECT_TRUE(Sweeping(0)) << "each enabling restarts the dial";
  EXPECT_TRUE(Sweeping(1));
  EXPECT_TRUE(finalBowl->FindComponent<Result_img>()->Enabled());
  // The sound is looked for one frame after the reveal was enabled.
  Frame();
  EXPECT_EQ(Sounds("final_color_bowl"), std::vector<std::string>{"play bowl/done"})
      << "its own sound, switched on after the reveal";
  // Twelve seconds after the final reveal, which itself came twelve seconds after the message.
  ExpectNextSlidesInAt(t0 + 24);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(Scene3Test, AMissingNeedleStopsFunctionTwoBeforeTheRevealAndItsDelayedStep) {
  // An inactive object is not found by name, so this stands for a needle missing from the scene.
  BuildScene3([](mg::Engine& e) { mg::SetObjectActive(e.FindObject("needle2"), false); });
  Send("Function2");
  // Past the twelve seconds at which Function3 would have been called. The step ends at the failed
  // lookup, so neither the reveal nor that delayed call follows.
  Seconds(13);
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_FALSE(engine.FindObject("Bowl")->FindComponent<Result_img>()->Enabled());
  EXPECT_TRUE(Times("call", "ctl", "Function3").empty());
}

// ---- Cutting_Scene ----

// Slots 2 and 3: a carrot whole (slot 2, with its sprite cycler and hide) and the board that
// carries the carrot's pieces as its first child (slot 3); 4 to 8 more items; 9 the knife; 10 the
// chop spot; "cutting_sound".
class CuttingTest : public ControllerTest {
 public:
  mg::SceneObject* whole = nullptr;
  mg::SceneObject* pieces = nullptr;
  mg::SceneObject* knife = nullptr;

  void BuildCutting(const std::function<void(mg::Engine&)>& extra = nullptr) {
    for (const char* p : {"veg/1", "veg/2", "cut/1", "cut/2"}) SpriteAt(p);
    // Seven items fill slots 2 to 8, so the two objects pushed below land in 9 (knife) and 10
    // (chop spot), where the controller expects them.
    BuildController<Cutting_Scene>(7, [&](mg::Engine& e, Cutting_Scene& c) {
      whole = items[0];
      auto* cycler = Disabled<frame::Sprite_Change_Best>(e, whole);
      cycler->folder_name = "veg";
      cycler->call_start1_not2 = 1;
      cycler->limit_sprite = 3;
      Disabled<frame::SetActive_0>(e, whole);
      pieces = Drawn(e, "pieces", {-3, 2, 0}, square, false, items[1]);
      // Zero scale keeps the pieces out of sight until Scale_1, enabled by the step, grows them to
      // full size.
      pieces->SetLocalScale({0, 0, 0});
      auto* cut = Disabled<frame::Sprite_Change_Best>(e, pieces);
      cut->folder_name = "cut";
      cut->call_start1_not2 = 1;
      Disabled<frame::Scale_1>(e, pieces);
      knife = Drawn(e, "knife", {6, 2, 0}, square);
      c.Arrays.push_back(knife);
      c.Arrays.push_back(Placement(e, "chop_spot", {-3, 2.5f, 0}));
      auto* chop = e.AttachComponent<mg::SoundPlayer>(Placement(e, "cutting_sound", {0, 0, 0}));
      chop->clip = Clip("cut/chop", 0.3f);
      chop->PlayOnStart = false;
      if (extra) extra(e);
    });
    Frame();
    // What a pour would publish before Function1: the whole piece in slot 2, the holder of the
    // pieces in slot 3 and the name to call after the chop.
    Shared().sprite_change_index = 2;
    Shared().index_array = 3;
    Shared().oil_rotate_function3 = "Complete_Scene";
  }
  std::string SpriteOf(mg::SceneObject* o) const {
    const mg::Sprite* s = o->FindComponent<mg::SpriteImage>()->sprite;
    return s ? s->path : "";
  }
};

TEST_F(CuttingTest, FromFunctionOneKnifeDownWithTheChopAtOneHomeAtTwoPiecesAtThreeNextNameAtFive) {
  BuildCutting();
  Send("Function1");
  const double t0 = engine.GameTime();
  // The knife's sound marks its arrival, so its position is compared at the moment the chop is
  // heard.
  const double chop = WaitFor([&] { return !Sounds("cutting_sound").empty(); }, 2, "the chop");
  EXPECT_NEAR(chop, t0 + 1, kDt + 1e-6);
  ExpectNear(knife->WorldPosition(), {-3, 2.5f, 0});
  EXPECT_EQ(Sounds("cutting_sound"), std::vector<std::string>{"play cut/chop"});
  Frame();
  EXPECT_EQ(SpriteOf(whole), "veg/1") << "the whole piece shows its next sprite";
  Until(t0 + 2 + kDt);
  ExpectNear(knife->WorldPosition(), {6, 2, 0});
  // The whole piece outlasts the knife's return; it is hidden when the pieces appear a second
  // later.
  EXPECT_TRUE(whole->ActiveSelf());
  Until(t0 + 3 + 2 * kDt);
  EXPECT_FALSE(whole->ActiveSelf());
  ExpectNear(pieces->LocalScale(), {1, 1, 1});
  EXPECT_EQ(SpriteOf(pieces), "cut/1");
  // The published name must not be called one frame early, and exactly once by one frame after
  // five seconds.
  Until(t0 + 5 - kDt);
  EXPECT_TRUE(Times("call", "ctl", "Complete_Scene").empty());
  Until(t0 + 5 + kDt);
  ASSERT_EQ(Times("call", "ctl", "Complete_Scene").size(), 1u);
  EXPECT_NEAR(Times("call", "ctl", "Complete_Scene")[0], t0 + 5, kDt + 1e-6);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(CuttingTest, TheDefaultNameAfterTheChopOnlyWritesAnErrorLine) {
  BuildCutting();
  // Set by hand because the fixture clears this field before each test.
  Shared().oil_rotate_function3 = "anyotherfunction";
  Send("Function1");
  Seconds(5.2);
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_TRUE(ErrorLogged("anyotherfunction"));
  // Sent directly, Function4 leaves the count at the one line from before.
  Send("Function4");
  EXPECT_EQ(ErrorLines(), 1u);
}

// ---- Scene33 ----

// The dials, the bowl's and the cheese's reveals (each with a clip of its own), placed off.
class Scene33Test : public DialSceneTest {
 public:
  void BuildScene33(const std::function<void(mg::Engine&)>& extra = nullptr) {
    BuildDials<Scene33>([&](mg::Engine& e) {
      // A clip different from the bowl's, so the sound line tells which reveal ran.
      Disabled<Result_img>(e, Drawn(e, "cheez", {2, -2, 0}, square))->tool_fix_sound =
          Clip("cheez/melt", 30);
      if (extra) extra(e);
    });
  }
};

TEST_F(Scene33Test, NothingIsArmedUntilTheMessageThatArmsTheStartingSlot) {
  BuildScene33();
  // Waiting alone arms nothing, although the first frame has already published slot 2; the message
  // then arms that slot and no other.
  Seconds(3);
  EXPECT_FALSE(Armed(items[0]));
  Send("Common_Drag_Enable");
  EXPECT_TRUE(Armed(items[0]));
  EXPECT_FALSE(Armed(items[1]));
}

TEST_F(Scene33Test, EachFinishRunsBothDialsAndItsRevealAndSlidesNextInTenSecondsLater) {
  struct Case {
    const char* message;
    const char* revealed;
    const char* untouched;
    const char* sound;
  };
  for (const Case& c : {Case{"Function1", "Bowl", "cheez", "once bowl/sizzle"},
                        Case{"Function2", "cheez", "Bowl", "once cheez/melt"}}) {
    SCOPED_TRACE(c.message);
    // Sounds and clone counts are read from the trace, so the first pass's lines must go before
    // the second pass checks its own.
    engine.GetTrace().Clear();
    BuildScene33();
    Send(c.message);
    const double t0 = engine.GameTime();
    EXPECT_TRUE(Sweeping(0));
    EXPECT_TRUE(Sweeping(1));
    EXPECT_TRUE(engine.FindObject(c.revealed)->FindComponent<Result_img>()->Enabled());
    // The two messages share the dials but not the reveal: each must leave the other object's
    // reveal off.
    EXPECT_FALSE(engine.FindObject(c.untouched)->FindComponent<Result_img>()->Enabled());
    Frame();
    EXPECT_EQ(Sounds(c.revealed), std::vector<std::string>{c.sound});
    ExpectNextSlidesInAt(t0 + 10);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(Scene33Test, AMissingRevealStopsTheFinishBeforeItsDelayedStep) {
  BuildScene33([](mg::Engine& e) { mg::SetObjectActive(e.FindObject("cheez"), false); });
  Send("Function2");
  EXPECT_TRUE(Sweeping(0)) << "the dials come first";
  // Longer than the ten-second delay, so a Complete_Scene that was still scheduled would show up
  // below.
  Seconds(11);
  EXPECT_EQ(ErrorLines(), 1u) << AllErrors();
  EXPECT_TRUE(Times("call", "ctl", "Complete_Scene").empty());
  EXPECT_NEAR(next->WorldPosition().x, 10, 1e-4);
}

// ---- Scene_Fry ----

TEST_F(StepTest, SceneFryRevealsTheBowlOnFunctionOneAndDoesNothingElse) {
  mg::SceneObject* fry = nullptr;
  Result_img* reveal = nullptr;
  Build([&](mg::Engine& e) {
    Camera(e);
    fry = e.CreateObject("Scene_Fry");
    e.AttachComponent<Scene_Fry>(fry);
    reveal = Disabled<Result_img>(e, Drawn(e, "Bowl", {0, -2, 0}, square));
    reveal->tool_fix_sound = Clip("pan/fried", 3);
  });
  // Without the message, time alone must not start the reveal.
  Seconds(2);
  EXPECT_FALSE(reveal->Enabled());
  EXPECT_TRUE(Sounds("Bowl").empty());
  engine.SendByName(fry, "Function1");
  EXPECT_TRUE(reveal->Enabled());
  Frame();
  EXPECT_EQ(Sounds("Bowl"), std::vector<std::string>{"once pan/fried"});
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  // Without "Bowl" the step is an error line and nothing else.
  mg::SetObjectActive(reveal->Object(), false);
  engine.SendByName(fry, "Function1");
  EXPECT_TRUE(ErrorLogged("Bowl")) << AllErrors();
}

// ---- hostile values ----

struct HostileCase {
  const char* what;
  std::function<void(CuttingTest&)> set;  // after the first frame
  const char* message;                    // sent to the controller
  // Has to outlast the slowest delayed call of the step: 0.1 s for arming, 2 s for a send-home
  // move, 6 s for the chop, whose last call comes at five seconds.
  double wait;
  // The exact number of lines expected, not an upper limit.
  size_t errorLines;
};

class HostileValues : public CuttingTest, public ::testing::WithParamInterface<HostileCase> {};

// The cutting scene has eleven slots, 0 to 10, so 11 is the first index past the end. `1 << 30` is
// a very large index that still fits an int.
std::vector<HostileCase> HostileCases() {
  auto shared = [] { return &frame::GameManager::Instance(); };
  return {
      {"slot to arm negative", [=](CuttingTest&) { shared()->Enable_Drag_Index = -1; },
       "Common_Drag_Enable", 0.1, 1},
      {"slot to arm huge", [=](CuttingTest&) { shared()->Enable_Drag_Index = 1 << 30; },
       "Common_Drag_Enable", 0.1, 1},
      {"slot to arm holds no drag (the Next button)",
       [=](CuttingTest&) { shared()->Enable_Drag_Index = 0; }, "Common_Drag_Enable", 0.1, 1},
      {"slot sent home negative", [=](CuttingTest&) { shared()->index_array = -7; },
       "Common_function", 2, 1},
      {"slot sent home past the end", [=](CuttingTest&) { shared()->index_array = 11; },
       "Common_function", 2, 1},
      {"send-home completion empty",
       [=](CuttingTest&) {
         // Slot 4 is an ordinary item, so the move itself is valid and the completion name alone
         // is bad.
         shared()->index_array = 4;
         shared()->oil_rotate_function2 = "";
       },
       "Common_function", 2, 0},
      {"send-home completion names nothing",
       [=](CuttingTest&) {
         shared()->index_array = 4;
         // Unlike the name called after the chop, an unknown completion name leaves no error line.
         shared()->oil_rotate_function2 = "Nowhere";
       },
       "Common_function", 2, 0},
      {"whole piece slot negative", [=](CuttingTest&) { shared()->sprite_change_index = -2; },
       "Function1", 6, 1},
      {"whole piece slot huge", [=](CuttingTest&) { shared()->sprite_change_index = 1 << 30; },
       "Function1", 6, 1},
      {"pieces slot has no child", [=](CuttingTest&) { shared()->index_array = 4; },
       "Function1", 6, 1},
      {"pieces slot past the end", [=](CuttingTest&) { shared()->index_array = 40; },
       "Function1", 6, 1},
      {"name after the chop empty", [=](CuttingTest&) { shared()->oil_rotate_function3 = ""; },
       "Function1", 6, 1},
      {"chop sound object missing",
       [](CuttingTest& t) { mg::SetObjectActive(t.engine.FindObject("cutting_sound"), false); },
       "Function1", 6, 1},
      {"message name empty", [](CuttingTest&) {}, "", 0.1, 1},
  };
}

TEST_P(HostileValues, EndTheStepWithAnErrorLineAtMost) {
  const HostileCase& c = GetParam();
  BuildCutting();
  // Runs after the first frame, which would otherwise overwrite a bad slot to arm with the
  // starting slot.
  c.set(*this);
  Send(c.message);
  Seconds(c.wait);
  EXPECT_EQ(ErrorLines(), c.errorLines) << AllErrors();
  // items[0] is exempt because Cutting_Scene arms it at the first frame. No bad value may arm
  // another item.
  for (mg::SceneObject* item : items) EXPECT_TRUE(item == items[0] || !Armed(item)) << item->Name();
}

// Cases are numbered because their descriptions contain spaces and brackets, which test names may
// not.
INSTANTIATE_TEST_SUITE_P(Table, HostileValues, ::testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(CuttingTest, ASlotWithoutADragArmsNotEvenItsShape) {
  BuildCutting();
  Shared().Enable_Drag_Index = 9;  // the knife
  // The knife gets a shape that is off but no drag, so a controller that switched the shape on
  // before looking for the drag would fail here.
  engine.AttachComponent<mg::BoxShape2D>(knife);
  engine.SetComponentEnabled(knife->FindComponent<mg::Shape2D>(), false);
  Send("Common_Drag_Enable");
  EXPECT_FALSE(knife->FindComponent<mg::Shape2D>()->Enabled());
  EXPECT_EQ(ErrorLines(), 1u);
}

}  // namespace
}  // namespace steptest
