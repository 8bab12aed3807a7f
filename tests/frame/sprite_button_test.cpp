/*
 * Drives SpriteButton with simulated pointer and touch input and checks what one press produces:
 * messages to a receiver, sounds, events, sprite frames and scale. The fixture builds one button
 * aimed at a recorder, and the tests then alternate input calls with stepped frames, since the
 * button grows, waits and shrinks over several frames. A table of cases covers the ordinary press
 * paths; single tests cover timing, switching off in mid-press, several fingers, first-frame
 * set-up and the companion components. A first frame has to run before the input, because the
 * button finds its camera and makes its shape there.
 */
#include <gtest/gtest.h>

#include "frame/sprite_button.h"
#include "frame_fixture.h"
#include "platform/shapes.h"

using namespace frame;

using frametest::FrameRecorder;
using frametest::FrameTest;

namespace {

// The sprite is 2 x 2, so the button reaches from -1 to 1, or to 1.1 when grown. x = 0 is inside
// it and x = 5 is well outside in both states.
constexpr mg::Vec3 kOn{0, 0, 0};
constexpr mg::Vec3 kOff{5, 0, 0};

// A button at the origin (a 2 x 2 toolkit sprite with up, down and pressed frames and three
// sounds) aimed at a recorder object.
class ButtonTest : public FrameTest {
 public:
  mg::SceneObject* button = nullptr;
  SpriteButton* sb = nullptr;
  mg::AtlasSprite* sprite = nullptr;
  mg::SceneObject* receiver = nullptr;
  FrameRecorder* rec = nullptr;
  std::string events;        // D, U, P, A (consecutive A collapsed)
  std::vector<int> spriteIds;  // the sprite id after each frame, when it changed

  void SetUp() override {
    // The assets are registered before the scene loads because MakeButton looks them up by name
    // while the scene is being built.
    auto& assets = engine.Assets();
    auto* set = assets.Add<mg::SpriteSet>("btn/set");
    for (const char* n : {"up", "down", "pressed"}) {
      auto* s = assets.Add<mg::Sprite>(std::string("btn/") + n);
      s->size = {2, 2};
      // The order of adding gives the sprite ids the tests compare: up is 0, down is 1 and pressed
      // is 2.
      set->sprites.push_back(s);
      set->names.push_back(n);
    }
    for (const char* n : {"snd/down", "snd/up", "snd/pressed"}) assets.Add<mg::SoundClip>(n);
    Load([this](mg::Engine& e) {
      // The receiver comes first: MakeButton stores the current value of this pointer as the
      // button's target, which would still be null if the button were made earlier.
      receiver = e.CreateObject("Receiver");
      rec = e.AttachComponent<FrameRecorder>(receiver);
      button = MakeButton(e, "Button", kOn, "OnDown", "OnRelease");
      sb = button->FindComponent<SpriteButton>();
      sprite = button->FindComponent<mg::AtlasSprite>();
    });
    Watch(sb, events);
  }

  // Leaves out the shape, the camera and the sound player on purpose, since the button supplies
  // those itself on its first frame. It can also be called after the load to add a second button,
  // provided a frame is run before that button is pressed.
  mg::SceneObject* MakeButton(mg::Engine& e, const char* name, mg::Vec3 at, const char* down,
                              const char* up) {
    auto& assets = e.Assets();
    auto* o = e.CreateObject(name);
    o->SetLocalPosition(at);
    auto* as = e.AttachComponent<mg::AtlasSprite>(o);
    as->spriteSet = assets.Find<mg::SpriteSet>("btn/set");
    auto* b = e.AttachComponent<SpriteButton>(o);
    b->buttonDownSprite = "down";
    b->buttonUpSprite = "up";
    b->buttonPressedSprite = "pressed";
    b->buttonDownSound = assets.Find<mg::SoundClip>("snd/down");
    b->buttonUpSound = assets.Find<mg::SoundClip>("snd/up");
    b->buttonPressedSound = assets.Find<mg::SoundClip>("snd/pressed");
    b->targetObject = receiver;
    b->ActionDown = down;
    b->ActionUp = up;
    return o;
  }

  // Each subscriber holds a copy of the lambda but shares the one string by reference, so the
  // string has to outlive the subscriptions.
  static void Watch(SpriteButton* b, std::string& out) {
    auto add = [&out](char c) {
      // Auto-fire may repeat while the button is held, so its count would depend on the number of
      // frames. Collapsing the run keeps the expected text stable: D, A, A, A, U becomes "DAU".
      if (c == 'A' && !out.empty() && out.back() == 'A') return;
      out += c;
    };
    b->ButtonDownEvent.Subscribe([add](SpriteButton*) { add('D'); });
    b->ButtonUpEvent.Subscribe([add](SpriteButton*) { add('U'); });
    b->ButtonPressedEvent.Subscribe([add](SpriteButton*) { add('P'); });
    b->ButtonAutoFireEvent.Subscribe([add](SpriteButton*) { add('A'); });
  }

  void Run(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Step(frametest::kFrame);
      // Sampled once per frame, so a sprite that changes twice within one frame leaves a single
      // entry, and an unchanged sprite adds none.
      if (sprite && (spriteIds.empty() || spriteIds.back() != sprite->spriteId))
        spriteIds.push_back(sprite->spriteId);
    }
  }
  void Press(mg::Vec3 w) { engine.GetInput().PointerDown(ScreenOf(w)); }
  void MoveTo(mg::Vec3 w) { engine.GetInput().PointerMove(ScreenOf(w)); }
  void Lift() { engine.GetInput().PointerUp(); }
  void Finger(int id, mg::Vec3 w) { engine.GetInput().TouchDown(id, ScreenOf(w)); }
  void FingerUp(int id) { engine.GetInput().TouchUp(id); }
  // Eight frames outlast the grow, so the down feedback has been given before the lift. Forty more
  // let the pressed frame pass and the scale return to 1.
  void Tap(mg::Vec3 w) {
    Press(w);
    Run(8);
    Lift();
    Run(40);
  }
};

// One row of the press table: drive performs the input, and the remaining fields are what the
// whole run must have produced, in order. An empty list means that nothing of that kind may
// happen.
struct PressCase {
  const char* name;
  std::function<void(ButtonTest&)> drive;
  std::vector<std::string> calls;
  std::vector<std::string> sounds;
  std::string events;
  std::vector<int> sprites;  // ids seen after the first frame: 0 up, 1 down, 2 pressed
};

// Found by GoogleTest through overload lookup; it prints the case name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class ButtonPressTest : public ButtonTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressTest, FeedbackMessagesAndEvents) {
  const PressCase& c = GetParam();
  Run(1);  // first frame: set-up
  // Starts the record from the sprite now shown, so that Run adds changes only. The starting entry
  // is erased after the drive, and a case without a press ends with an empty list.
  spriteIds = {sprite->spriteId};
  c.drive(*this);
  spriteIds.erase(spriteIds.begin());
  EXPECT_EQ(rec->Texts(), c.calls);
  EXPECT_EQ(Sounds(), c.sounds);
  EXPECT_EQ(events, c.events);
  EXPECT_EQ(spriteIds, c.sprites);
  EXPECT_FALSE(sb->IsPressing());
  frametest::ExpectNear(button->LocalScale(), {1, 1, 1});
}

// A lift over the button plays the pressed sound and not the up sound; the up sound belongs to
// sliding off.
const std::vector<std::string> kTapSounds{"once snd/down", "once snd/pressed"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonPressTest,
    ::testing::Values(
        PressCase{"HeldAndLiftedOver", [](ButtonTest& t) { t.Tap(kOn); },
                  {"OnDown()", "OnRelease()"}, kTapSounds, "DAUP", {1, 2, 0}},
        PressCase{"QuickTapInsideTheGrow",
                  [](ButtonTest& t) {
                    // The lift comes one frame after the press, before the grow is over. The down
                    // feedback is still given and the press completes, but there is no held time
                    // for auto-fire, hence "DUP" without an A.
                    t.Press(kOn);
                    t.Run(1);
                    t.Lift();
                    t.Run(40);
                  },
                  {"OnDown()", "OnRelease()"}, kTapSounds, "DUP", {1, 2, 0}},
        PressCase{"SlideOffAndBack",
                  [](ButtonTest& t) {
                    // Sliding off and back repeats the feedback but not the message: D, its sound
                    // and sprite 1 come twice, while OnDown is sent once. The release message
                    // waits for the lift over the button.
                    t.Press(kOn);
                    t.Run(8);
                    t.MoveTo(kOff);
                    t.Run(8);
                    t.MoveTo(kOn);
                    t.Run(8);
                    t.Lift();
                    t.Run(40);
                  },
                  {"OnDown()", "OnRelease()"},
                  {"once snd/down", "once snd/up", "once snd/down", "once snd/pressed"},
                  "DAUDAUP", {1, 0, 1, 2, 0}},
        PressCase{"LiftedOutside",
                  [](ButtonTest& t) {
                    // Once the pointer has slid off, U, the up sound and sprite 0 have already
                    // been given. The lift then adds nothing: no OnRelease, no P and no pressed
                    // frame.
                    t.Press(kOn);
                    t.Run(8);
                    t.MoveTo(kOff);
                    t.Run(8);
                    t.Lift();
                    t.Run(40);
                  },
                  {"OnDown()"}, {"once snd/down", "once snd/up"}, "DAU", {1, 0}},
        PressCase{"PressBesideTheButton", [](ButtonTest& t) { t.Tap(kOff); }, {}, {}, "", {}},
        PressCase{"OccludedBy3DShape",
                  [](ButtonTest& t) {
                    auto* blocker = t.engine.CreateObject("Blocker");
                    blocker->SetLocalPosition({0, 0, -1});
                    // The box spans z from -1.1 to -0.9 and is wider than the button, so it covers
                    // the button completely from the camera's side.
                    t.engine.AttachComponent<mg::BoxShape>(blocker)->size = {4, 4, 0.2f};
                    t.Tap(kOn);
                  },
                  {}, {}, "", {}},
        PressCase{"NotOccludedBy2DShape",
                  [](ButtonTest& t) {
                    // Same place and width as the blocker in the case before, but a 2D shape does
                    // not take part in the occlusion test.
                    auto* flat = t.engine.CreateObject("Flat");
                    flat->SetLocalPosition({0, 0, -1});
                    t.engine.AttachComponent<mg::BoxShape2D>(flat)->size = {4, 4};
                    t.Tap(kOn);
                  },
                  {"OnDown()", "OnRelease()"}, kTapSounds, "DAUP", {1, 2, 0}},
        PressCase{"SecondFingerOnAPressedButton",
                  [](ButtonTest& t) {
                    // The press belongs to finger 0. Finger 1 landing on the same button starts no
                    // second press, and lifting it does not end the first one.
                    t.Finger(0, kOn);
                    t.Run(8);
                    t.Finger(1, kOn);
                    t.Run(4);
                    t.FingerUp(1);
                    t.Run(4);
                    t.FingerUp(0);
                    t.Run(40);
                  },
                  {"OnDown()", "OnRelease()"}, kTapSounds, "DAUP", {1, 2, 0}},
        PressCase{"TouchSlidesOffAndLifts",
                  [](ButtonTest& t) {
                    // An id other than 0 checks that the press follows the touch that started it
                    // and does not assume the first finger.
                    t.Finger(3, kOn);
                    t.Run(8);
                    t.engine.GetInput().TouchMove(3, t.ScreenOf(kOff));
                    t.Run(8);
                    t.FingerUp(3);
                    t.Run(40);
                  },
                  {"OnDown()"}, {"once snd/down", "once snd/up"}, "DAU", {1, 0}},
        PressCase{"ItemNumberZeroSendsNoArgument",
                  [](ButtonTest& t) {
                    t.sb->itemNumber = 0;
                    t.Tap(kOn);
                  },
                  {"OnDown()", "OnRelease()"}, kTapSounds, "DAUP", {1, 2, 0}},
        PressCase{"ItemNumberThreeIsTheArgument",
                  [](ButtonTest& t) {
                    // The number goes with the release message only; OnDown is still sent without
                    // an argument.
                    t.sb->itemNumber = 3;
                    t.Tap(kOn);
                  },
                  {"OnDown()", "OnRelease(3)"}, kTapSounds, "DAUP", {1, 2, 0}},
        PressCase{"NoTargetStillGivesFeedback",
                  [](ButtonTest& t) {
                    t.sb->targetObject = nullptr;
                    t.Tap(kOn);
                  },
                  {}, kTapSounds, "DAUP", {1, 2, 0}},
        PressCase{"SwitchedOffInItsOwnHandler",
                  [](ButtonTest& t) {
                    // The handler switches the component off while its own press is running. That
                    // press still finishes with its release and sprite 0, and the second tap adds
                    // nothing to the lists.
                    t.rec->hooks["OnDown"] = [&t] { mg::SetComponentEnabled(t.sb, false); };
                    t.Tap(kOn);
                    t.Tap(kOn);  // no further press while off
                  },
                  {"OnDown()", "OnRelease()"}, kTapSounds, "DAUP", {1, 2, 0}}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, FeedbackWaitsForTheGrowAndTargetScaleOneSkipsIt) {
  Run(1);
  Press(kOn);
  Run(1);
  const double pressedAt = engine.GameTime();
  EXPECT_TRUE(rec->calls.empty());  // still growing
  // The margin keeps a scale that has practically reached 1.1 from counting as still growing.
  EXPECT_LT(button->LocalScale().x, 1.1f - 1e-3f);
  Run(3);
  ASSERT_EQ(rec->Texts(), std::vector<std::string>{"OnDown()"});
  frametest::ExpectNear(button->LocalScale(), {1.1f, 1.1f, 1.1f});
  // The grow takes 0.05 seconds, measured from the frame that saw the press; the small tolerance
  // absorbs rounding in the summed frame times.
  EXPECT_GE(rec->calls[0].t - pressedAt, 0.05 - 1e-6);
  Lift();
  Run(40);

  // With nothing to grow to, the scaling step and its wait drop out, so both messages arrive in
  // the very frame of their input.
  sb->targetScale = 1;
  rec->calls.clear();
  Press(kOn);
  Run(1);
  EXPECT_EQ(rec->Texts(), std::vector<std::string>{"OnDown()"});  // in the frame of the press
  frametest::ExpectNear(button->LocalScale(), {1, 1, 1});
  Lift();
  Run(1);
  EXPECT_EQ(rec->Texts(), (std::vector<std::string>{"OnDown()", "OnRelease()"}));
  frametest::ExpectNear(button->LocalScale(), {1, 1, 1});
}

TEST_F(ButtonTest, ReceiverThatHidesTheButtonEndsThePressAtOnce) {
  // Hides the button from inside its own release message, while the press is still under way.
  rec->hooks["OnRelease"] = [this] { mg::SetObjectActive(button, false); };
  Run(1);
  Press(kOn);
  Run(8);
  Lift();
  // Run until the release message arrives, then look at the button in that same frame.
  for (int i = 0; i < 20 && rec->Count("OnRelease()") == 0; ++i) Run(1);
  ASSERT_EQ(rec->Count("OnRelease()"), 1u);
  EXPECT_EQ(sprite->spriteId, 0);  // up frame at once, no pressed wait
  EXPECT_FALSE(sb->IsPressing());
  // A second OnDown after showing the button again proves that the cut-off press left no lock
  // behind.
  mg::SetObjectActive(button, true);
  Tap(kOn);
  EXPECT_EQ(rec->Count("OnDown()"), 2u);
}

TEST_F(ButtonTest, ObjectSwitchedOffMidPressDoesNotLockTheButton) {
  Run(1);
  Press(kOn);
  Run(8);
  EXPECT_TRUE(sb->IsPressing());
  mg::SetObjectActive(button, false);
  // The lift happens while the object is inactive, so the button cannot count on seeing it and has
  // to drop the press by itself.
  Lift();
  Run(2);
  mg::SetObjectActive(button, true);
  Run(1);
  EXPECT_FALSE(sb->IsPressing());
  Tap(kOn);
  // The interrupted press contributes its OnDown but no OnRelease; the last two entries come from
  // the tap.
  EXPECT_EQ(rec->Texts(), (std::vector<std::string>{"OnDown()", "OnDown()", "OnRelease()"}));
}

TEST_F(ButtonTest, ReenabledInItsOwnHandlerStillRunsOnePressAtATime) {
  rec->hooks["OnDown"] = [this] {
    // Switching off and on again could make the button look free although its first press is still
    // running, which is the state the second finger then tries.
    mg::SetComponentEnabled(sb, false);
    mg::SetComponentEnabled(sb, true);
  };
  Run(1);
  Finger(0, kOn);
  Run(8);
  ASSERT_EQ(rec->Count("OnDown()"), 1u);
  Finger(1, kOn);  // lands while the first press still runs
  Run(8);
  FingerUp(1);
  // Finger 0 is still down during these frames, so the lift of finger 1 must not bring a release.
  // The one OnRelease comes after finger 0 goes up.
  Run(40);
  FingerUp(0);
  Run(40);
  EXPECT_EQ(rec->Texts(), (std::vector<std::string>{"OnDown()", "OnRelease()"}));
  frametest::ExpectNear(button->LocalScale(), {1, 1, 1});
}

TEST_F(ButtonTest, TwoButtonsPressedByTwoFingersRunTheirOwnPresses) {
  // At x = 4 this button covers 3 to 5 and the first covers -1 to 1, so a finger can hit just one
  // of them.
  mg::SceneObject* other = MakeButton(engine, "Other", {4, 0, 0}, "BDown", "BRelease");
  Run(1);
  Finger(0, kOn);
  Finger(1, {4, 0, 0});
  Run(8);
  EXPECT_TRUE(sb->IsPressing());
  EXPECT_TRUE(other->FindComponent<SpriteButton>()->IsPressing());
  // Lifted in the reverse order of landing, so BRelease has to come before OnRelease and the first
  // button must still be pressing.
  FingerUp(1);
  Run(40);
  EXPECT_TRUE(sb->IsPressing());
  FingerUp(0);
  Run(40);
  EXPECT_EQ(rec->Texts(),
            (std::vector<std::string>{"OnDown()", "BDown()", "BRelease()", "OnRelease()"}));
}

TEST_F(ButtonTest, MissingActionMethodLogsAndThePressGoesOn) {
  // The receiver has no such method. The failed send is logged, and the press carries on to its
  // release message.
  sb->ActionDown = "NoSuchMethod";
  Run(1);
  Tap(kOn);
  EXPECT_TRUE(ErrorLogged("NoSuchMethod"));
  EXPECT_EQ(rec->Texts(), std::vector<std::string>{"OnRelease()"});
  EXPECT_FALSE(sb->IsPressing());
}

TEST_F(ButtonTest, FirstFrameSetUpFindsCameraShapeAndSoundPlayer) {
  Run(1);
  EXPECT_EQ(sb->viewCamera.Get(), MainCam());
  auto* box = button->FindComponent<mg::BoxShape>();
  ASSERT_NE(box, nullptr);
  // Width and height come from the 2 x 2 sprite; the depth of 0.2 is the button's own addition.
  frametest::ExpectNear(box->size, {2, 2, 0.2f});
  auto* player = button->FindComponent<mg::SoundPlayer>();
  ASSERT_NE(player, nullptr);
  // Otherwise the new player could sound when it starts, without a press.
  EXPECT_FALSE(player->PlayOnStart);
}

TEST_F(ButtonTest, CameraIsSearchedUpTheTreeThenOnTheToolkitCamera) {
  auto* holder = engine.CreateObject("Holder");
  // A camera on a parent wins over the scene's main camera.
  auto* ownCam = engine.AttachComponent<mg::SceneCamera>(holder);
  auto* child = engine.CreateObject("Child", holder);
  auto* inTree = engine.AttachComponent<SpriteButton>(child);

  auto* tk = engine.CreateObject("Toolkit");
  // Marks the object whose SceneCamera is used when none is found up the tree, as for Loose, which
  // has no parent.
  engine.AttachComponent<mg::ToolkitCamera>(tk);
  auto* tkCam = engine.AttachComponent<mg::SceneCamera>(tk);
  auto* loose = engine.AttachComponent<SpriteButton>(engine.CreateObject("Loose"));
  Run(1);
  EXPECT_EQ(inTree->viewCamera.Get(), ownCam);
  EXPECT_EQ(loose->viewCamera.Get(), tkCam);
}

// The sound player is made on demand, but the shape is needed for hit testing and appears even on
// a button with no sprite, sounds or target.
TEST_F(ButtonTest, ButtonWithoutSoundsGetsNoSoundPlayer) {
  auto* quiet = engine.CreateObject("Quiet");
  engine.AttachComponent<SpriteButton>(quiet);
  Run(1);
  EXPECT_EQ(quiet->FindComponent<mg::SoundPlayer>(), nullptr);
  EXPECT_NE(quiet->FindComponent<mg::BoxShape>(), nullptr);
}

TEST_F(ButtonTest, PulsingButtonFlattenedToZeroDepthStillTakesPresses) {
  mg::AttachComponent<PlayButtonTween>(button);
  Run(2);
  // Step to the end of a pulse leg, where the z scale reaches 0.
  for (int i = 0; i < 60 && button->LocalScale().z > 1e-4f; ++i) Run(1);
  ASSERT_LE(button->LocalScale().z, 1e-4f);
  sb->targetScale = 1;  // keep the pulse's scale untouched by the press
  Press(kOn);
  Run(1);
  EXPECT_EQ(rec->Texts(), std::vector<std::string>{"OnDown()"});
  Lift();
  Run(40);
  EXPECT_EQ(rec->Count("OnRelease()"), 1u);
}

TEST_F(ButtonTest, EventSubscribersCanLeave) {
  int n = 0;
  auto token = sb->ButtonPressedEvent.Subscribe([&n](SpriteButton*) { ++n; });
  Run(1);
  Tap(kOn);
  // The second tap still raises the event, but the count stays at 1 because the token has removed
  // this subscriber.
  sb->ButtonPressedEvent.Unsubscribe(token);
  Tap(kOn);
  EXPECT_EQ(n, 1);
}

// ---- companions ----

TEST_F(ButtonTest, EnableSpriteButtonSwitchesTheButtonOnAndStartsOnePulse) {
  mg::SetComponentEnabled(sb, false);
  mg::AttachComponent<Enable_SpriteButton>(button);
  // Attached twice on purpose: both copies run, yet a single PlayButtonTween may result, or two
  // pulses would work on the same scale.
  mg::AttachComponent<Enable_SpriteButton>(button);
  Run(2);
  EXPECT_TRUE(sb->Enabled());
  EXPECT_EQ(button->FindComponentsInTree<PlayButtonTween>().size(), 1u);
  EXPECT_TRUE(mg::HasTweens(button));
  EXPECT_NE(button->FindComponent<Enable_SpriteButton>(), nullptr);  // it stays

  // A stopped pulse does not restart when another one is attached.
  mg::StopTweens(button);
  mg::AttachComponent<Enable_SpriteButton>(button);
  Run(2);
  EXPECT_FALSE(mg::HasTweens(button));
}

TEST_F(ButtonTest, EnableButtonSwitchesOnAndRemovesItself) {
  mg::SetComponentEnabled(sb, false);
  mg::AttachComponent<Enable_Button>(button);
  Run(1);
  EXPECT_FALSE(Has<Enable_Button>(button));
  EXPECT_TRUE(sb->Enabled());
  // Without a button it still goes.
  auto* bare = engine.CreateObject("Bare");
  mg::AttachComponent<Enable_Button>(bare);
  Run(2);
  EXPECT_FALSE(Has<Enable_Button>(bare));
}

TEST_F(ButtonTest, PlayButtonTweenPulsesToPlusSixHundredthsAndZeroDepth) {
  // Unequal x and y show that both gain the same 0.06, to 2.06 and 3.06, while z falls from 1 to
  // 0.
  button->SetLocalScale({2, 3, 1});
  mg::AttachComponent<PlayButtonTween>(button);
  Run(1);
  // Half a second is one leg of the pulse; the next half leads back to the starting scale.
  Seconds(0.5);
  frametest::ExpectNear(button->LocalScale(), {2.06f, 3.06f, 0}, 0.04f);
  // The tolerance of 0.04 above would accept an x of 2.02, so this tighter bound makes sure that
  // the pulse nearly reached its peak.
  EXPECT_GT(button->LocalScale().x, 2.05f);
  Seconds(0.5);
  frametest::ExpectNear(button->LocalScale(), {2, 3, 1}, 0.04f);
  // For the same reason the return is checked to within 0.01 of the starting x.
  EXPECT_LT(button->LocalScale().x, 2.01f);
}

}  // namespace
