// Where the cream and salt controller and the two colour-cup controllers differ from the flour,
// milk and butter one, through one small scene built in code: which item is armed when, the
// mixing with its eight layers and its way home before the Next button, the message-only
// second mixer, the bowl swap and the cup swap on each arrival, and the completion names.
#include <functional>
#include <string>
#include <vector>

#include "cooking/colour_cups/colour_cups.h"
#include "cooking/cream_salt/scene4.h"
#include "cooking/four_colours/scene8.h"
#include "cooking_fixture.h"
#include "frame/one_shots.h"

namespace {

using cooktest::CookingTest;
using cooktest::ExpectNear;
using cooktest::kFrame;
using cooktest::kTol;
using namespace cooking;

// Each test builds a scene for one controller and drives it in one of two ways: by a real press,
// move and release, or by sending the controller the step that a finished pour would send. It then
// advances engine time to just before and just after an expected moment, and reads positions,
// enabled states, tints and the event log on both sides. The controller's item list ties
// everything together: Next is slot 0, Back is slot 1, and the items follow in the order they are
// built. Load must run before a slot or the controller is used, and a test may call it again for
// another controller. The egg tests use a second fixture, whose controller is left disabled and
// only answers messages.
enum class Kind { Scene4, Scene5, Scene6 };

// The controller's object gets this name, and the event log files its messages under it, so
// building and looking up must both use this function.
const char* NameOf(Kind k) { return k == Kind::Scene4 ? "Scene4" : k == Kind::Scene5 ? "Scene5" : "Scene6"; }

constexpr const char* kLayers[] = {"floor1", "oil", "butter11", "egg11", "egg22", "egg33", "cream", "vanila"};
// In order of use: when cup n comes in, entry n - 2 leaves and entry n - 1 arrives. For cup 2 that
// is "bowl" going and "bowl1" coming.
constexpr const char* kBowls[] = {"bowl", "bowl1", "bowl2", "bowl3"};
constexpr mg::Vec3 kBowlStart{-12, -2, 0};
constexpr mg::Vec3 kBowlPlace{0, -2, 0};
constexpr mg::Vec3 kNextHome{7, -4, 0.5f};

class FixedControllerTest : public cooktest::ControllerTest<CookingController> {
 protected:
  Kind kind = Kind::Scene4;
  mg::SceneObject* zone = nullptr;
  mg::SceneObject* mixerPose = nullptr;
  mg::SceneObject* stepBurst = nullptr;
  mg::SoundPlayer* hum = nullptr;
  mg::FrameAnimator* beaters = nullptr;
  const mg::SoundClip* endClip = nullptr;
  // This flag and the next are read while the scene is built, so a test must change them before it
  // calls Load.
  bool withFinalColour = true;
  bool firstBowlFlies = true;  // "bowl" carries its Up

  void SetUp() override {
    ControllerTest::SetUp();
    endClip = engine.Assets().Add<mg::SoundClip>("test/end");
    auto* clip = engine.Assets().Add<mg::FrameClip>("test/beaters");
    clip->frames = {0, 1};
    // Looping lets a two-frame clip still be playing almost four seconds later, so a false
    // IsPlaying means that something stopped it.
    clip->loop = true;
    stepBurst = BurstTemplate("step_burst", 7);
  }

  void Load(Kind k) {
    // Set before Build, because the building code below and the later log lookups in Last both
    // read it.
    kind = k;
    Build([this](mg::Engine& e) {
      Camera(e);
      zone = Drawn(e, "zone", {0, 0, 0}, zoneSprite);
      auto* pose = Placement(e, "pose", {0.5f, 0.5f, 0});
      mixerPose = Placement(e, "mixer_pose", {0, 0.25f, 0});
      auto* obj = e.CreateObject(NameOf(kind));
      controller = static_cast<CookingController*>(
          e.AttachComponent(obj, kind == Kind::Scene4 ? Scene4::StaticClass()
                                 : kind == Kind::Scene5 ? Scene5::StaticClass()
                                                        : Scene6::StaticClass()));
      auto* end = e.AttachComponent<mg::SoundPlayer>(obj);
      // With no playing at start, the one "play test/end" event that the mixer test counts can
      // only come from the end of the scene.
      end->PlayOnStart = false;
      end->clip = endClip;
      controller->Particles1 = stepBurst;
      controller->Particles2 = BurstTemplate("press_burst", 3);
      controller->Particles3 = BurstTemplate("landing_burst", 4);
      controller->tempObjectUse = engine.CreateTemplate("marker");
      // These two must come first. The items are appended behind them, so the first call of item
      // fills slot 2.
      controller->Arrays = {Drawn(e, "next", kNextHome, square), Drawn(e, "back", {-7, -4, 0}, square)};
      std::vector<mg::Ref<mg::SceneObject>> edges;
      for (const char* name : {"left", "right", "top", "bottom"}) edges.push_back(e.CreateObject(name));
      controller->LeftRighUpDown = edges;
      // Builds one item and appends it as the next slot, so the order of the calls below is the
      // order of the slots. The drag, the shape and the pour all start disabled; a test that later
      // finds the first two enabled knows the controller armed them. The drag is returned so that
      // the caller can add what only its kind needs.
      auto item = [&](const char* name, mg::Vec3 at, const mg::ClassInfo& drag, mg::SceneObject* snap) {
        auto* o = Drawn(e, name, at, square);
        mg::SetComponentEnabled(e.AttachComponent<mg::PolygonShape2D>(o), false);
        auto* d = static_cast<IngredientDrag*>(e.AttachComponent(o, drag));
        mg::SetComponentEnabled(d, false);
        d->Rects = {zone};
        d->fixed_position = snap;
        mg::SetComponentEnabled(e.AttachComponent<Oil_Rotate>(o), false);
        controller->Arrays.push_back(o);
        return d;
      };
      if (kind == Kind::Scene4) {
        item("cream_carton", {-6, 1, 0}, Cream_Drag::StaticClass(), pose);
        item("salt", {-4, 1, 0}, Salt_Drag::StaticClass(), pose);
        auto* mixer = static_cast<MixerDrag*>(item("mixer", {6, 1, 0}, Machine1_Drag::StaticClass(), mixerPose));
        // The sound, the sprite and the animator share this one child, and the mixer test expects
        // both sound and animation to end when the step Tool44 comes.
        auto* running = e.CreateObject("tool44", mixer->Object());
        hum = LoopingSound(e, running);
        mixer->tool_working_sound = hum;
        mixer->sprite_animator = e.AttachComponent<mg::AtlasSprite>(running);
        beaters = e.AttachComponent<mg::FrameAnimator>(running);
        beaters->clips = {engine.Assets().Find<mg::FrameClip>("test/beaters")};
        // Slot 5, behind the mixer in slot 4. The ordinary run of this scene never arms it; only
        // the message Tool3 does.
        item("spare_mixer", {6, 3, 0}, Machine_Drag::StaticClass(), mixerPose);
        for (const char* name : kLayers) {
          auto* layer = Drawn(e, name, {0, -1, 0}, square);
          mg::SetComponentEnabled(e.AttachComponent<frame::Color_0>(layer), false);
        }
        // Starts fully transparent, so the progress of the mixing can be read from its alpha.
        if (withFinalColour) Drawn(e, "final_color", {0, -1, 0}, square)->SetTint({1, 1, 1, 0});
      } else {
        // Cup n takes slot n + 1 and stands at x = 2 + n: cup 1 is slot 2 at x 3, cup 4 is slot 5
        // at x 6.
        for (int n = 1; n <= 4; ++n) {
          mg::SceneObject* cup = item(("cup" + std::to_string(n)).c_str(), {2.0f + n, 1, 0},
                                      Tintarra_Drag::StaticClass(), pose)->Object();
          // The cups of the other scene stay in view throughout, so they get neither a zero scale
          // nor a scale one-shot.
          if (kind != Kind::Scene5) continue;
          if (n > 1) {
            cup->SetLocalScale({0, 0, 0});
            mg::SetComponentEnabled(e.AttachComponent<frame::Scale_1>(cup), false);
          }
          // Cup 4 gets no Scale_0, as no cup follows to take its place; it must still be shown
          // when the scene ends.
          if (n < 4) mg::SetComponentEnabled(e.AttachComponent<frame::Scale_0>(cup), false);
        }
        for (const char* name : kBowls) {
          auto* bowl = Drawn(e, name, kBowlStart, square);
          // The last bowl has no flight and stays. Leaving the flight off the first bowl as well
          // makes the failure case of the last colour-cup test.
          if (std::string(name) == "bowl3" || (std::string(name) == "bowl" && !firstBowlFlies)) continue;
          auto* up = e.AttachComponent<frame::Up>(bowl);
          // The length of the flight along x: a bowl that leaves the bowl place at x 0 ends at x
          // 14.
          up->tween_x = 14;
          mg::SetComponentEnabled(up, false);
        }
        Placement(e, "bowl_position", kBowlPlace);
      }
    });
  }

  mg::SceneObject* Named(const char* name) const { return engine.FindObject(name); }
  // The slot's drag is on and so is its shape.
  bool Live(int slot) const { return Armed<IngredientDrag, mg::PolygonShape2D>(slot); }
  // What the pour of a slot's item does when it ends: the controller's step by name.
  void Report(const char* step) { engine.SendByName(controller->Object(), step); }
  // Gives the engine time of the latest such message, or -1 if there was none. Callers that build
  // on the result first assert that it is above 0.
  double Last(const char* method) {
    auto t = Times("message", NameOf(kind), method);
    return t.empty() ? -1 : t.back();
  }
  // Counts over the whole event log, so a test takes the number before a step and compares it with
  // the number after, not with a fixed value.
  int StepBursts() {
    int n = 0;
    for (auto& ev : Events("clone")) n += ev.detail == "step_burst";
    return n;
  }
  // Presses the slot's item and moves it into the zone over three frames.
  void DropSlot(int slot) {
    // Read before the press, because the item moves along with the pointer and the path below must
    // keep its fixed starting point.
    const mg::Vec3 at = Slot(slot)->WorldPosition();
    PressAt({at.x, at.y});
    Frame();
    for (int i = 1; i <= 3; ++i) {
      // The path ends at (0.2, 0.1), which is neither pose, so a later check can tell a snapped
      // item from one merely let go there. From the mixer's (6, 1) the steps are x 4.07, 2.13 and
      // 0.2.
      MoveTo({at.x + (0.2f - at.x) * i / 3.0f, at.y + (0.1f - at.y) * i / 3.0f});
      Frame();
    }
    Release();
    Frame();
  }
  // Reports the pour of a slot's item (standing at a pose of its pour) and waits until it is home.
  void PourAndReturn(int slot, const char* step) {
    // Moves the item away from its home first; otherwise the check that it came home would pass
    // without any movement.
    Slot(slot)->SetWorldPosition({0.5f, 0.5f, 0});
    Report(step);
    // The way home takes 1.5 s, and the extra frame lets the step that hangs on its end run too.
    Seconds(1.5 + kFrame);
  }
};

// ---- which item is armed when ----

TEST_F(FixedControllerTest, TheFirstItemIsLiveAtTheFirstFrameAndEachNextOneWhenItsPredecessorIsHome) {
  struct Row {
    Kind kind;
    std::vector<const char*> reports;  // the pour steps that lead from slot 2 to the last item
  };
  // The cream and salt row stops at slot 4, because the mixer there is finished by its drop and
  // not by a pour. Its last slot is 2 + 2 = 4, that of the other two 2 + 3 = 5.
  const Row rows[] = {{Kind::Scene4, {"Tool1", "Tool2"}},
                      {Kind::Scene5, {"Tool1", "Tool2", "Tool3"}},
                      {Kind::Scene6, {"Tool1", "Tool2", "Tool3"}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(NameOf(r.kind));
    Load(r.kind);
    Frame();
    ExpectNear(Slot(0)->WorldPosition(), {10, -4, 0});
    const int last = 2 + static_cast<int>(r.reports.size());
    // Checks the later slots as well, so a controller that armed everything at once would fail
    // here.
    for (int s = 2; s <= last; ++s) EXPECT_EQ(Live(s), s == 2) << "slot " << s;
    for (size_t i = 0; i < r.reports.size(); ++i) {
      const int slot = 2 + static_cast<int>(i);
      SCOPED_TRACE(r.reports[i]);
      // The pour left the item at its pose, tilted back: it goes home from there.
      Slot(slot)->SetWorldPosition({0.5f, 0.5f, 0});
      const int bursts = StepBursts();
      Report(r.reports[i]);
      EXPECT_EQ(StepBursts(), bursts + 1);
      // The burst belongs where the item stood when the step came, not at its home.
      ExpectNear(engine.FindObject("step_burst")->WorldPosition(), {0.5f, 0.5f, 0});
      // The check is made on both sides of the 1.5 s: 0.05 s early the next item must still be
      // off, and one frame late it must be on.
      Seconds(1.45);
      EXPECT_FALSE(Live(slot + 1)) << "armed before the item is home";
      Seconds(0.05 + kFrame);
      ExpectNear(Slot(slot)->WorldPosition(), Home(slot));
      EXPECT_TRUE(Live(slot + 1));
    }
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

// ---- the cream and salt scene's mixer ----

TEST_F(FixedControllerTest, TheMixerRunsFourSecondsThenGoesHomeAndOnlyThenTheNextButtonComesIn) {
  Load(Kind::Scene4);
  Frame();
  PourAndReturn(2, "Tool1");
  PourAndReturn(3, "Tool2");
  // Stops the test here if the mixer is not armed, since the drop would then do nothing and each
  // later time would be meaningless.
  ASSERT_TRUE(Live(4));
  DropSlot(4);
  // DropSlot runs one more frame after the drop, for the release, so the drop happened one frame
  // before now. The times below are counted from it.
  const double dropped = engine.GameTime() - kFrame;
  ExpectNear(Slot(4)->WorldPosition(), mixerPose->WorldPosition());
  EXPECT_TRUE(hum->IsPlaying());
  EXPECT_TRUE(beaters->IsPlaying());
  // Each layer's own Color_0 (direct by default) has hidden it; the final colour waits 1 s.
  for (const char* name : kLayers) {
    SCOPED_TRACE(name);
    // A one-shot removes itself once it has acted. One that was never enabled would still be found
    // here.
    EXPECT_EQ(Named(name)->FindComponent<frame::Color_0>(), nullptr);
    EXPECT_FLOAT_EQ(Named(name)->FindComponent<mg::SpriteImage>()->GetColor().a, 0);
  }
  Until(dropped + 0.95);
  EXPECT_FLOAT_EQ(Named("final_color")->Tint().a, 0);
  // A time in the middle of the fade, where an alpha strictly between 0 and 1 shows a gradual
  // change and not a jump.
  Until(dropped + 2.5);
  EXPECT_GT(Named("final_color")->Tint().a, 0);
  EXPECT_LT(Named("final_color")->Tint().a, 1);
  Until(dropped + 3.95);
  EXPECT_TRUE(hum->IsPlaying());
  EXPECT_TRUE(beaters->IsPlaying());
  const int bursts = StepBursts();
  Until(dropped + 4 + kFrame);
  // The later waits count from the logged time of the step, not from the planned 4 s, so the
  // rounding to whole frames does not add up.
  const double mixed = Last("Tool44");
  EXPECT_NEAR(mixed, dropped + 4, kTol);
  EXPECT_FALSE(hum->IsPlaying());
  EXPECT_FALSE(beaters->IsPlaying());
  EXPECT_FLOAT_EQ(Named("final_color")->Tint().a, 1);
  EXPECT_EQ(StepBursts(), bursts + 1);
  ExpectNear(engine.FindObject("step_burst")->WorldPosition(), mixerPose->WorldPosition());
  // The Next button waits until the mixer is home, 1.5 s later.
  Until(mixed + 1.45);
  ExpectNear(Slot(0)->WorldPosition(), {10, -4, 0});
  // Checks the message too: the position alone could not show a completion that had started but
  // not yet moved the button.
  EXPECT_TRUE(Times("message", "Scene4", "Complete_Scene").empty());
  Until(mixed + 1.5 + kFrame);
  ExpectNear(Slot(4)->WorldPosition(), Home(4));
  EXPECT_NEAR(Last("Complete_Scene"), mixed + 1.5, kTol);
  EXPECT_EQ(CountEvents("sound", "Scene4", "play test/end"), 1);
  // The button's slide takes another second after the mixer is home: 1.5 + 1 = 2.5 s after the
  // mixing ended.
  Until(mixed + 2.5 + kFrame);
  ExpectNear(Slot(0)->WorldPosition(), kNextHome);
  EXPECT_NEAR(Last("Complete_Scene1"), mixed + 2.5, kTol);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(FixedControllerTest, TheMessageOnlyThirdStepArmsTheSecondMixerWhoseDropFindsNoSceneTwo) {
  Load(Kind::Scene4);
  Frame();
  // Sent by hand with no earlier step. The item in slot 4 is already at home, yet its way home
  // still runs its full 1.5 s before slot 5 is armed.
  Report("Tool3");
  Seconds(1.45);
  EXPECT_FALSE(Live(5));
  Seconds(0.05 + kFrame);
  ExpectNear(Slot(4)->WorldPosition(), Home(4));
  ASSERT_TRUE(Live(5));
  EXPECT_TRUE(Slot(5)->FindComponent<Machine_Drag>());
  DropSlot(5);
  // This drag calls its step on an object named Scene2, which the scene does not hold. The failed
  // call must leave a line in the log, while the snap and the removal of the drag still take
  // place.
  EXPECT_TRUE(ErrorLogged("Scene2")) << AllErrors();
  ExpectNear(Slot(5)->WorldPosition(), mixerPose->WorldPosition());
  EXPECT_EQ(Slot(5)->FindComponent<Machine_Drag>(), nullptr);
}

TEST_F(FixedControllerTest, WithoutTheFinalColourTheMixingStopsThereAndTheSceneWaits) {
  withFinalColour = false;
  Load(Kind::Scene4);
  Frame();
  PourAndReturn(2, "Tool1");
  PourAndReturn(3, "Tool2");
  DropSlot(4);
  EXPECT_TRUE(ErrorLogged("final_color")) << AllErrors();
  // The layers were hidden all the same, so the missing object stops the step only after they have
  // been dealt with.
  for (const char* name : kLayers) EXPECT_EQ(Named(name)->FindComponent<frame::Color_0>(), nullptr) << name;
  // Well past the 4 s that a complete mixing takes, so a step that was merely late would have
  // shown up.
  Seconds(6);
  EXPECT_TRUE(Times("message", "Scene4", "Tool44").empty());
  EXPECT_TRUE(hum->IsPlaying());
  ExpectNear(Slot(0)->WorldPosition(), {10, -4, 0});
}

// ---- the colour-cup scenes ----

TEST_F(FixedControllerTest, TheFirstBowlSlidesInFromCreationWhileTheFirstCupIsAlreadyLive) {
  for (Kind k : {Kind::Scene5, Kind::Scene6}) {
    SCOPED_TRACE(NameOf(k));
    Load(k);
    // Taken before the first frame, because the slide starts when the scene is created and not
    // when the controller starts.
    const double created = engine.GameTime();
    Frame();
    EXPECT_TRUE(Live(2));
    // The bowl begins 12 units away, so after one frame it must still be more than 1 unit from its
    // place; a bowl put there at once would fail.
    EXPECT_GT(std::abs(Named("bowl")->WorldPosition().x - kBowlPlace.x), 1);
    Until(created + 1.5 + kFrame);
    ExpectNear(Named("bowl")->WorldPosition(), kBowlPlace);
    for (const char* other : {"bowl1", "bowl2", "bowl3"}) ExpectNear(Named(other)->WorldPosition(), kBowlStart);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(FixedControllerTest, EachCupsArrivalSendsItsBowlAwayBringsTheNextAndSwapsTheCupsInTheFirstScene) {
  for (Kind k : {Kind::Scene5, Kind::Scene6}) {
    SCOPED_TRACE(NameOf(k));
    const bool swaps = k == Kind::Scene5;
    Load(k);
    Frame();
    Seconds(1.5);  // "bowl" is in place
    // n is the cup that comes in. For n = 2, Tool1 ends cup 1 in slot 2, slot 3 is armed, "bowl"
    // leaves and "bowl1" arrives.
    for (int n = 2; n <= 4; ++n) {
      SCOPED_TRACE("cup " + std::to_string(n));
      const int cup = n + 1;  // slot of cup n
      Slot(cup - 1)->SetWorldPosition({0.5f, 0.5f, 0});
      Report(("Tool" + std::to_string(n - 1)).c_str());
      // Stops one frame short of the arrival, so that the single Frame below is the one in which
      // everything changes.
      Seconds(1.5 - kFrame);
      EXPECT_FALSE(Live(cup));
      EXPECT_EQ(Slot(cup)->LocalScale().x, swaps ? 0 : 1);
      Frame();  // the used cup is home: T<n>_Coming
      const double arrived = Last(("T" + std::to_string(n) + "_Coming").c_str());
      ASSERT_GT(arrived, 0);
      EXPECT_TRUE(Live(cup));
      // The flight is enabled at once but is still there, since it has its delay to wait out
      // before it moves the bowl.
      EXPECT_TRUE(Named(kBowls[n - 2])->FindComponent<frame::Up>()->Enabled());
      // The next frame the one-shots act: both cups change scale in it.
      Frame();
      EXPECT_EQ(Slot(cup)->LocalScale().x, 1);
      EXPECT_EQ(Slot(cup - 1)->LocalScale().x, swaps ? 0 : 1);
      // The used bowl leaves after the Up's 1 s delay, in 1 s; the next one is in place in 1.5 s.
      Until(arrived + 1.5 + kFrame);
      ExpectNear(Named(kBowls[n - 1])->WorldPosition(), kBowlPlace);
      // The 1 s delay and the 1 s flight make 2 s. The flight begins acting the frame after it is
      // enabled, hence the second frame of margin.
      Until(arrived + 2 + 2 * kFrame);
      ExpectNear(Named(kBowls[n - 2])->WorldPosition(), {kBowlPlace.x + 14, kBowlPlace.y, 0});
    }
    // Cup 4 home: the end of the scene, with "bowl3" left at the bowl place and cup 4 shown.
    Slot(5)->SetWorldPosition({0.5f, 0.5f, 0});
    Report("Tool4");
    Seconds(1.5 + kFrame);
    const double done = Last("Complete_Scene");
    ASSERT_GT(done, 0);
    Until(done + 1 + kFrame);
    ExpectNear(Slot(0)->WorldPosition(), kNextHome);
    // Time enough for a flight with its delay to finish, so a last bowl that wrongly left would be
    // gone by now.
    Seconds(3);
    ExpectNear(Named("bowl3")->WorldPosition(), kBowlPlace);
    EXPECT_EQ(Slot(5)->LocalScale().x, 1);
    for (int s = 2; s <= 4; ++s) EXPECT_EQ(Slot(s)->LocalScale().x, swaps ? 0 : 1) << "slot " << s;
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(FixedControllerTest, ABowlWithoutItsFlightLeavesTheNextCupUnarmedWithAnErrorLine) {
  firstBowlFlies = false;
  Load(Kind::Scene6);
  Frame();
  PourAndReturn(2, "Tool1");
  EXPECT_TRUE(ErrorLogged("Up")) << AllErrors();
  // The missing flight ends the arrival step before it arms the cup or sends for the next bowl, so
  // the scene stays where it is.
  EXPECT_FALSE(Live(3));
  Seconds(2);
  ExpectNear(Named("bowl1")->WorldPosition(), kBowlStart);
}

// ---- the egg steps, message targets of the later fixed controllers ----

class EggStepsTest : public CookingTest {
 protected:
  mg::SceneObject* controllerObject = nullptr;
  EggStepsController* controller = nullptr;

  void SetUp() override {
    CookingTest::SetUp();
    // The sprite that the egg step puts on the egg; the test recognises it by this path.
    engine.Assets().Add<mg::Sprite>("Egg/1");
  }
  // A controller that never starts (only creation runs: the markers), its eight slots, the two
  // egg layers, and the bowl its creation slides in.
  void Load(const mg::ClassInfo& cls, int slots) {
    Build([&](mg::Engine& e) {
      Camera(e);
      controllerObject = e.CreateObject(cls.Name());
      controller = static_cast<EggStepsController*>(e.AttachComponent(controllerObject, cls));
      // Disabled before the first frame, so no start code runs and nothing but the messages sent
      // by the tests moves the eggs.
      mg::SetComponentEnabled(controller, false);
      controller->tempObjectUse = engine.CreateTemplate("marker");
      for (int i = 0; i < slots; ++i)
        controller->Arrays.push_back(Drawn(e, "slot" + std::to_string(i), {-4.0f + i, 2, 0}, square));
      for (const char* layer : {"egg22", "egg33"}) Drawn(e, layer, {0, -1, 0}, square)->SetLocalScale({0, 0, 0});
      Drawn(e, "bowl", {-12, -2, 0}, square);
      Placement(e, "bowl_position", {0, -2, 0});
    });
    Frame();
  }
  // Gives the path of the slot's current sprite. The slot must exist and carry a sprite image, as
  // neither is checked.
  std::string Shown(int slot) const {
    const mg::Sprite* s = controller->Arrays[static_cast<size_t>(slot)]->FindComponent<mg::SpriteImage>()->sprite;
    return s ? s->path : "(none)";
  }
};

TEST_F(EggStepsTest, TwoSecondsAfterItsMessageAnEggShowsWholeItsLayerShowsAndTheEggGoesHome) {
  const std::vector<const mg::ClassInfo*> controllers = {&Scene4::StaticClass(), &Scene5::StaticClass(),
                                                         &Scene6::StaticClass(), &Scene8::StaticClass()};
  struct Step {
    const char* message;
    int slot;
    const char* layer;
  };
  for (const mg::ClassInfo* cls : controllers) {
    for (const Step& s : {Step{"Tool5", 6, "egg22"}, Step{"Tool6", 7, "egg33"}}) {
      SCOPED_TRACE(std::string(cls->Name()) + "." + s.message);
      // Built afresh for each message, so both the egg's sprite and the layer's zero scale are
      // back at their starting state.
      Load(*cls, 8);
      mg::SceneObject* egg = controller->Arrays[static_cast<size_t>(s.slot)].Get();
      const mg::Vec3 home = egg->WorldPosition();
      // Differs from the home of either egg slot, (2, 2) and (3, 2), so the return can be seen.
      egg->SetWorldPosition({3, -1, 0});  // where a drop left it
      const double sent = engine.GameTime();
      ASSERT_TRUE(engine.SendByName(controllerObject, s.message));
      Until(sent + 2 - kFrame);
      EXPECT_EQ(Shown(s.slot), "test/square");
      EXPECT_EQ(engine.FindObject(s.layer)->LocalScale().x, 0);
      Until(sent + 2 + kFrame);
      EXPECT_EQ(Shown(s.slot), "Egg/1");
      EXPECT_EQ(engine.FindObject(s.layer)->LocalScale().x, 1);
      // The way home waits 1 s, then takes 1.5 s.
      Until(sent + 2.95);
      ExpectNear(egg->WorldPosition(), {3, -1, 0});
      // Counted from the message: 2 s until the egg changes, 1 s of waiting and 1.5 s on the way
      // make 4.5 s.
      Until(sent + 4.5 + 2 * kFrame);
      ExpectNear(egg->WorldPosition(), home);
      EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
    }
  }
}

TEST_F(EggStepsTest, WithoutTheEggSlotsTheEggStepIsAnErrorLine) {
  // Six slots end at index 5, while Tool5 works on slot 6. The wait below runs past the step's 2 s
  // delay so that the error has had time to appear.
  Load(Scene4::StaticClass(), 6);
  engine.SendByName(controllerObject, "Tool5");
  Seconds(2.1);
  EXPECT_TRUE(ErrorLogged("index 6 out of range")) << AllErrors();
}

}  // namespace
