// The result reveal: the faders it switches on, its clip, the delayed message with its burst and
// stop, and the faders themselves.
#include <string>
#include <vector>

#include "step_fixture.h"

namespace steptest {
namespace {

// A bowl with the reveal, a mixture drawn tinted red that fades out and a finished colour that
// appears at once; a receiver "controller".
class RevealTest : public StepTest {
 public:
  mg::SceneObject* bowl = nullptr;
  mg::SceneObject* mixture = nullptr;
  mg::SceneObject* finished = nullptr;
  mg::SceneObject* controller = nullptr;
  Result_img* reveal = nullptr;
  Color0_Color1* fadeOut = nullptr;
  Color0_Color1* showNow = nullptr;

  void SetUp() override {
    StepTest::SetUp();
    Receiver::Answer({"Function3"});
  }
  // Everything the reveal needs is set before the extra callback, so a test changes just the field
  // it is about. The reveal stays off for the closing frame and starts with Start().
  void BuildWith(const std::function<void(mg::Engine&)>& extra = nullptr) {
    Build([&](mg::Engine& e) {
      Camera(e);
      controller = MakeReceiver(e, "controller");
      bowl = Drawn(e, "Bowl", {1, -1, 0}, square);
      mixture = Drawn(e, "mixture", {1, -1, 0}, square, false, bowl);
      mixture->FindComponent<mg::SpriteImage>()->SetColor({1, 0, 0, 1});
      fadeOut = Disabled<Color0_Color1>(e, mixture);
      // 0 selects the tween, here 2 s down to alpha 0. The other fader keeps its default and works
      // directly, so one scene covers both kinds.
      fadeOut->direct1_tween0 = 0;
      fadeOut->Tween_time = 2;
      fadeOut->alpha = 0;
      finished = Drawn(e, "finished", {1, -1, 0}, square, false, bowl);
      // Starts transparent and orange, so the check can tell a fader that only raises alpha from
      // one that replaces the whole colour.
      finished->FindComponent<mg::SpriteImage>()->SetColor({1, 0.5f, 0, 0});
      showNow = Disabled<Color0_Color1>(e, finished);
      showNow->alpha = 1;
      reveal = Disabled<Result_img>(e, bowl);
      reveal->color0 = {mixture};
      reveal->color1 = {finished};
      reveal->targetObject = controller;
      reveal->final_Function = "Function3";
      reveal->time_to_Call_function = 12;
      // At 20 s the clip outlasts the 12 s delay, so a stop at the delay's end really cuts it
      // short.
      reveal->tool_fix_sound = Clip("reveal/tada", 20);
      reveal->Particles = BurstTemplate("sparkle");
      if (extra) extra(e);
    });
    Frame();
  }
  void Start() {
    engine.SetComponentEnabled(reveal, true);
    Frame();
  }
};

TEST_F(RevealTest, FadesAndClipAtOnceThenMessageBurstAndStopAfterTheDelay) {
  BuildWith();
  Start();
  const double t0 = engine.GameTime() - kDt;
  EXPECT_TRUE(fadeOut->Enabled());
  EXPECT_TRUE(showNow->Enabled());
  EXPECT_EQ(Sounds("Bowl"), std::vector<std::string>{"once reveal/tada"});
  // The reveal switches the faders on during its own first frame, and they act one frame later.
  Frame();  // the faders' first frame
  EXPECT_EQ(finished->FindComponent<mg::SpriteImage>()->GetColor(), (mg::Color{1, 1, 1, 1}))
      << "a direct fader turns the colour white";
  Seconds(2.1);
  EXPECT_NEAR(mixture->Tint().a, 0, 1e-4) << "the tween fades the tint";
  // Tint and sprite colour are separate values: the tween brings the tint's alpha to 0 and leaves
  // the red sprite colour untouched.
  EXPECT_EQ(mixture->FindComponent<mg::SpriteImage>()->GetColor(), (mg::Color{1, 0, 0, 1}));
  // The faders remove themselves when done, so from here on they are looked up again instead of
  // being read through the stored pointers.
  EXPECT_EQ(mixture->FindComponent<Color0_Color1>(), nullptr) << "removed at the fade's end";
  EXPECT_EQ(finished->FindComponent<Color0_Color1>(), nullptr) << "removed at once";
  EXPECT_TRUE(Receiver::Heard().empty());
  // Message, burst and stop share one delayed step, so all three are expected at 12 s, give or
  // take a frame.
  Until(t0 + 12 + kDt);
  ASSERT_EQ(Receiver::Names(), std::vector<std::string>{"Function3"});
  EXPECT_NEAR(Receiver::Heard()[0].t, t0 + 12, kDt + 1e-6);
  ASSERT_EQ(Times("clone", "sparkle", "sparkle").size(), 1u);
  EXPECT_NEAR(Times("clone", "sparkle", "sparkle")[0], t0 + 12, kDt + 1e-6);
  ASSERT_EQ(Times("sound", "Bowl", "stop reveal/tada").size(), 1u);
  EXPECT_NEAR(Times("sound", "Bowl", "stop reveal/tada")[0], t0 + 12, kDt + 1e-6);
  EXPECT_FALSE(bowl->FindComponent<mg::SoundPlayer>()->IsPlaying());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(RevealTest, ActsOnceEvenWhenSwitchedOnAgain) {
  BuildWith();
  Start();
  Seconds(13);
  engine.SetComponentEnabled(reveal, false);
  engine.SetComponentEnabled(reveal, true);
  // Another 13 s is longer than the delay, so a second delayed step would have fired by now.
  Seconds(13);
  EXPECT_EQ(Receiver::Heard().size(), 1u);
  EXPECT_EQ(Sounds("Bowl").size(), 2u) << "one once, one stop";
}

TEST_F(RevealTest, AnEntryWithoutAFaderEndsTheRevealThere) {
  BuildWith([&](mg::Engine& e) {
    // The object without a fader comes first. The error there ends the whole start: the mixture
    // after it, the second list, the clip and the delayed message are all skipped.
    reveal->color0 = {Drawn(e, "plain", {0, 0, 0}, square), mixture};
  });
  Start();
  Seconds(13);
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_FALSE(fadeOut->Enabled()) << "the later objects are not reached";
  EXPECT_FALSE(showNow->Enabled());
  EXPECT_TRUE(Sounds("Bowl").empty());
  EXPECT_TRUE(Receiver::Heard().empty());
}

TEST_F(RevealTest, WithoutATargetThereIsNoDelayedStepAndTheClipPlaysToItsEnd) {
  // The target decides whether the delayed step is scheduled at all, so without it the burst and
  // the stop are missing along with the message.
  BuildWith([&](mg::Engine&) { reveal->targetObject = {}; });
  Start();
  Seconds(13);
  EXPECT_TRUE(Events("clone").empty());
  EXPECT_EQ(Sounds("Bowl"), std::vector<std::string>{"once reveal/tada"});
  EXPECT_TRUE(bowl->FindComponent<mg::SoundPlayer>()->IsPlaying());
  // This brings the total to 21 s, just past the clip's 20 s, so the player has fallen silent by
  // itself.
  Seconds(8);
  EXPECT_FALSE(bowl->FindComponent<mg::SoundPlayer>()->IsPlaying());
}

TEST_F(RevealTest, AMessageNobodyAnswersIsAnErrorLineAndTheBurstAndStopStillFollow) {
  BuildWith([&](mg::Engine&) { reveal->final_Function = "NoSuchStep"; });
  Start();
  // The failed message is logged at 12 s and does not keep the rest of the delayed step from
  // running.
  Seconds(12.1);
  EXPECT_TRUE(ErrorLogged("NoSuchStep"));
  EXPECT_EQ(Times("clone", "sparkle", "sparkle").size(), 1u);
  EXPECT_EQ(Times("sound", "Bowl", "stop reveal/tada").size(), 1u);
}

TEST_F(RevealTest, ADirectFaderOnAnObjectWithoutASpriteIsAnErrorLine) {
  BuildWith([&](mg::Engine& e) {
    auto* bare = e.CreateObject("bare");
    Disabled<Color0_Color1>(e, bare);
    // The bare object stands last in the second list. It has a fader, so the reveal itself
    // succeeds and the clip starts; the error comes from the fader one frame later.
    reveal->color1 = {finished, bare};
  });
  Start();
  Frame();
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_EQ(Sounds("Bowl"), std::vector<std::string>{"once reveal/tada"});
}

}  // namespace
}  // namespace steptest
