// The cooking controller on the flour, milk and butter scene's controller, through a small scene
// built in code: markers, the Next button's way off and back, arming in order, sending items
// home, the mixing, the end of the scene and the way out.
#include <functional>
#include <string>
#include <vector>

#include "cooking_fixture.h"
#include "frame/one_shots.h"
#include "platform/tween.h"

namespace {

// A controller on the template's lower layer, as the step-framework controllers stand on it.
class LowerLayerController : public frame::SceneControllerCore {
  MG_CLASS(LowerLayerController, frame::SceneControllerCore)
};

using cooktest::ExpectNear;
using namespace cooking;

using cooktest::kFrame;
using cooktest::kTol;

class Scene2Test : public cooktest::ControllerTest<Scene2> {
 protected:
  // Position 1 has a neighbour on both sides, so Back must end at 0 and Next at 2, and both are
  // valid places in the scene list.
  static constexpr int kPosition = 1;  // between two stand-in scenes
  // This flag and the two below are read while the scene is being built, so a test has to set them
  // before it calls Load().
  bool withEndSound = true;
  bool withTool4 = true;
  bool controllerEnabled = true;
  // The builder in Load() refills these pointers on each load. They point into the scene, so they
  // must not be used once a test has left it.
  mg::SceneObject* zone = nullptr;
  std::vector<mg::SceneObject*> layers;
  mg::SceneObject* batter = nullptr;
  mg::SoundPlayer* hum = nullptr;
  mg::FrameAnimator* beaters = nullptr;

  mg::FrameClip* clip = nullptr;
  const mg::SoundClip* endClip = nullptr;
  mg::SceneObject* step = nullptr;
  mg::SceneObject* press = nullptr;
  mg::SceneObject* landing = nullptr;
  mg::SceneObject* marker = nullptr;

  void SetUp() override {
    ControllerTest::SetUp();
    clip = engine.Assets().Add<mg::FrameClip>("test/beaters");
    clip->frames = {0, 1};
    // A looping clip does not run out by itself, so the beaters standing still after the mixing
    // shows that they were stopped.
    clip->loop = true;
    endClip = engine.Assets().Add<mg::SoundClip>("test/end");
    // The orders 7, 3 and 4 differ from one another and from 100, so a clone's draw order tells
    // whether the template's own value was kept or replaced.
    step = BurstTemplate("step_burst", 7);
    press = BurstTemplate("press_burst", 3);
    landing = BurstTemplate("landing_burst", 4);
    marker = engine.CreateTemplate("marker");
  }

  // Makes a list of three scenes and enters the middle one. The builder has run by the time this
  // returns, so tests may use the controller and its slots before the first frame.
  void Load() {
    auto stub = [](const char* name) {
      return mg::SceneSource{name, [name](mg::Engine& e) { e.CreateObject(name); }};
    };
    engine.SetSceneList(
        {stub("before"),
         {"mixing",
          [=, this](mg::Engine& e) {
            Camera(e);
            zone = Drawn(e, "zone", {0, 0, 0}, zoneSprite);
            // The pose is off the zone's centre, so an item that snapped to it can be told from
            // one merely released over the zone.
            auto* pose = Placement(e, "pose", {0.5f, 0.5f, 0});
            auto* ctrl = e.CreateObject("Scene2");
            controller = e.AttachComponent<Scene2>(ctrl);
            // Switched off here, the controller still goes through its creation, but its first
            // frame waits until a test enables it.
            if (!controllerEnabled) mg::SetComponentEnabled(controller, false);
            if (withEndSound) {
              // The shared helper makes a looping player, so looping is turned off again for a
              // sound that is played once at the end.
              auto* end = LoopingSound(e, ctrl);
              end->loop = false;
              end->clip = endClip;
            }
            controller->Particles1 = step;
            controller->Particles2 = press;
            controller->Particles3 = landing;
            controller->tempObjectUse = marker;
            // The depth of 0.5, unlike the 0 of the other slots, lets a test check that Next comes
            // back to its own z as well as its x and y.
            auto* next = Drawn(e, "next", {7, -4, 0.5f}, square);
            auto* back = Drawn(e, "back", {-7, -4, 0}, square);
            // The order fixes the slot numbers the tests use: Next is 0 and Back is 1, then the
            // item() calls below append flour as 2, milk as 3, butter as 4 and the mixer as 5.
            controller->Arrays = {next, back};
            auto item = [&](const char* name, mg::Vec3 at, const mg::ClassInfo& drag) {
              auto* o = Drawn(e, name, at, square);
              // Shape and drag both start disabled, since Armed() looks for them switched on. An
              // item left enabled here would look armed before its turn.
              mg::SetComponentEnabled(e.AttachComponent<mg::PolygonShape2D>(o), false);
              auto* d = static_cast<IngredientDrag*>(e.AttachComponent(o, drag));
              mg::SetComponentEnabled(d, false);
              d->Rects = {zone};
              d->fixed_position = pose;
              controller->Arrays.push_back(o);
              return d;
            };
            item("flour", {-6, 1, 0}, Floor_Drag::StaticClass());
            item("milk", {-4, 1, 0}, Sauce_Drag::StaticClass());
            item("butter", {4, 1, 0}, Butter_Drag::StaticClass());
            // The downcast holds because item() attached exactly the class passed to it. The mixer
            // needs its own type for the sound and sprite fields set below.
            auto* mixer =
                static_cast<Machine_Drag*>(item("mixer", {6, 1, 0}, Machine_Drag::StaticClass()));
            if (withTool4) {
              hum = LoopingSound(e, e.CreateObject("tool4", mixer->Object()));
              mixer->tool_working_sound = hum;
            }
            auto* part = e.CreateObject("tool44", mixer->Object());
            mixer->sprite_animator = e.AttachComponent<mg::AtlasSprite>(part);
            beaters = e.AttachComponent<mg::FrameAnimator>(part);
            beaters->clips = {clip};
            std::vector<mg::Ref<mg::SceneObject>> edges;
            for (const char* name : {"left", "right", "top", "bottom"})
              edges.push_back(e.CreateObject(name));
            controller->LeftRighUpDown = edges;
            // One test calls Load() several times, and without this the list would keep pointers
            // to the layers of scenes already left.
            layers.clear();
            for (const char* name :
                 {"floor_bowl", "milk_bowl", "butter1_bowl", "butter2_bowl", "butter3_bowl"}) {
              auto* layer = Drawn(e, name, {0, -1, 0}, square);
              mg::SetComponentEnabled(e.AttachComponent<frame::Color_0>(layer), false);
              layers.push_back(layer);
            }
            batter = Drawn(e, "final_color_bowl", {0, -1, 0}, square);
            // The batter starts fully transparent, so any alpha above 0 later on comes from the
            // mixing.
            batter->SetTint({1, 1, 1, 0});
          }},
         stub("after")});
    // A failed ASSERT leaves just this function, not the test that called it, so the test would
    // run on without its scene.
    ASSERT_TRUE(engine.LoadScene(kPosition));
  }
  // Armed with the shape these items carry.
  template <class D>
  bool Armed(int slot) const {
    return ControllerTest::Armed<D, mg::PolygonShape2D>(slot);
  }
  // Clone events of a template since a time, with the clone's draw order now (or -1 when gone).
  int BurstsSince(const std::string& name, double since) {
    int n = 0;
    // The slack of 1e-9 keeps a clone made at the very moment passed in from being lost to
    // rounding.
    for (auto& ev : Events("clone"))
      if (ev.detail == name && ev.t >= since - 1e-9) ++n;
    return n;
  }
  mg::SceneObject* LiveClone(const std::string& name) const { return engine.FindObject(name); }
};

TEST_F(Scene2Test, CreationMarksEverySlotAndAsksForTheAdvertisingHookFourSecondsLater) {
  controllerEnabled = false;  // the first frame comes only when it is switched on
  Load();
  ASSERT_EQ(controller->HomeMarkers().size(), 6u);
  for (int i = 0; i < 6; ++i) ExpectNear(Home(i), Slot(i)->WorldPosition());
  // Enabling at 2 s separates the two possible starting points: four seconds from creation end at
  // 4 s, while four seconds from the first frame would end at about 6 s.
  Until(2);
  mg::SetComponentEnabled(controller, true);
  Frame();
  EXPECT_TRUE(Armed<Floor_Drag>(2));
  Until(3.95);
  EXPECT_TRUE(engine.HasPendingCall(controller, "AdsShow"));
  Until(4.05);
  EXPECT_FALSE(engine.HasPendingCall(controller, "AdsShow"));
  EXPECT_EQ(Times("call", "Scene2", "AdsShow").size(), 1u);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(Scene2Test, TheFirstFramePlacesEdgesAndNextAndArmsOnlyTheFlour) {
  Load();
  Frame();
  ExpectNear(engine.FindObject("left")->WorldPosition(), {-10, 0, 0});
  ExpectNear(engine.FindObject("right")->WorldPosition(), {10, 0, 0});
  ExpectNear(engine.FindObject("top")->WorldPosition(), {0, 10, 0});
  ExpectNear(engine.FindObject("bottom")->WorldPosition(), {0, -10, 0});
  // Next waits at the right edge's x of 10 and keeps the height of its home, -4.
  ExpectNear(Slot(0)->WorldPosition(), {10, -4, 0});
  EXPECT_TRUE(Armed<Floor_Drag>(2));
  EXPECT_FALSE(Armed<Sauce_Drag>(3));
  EXPECT_FALSE(Armed<Butter_Drag>(4));
  EXPECT_FALSE(Armed<Machine_Drag>(5));
  // An item that is not armed does not react to a press.
  PressAt({-4, 1});
  // The pointer goes from the milk's own place to the middle of the zone, a path that would carry
  // the milk along if it were armed.
  Frames(3);
  MoveTo({0, 0});
  Frames(3);
  Release();
  Frame();
  ExpectNear(Slot(3)->WorldPosition(), {-4, 1, 0});
}

TEST_F(Scene2Test, EachPourSendsItsItemHomeAndArmsTheNextOnArrival) {
  Load();
  Frame();
  struct Case {
    const char* step;
    int slot;
    std::function<bool()> nextArmed;
  };
  const Case cases[] = {
      {"Tool1", 2, [this] { return Armed<Sauce_Drag>(3); }},
      {"Tool2", 3, [this] { return Armed<Butter_Drag>(4); }},
      {"Tool3", 4, [this] { return Armed<Machine_Drag>(5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // Where the item snapped and how the pour left it.
    mg::SceneObject* item = Slot(c.slot);
    // Place, scale and turn all differ from the values at creation, so the checks below show which
    // of them the trip home resets.
    item->SetWorldPosition({0.5f, 0.5f, 0.25f});
    item->SetLocalScale({0.8f, 0.8f, 1});
    item->SetLocalAngles({0, 0, 10});
    const double t = engine.GameTime();
    // The step message is sent directly, without a drag, so the case covers just what the
    // controller does after a pour.
    engine.SendByName(controller->Object(), c.step);
    EXPECT_EQ(BurstsSince("step_burst", t), 1);
    ExpectNear(LiveClone("step_burst")->WorldPosition(), {0.5f, 0.5f, 0.25f});
    EXPECT_EQ(LiveClone("step_burst")->FindComponent<mg::Drawable>()->DrawOrder(), 7);
    // The way home takes 1.5 s. Just before its end the next item must still be off, which ties
    // the arming to the arrival and not to the message.
    Until(t + 1.45);
    EXPECT_FALSE(c.nextArmed());
    Until(t + 1.5 + kTol);
    EXPECT_TRUE(c.nextArmed());
    ExpectNear(item->WorldPosition(), Home(c.slot));
    // Only the position goes back; the scale of 0.8 and the turn of 10 degrees stay as the pour
    // left them.
    ExpectNear(item->LocalScale(), {0.8f, 0.8f, 1});
    EXPECT_NEAR(item->LocalAngles().z, 10, 1e-3);
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(Scene2Test, TheMixerRunsThroughTheFadeUntilTool44ThenGoesHomeAndNextComesIn) {
  Load();
  Frame();
  // This message arms the mixer at once, so the test need not play the flour, milk and butter
  // turns first.
  engine.SendByName(controller->Object(), "T4_Coming");
  Frame();
  PressAt({6, 1});
  Frame();
  MoveTo({3, 0.6f});
  Frame();
  MoveTo({0.2f, 0.1f});
  Frame();
  // Taken before the release, this is the zero point for the times below: fade from 1 s, end of
  // mixing at 4 s.
  const double drop = engine.GameTime();
  // The drop: the batter starts fading in after 1 s.
  Release();
  Until(drop + 0.9);
  EXPECT_NEAR(batter->Tint().a, 0, 1e-4);
  // The bounds are wide so as not to fix the fade's curve. An even fade from 1 s to 4 s would
  // stand at 0.2 / 3, about 0.07, here, just over the lower bound.
  Until(drop + 1.2);
  EXPECT_GT(batter->Tint().a, 0.05f);
  EXPECT_LT(batter->Tint().a, 0.95f);
  EXPECT_TRUE(hum->IsPlaying());
  EXPECT_TRUE(beaters->IsPlaying());
  ExpectNear(Slot(0)->WorldPosition(), {10, -4, 0});
  // Two frames short of the end, sound and beaters must still run, so stopping early fails as
  // surely as stopping late.
  Until(drop + 4 - 2 * kFrame);
  EXPECT_TRUE(hum->IsPlaying());
  EXPECT_TRUE(beaters->IsPlaying());
  Until(drop + 4 + kTol);
  EXPECT_NEAR(batter->Tint().a, 1, 1e-4);
  EXPECT_FALSE(hum->IsPlaying());
  EXPECT_FALSE(beaters->IsPlaying());
  for (auto* layer : layers)
    EXPECT_FLOAT_EQ(layer->FindComponent<mg::SpriteImage>()->GetColor().a, 0);
  // If the message never came, at(0) throws and the test fails here instead of going on with a
  // made-up time.
  const double end = Times("message", "Scene2", "Tool44").at(0);
  EXPECT_NEAR(end - drop, 4, kTol);
  // The mixer leaves and the Next button starts in the same frame; the end sound plays.
  EXPECT_EQ(BurstsSince("step_burst", end), 1);
  EXPECT_EQ(Times("sound", "Scene2", "play test/end").size(), 1u);
  EXPECT_TRUE(mg::HasTweens(Slot(5)));
  EXPECT_TRUE(mg::HasTweens(Slot(0)));
  // Next needs 1 s and the mixer 1.5 s from the same start, so the button is checked first and the
  // mixer half a second later.
  Until(end + 1 + kTol);
  ExpectNear(Slot(0)->WorldPosition(), Home(0));
  EXPECT_NEAR(Slot(0)->WorldPosition().z, 0.5f, 1e-5);
  ASSERT_EQ(Times("message", "Scene2", "Complete_Scene1").size(), 1u);
  mg::SceneObject* landing = LiveClone("landing_burst");
  ASSERT_NE(landing, nullptr);
  ExpectNear(landing->WorldPosition(), Home(0));
  // The landing burst is drawn at 100 instead of its template's 4, while the step burst keeps its
  // 7.
  EXPECT_EQ(landing->FindComponent<mg::Drawable>()->DrawOrder(), 100);
  Until(end + 1.5 + kTol);
  ExpectNear(Slot(5)->WorldPosition(), Home(5));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(Scene2Test, WithoutItsOwnSoundTheEndOfTheSceneIsSilentAndGoesOn) {
  withEndSound = false;
  Load();
  Frame();
  engine.SendByName(controller->Object(), "Complete_Scene");
  Until(engine.GameTime() + 1 + kTol);
  ExpectNear(Slot(0)->WorldPosition(), Home(0));
  // The mixer was never started, so the end sound is the one that could have shown up here.
  EXPECT_TRUE(Events("sound").empty());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(Scene2Test, WithoutTool4TheMixingStopsWithAnErrorLineAndTheSceneWaits) {
  withTool4 = false;
  Load();
  Frame();
  engine.SendByName(controller->Object(), "Tool4");
  // Six seconds outlast the 4 s of mixing plus the 1 s flight of a normal run, so a Next button
  // that was coming would have landed by now.
  Until(engine.GameTime() + 6);
  EXPECT_TRUE(Logged("tool4", true)) << AllErrors();
  ExpectNear(Slot(0)->WorldPosition(), {10, -4, 0});
  EXPECT_TRUE(Times("message", "Scene2", "Complete_Scene1").empty());
}

TEST_F(Scene2Test, BackLeavesForThePreviousPositionTwoSecondsLaterInAnyState) {
  struct Case {
    const char* state;
    std::function<void()> reach;
  };
  const Case cases[] = {
      {"first frame", [] {}},
      {"flour held",
       [this] {
         PressAt({-6, 1});
         Frame();
         MoveTo({-5, 2});
       }},
      {"mixing", [this] { engine.SendByName(controller->Object(), "Tool4"); }},
      {"finished", [this] { engine.SendByName(controller->Object(), "Tool44"); }},
  };
  // Each state gets a freshly loaded scene, because the case before it ended in the neighbouring
  // one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Load();
    Frame();
    c.reach();
    Frames(3);
    const double t = engine.GameTime();
    engine.SendByName(controller->Object(), "Button_Back");
    mg::SceneObject* burst = LiveClone("press_burst");
    ASSERT_NE(burst, nullptr);
    ExpectNear(burst->WorldPosition(), Slot(1)->WorldPosition());
    EXPECT_EQ(burst->FindComponent<mg::Drawable>()->DrawOrder(), 100);
    // Checking just before and just after 2 s pins the moment of leaving, counted from the
    // message.
    Until(t + 2 - kTol);
    EXPECT_EQ(engine.CurrentSceneIndex(), kPosition);
    Until(t + 2 + kTol);
    EXPECT_EQ(engine.CurrentSceneIndex(), kPosition - 1);
    // The held-flour case leaves with the pointer still down; letting go here keeps that press out
    // of the next case.
    Release();
    Frame();
  }
}

TEST_F(Scene2Test, NextLeavesForTheNextPositionAndASecondPressChangesNothing) {
  Load();
  Frame();
  const double t = engine.GameTime();
  engine.SendByName(controller->Object(), "Button_Next");
  Frames(20);
  // The second press still gives its burst, hence two in all, but it neither delays the change due
  // 2 s after the first press nor adds another.
  engine.SendByName(controller->Object(), "Button_Next");
  EXPECT_EQ(BurstsSince("press_burst", t), 2);
  Until(t + 2 + kTol);
  EXPECT_EQ(engine.CurrentSceneIndex(), kPosition + 1);
  // This runs past the second press's own 2 s mark, where a second scene change would show.
  Until(t + 4);
  EXPECT_EQ(engine.CurrentSceneIndex(), kPosition + 1);
  size_t loads = 0;
  // The prefix "2 " picks out loads of position 2, the scene after this one; the space keeps a
  // longer number such as 20 from matching.
  for (auto& ev : Events("scene")) loads += ev.detail.rfind("2 ", 0) == 0;
  EXPECT_EQ(loads, 1u);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// The way out belongs to the upper layer: a lower-layer controller answers neither message.
TEST_F(Scene2Test, OnlyTheUpperLayerAnswersNextAndBack) {
  mg::SceneObject* lower = nullptr;
  Build([&](mg::Engine& e) {
    Camera(e);
    lower = e.CreateObject("lower");
    // The component stays disabled so that no first frame runs on an object that has no slots,
    // edges or templates.
    mg::SetComponentEnabled(e.AttachComponent<LowerLayerController>(lower), false);
  });
  for (const char* message : {"Button_Next", "Button_Back"}) {
    SCOPED_TRACE(message);
    const size_t before = ErrorLines();
    EXPECT_FALSE(engine.SendByName(lower, message));
    // An unanswered message must return false and leave exactly one error line, which names the
    // message in single quotes.
    EXPECT_EQ(ErrorLines(), before + 1);
    EXPECT_TRUE(ErrorLogged(std::string("'") + message + "'")) << AllErrors();
  }
  Load();
  Frame();
  // The same two messages succeed on the full controller, so the refusals above come from the
  // layer and not from the way of sending.
  EXPECT_TRUE(engine.SendByName(controller->Object(), "Button_Next"));
  EXPECT_TRUE(engine.SendByName(controller->Object(), "Button_Back"));
}

}  // namespace
