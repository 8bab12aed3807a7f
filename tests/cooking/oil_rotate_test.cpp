// The pour: the step table, the direct and tweened modes, when the stream runs, the delay of both
// tilts, the sprite change and the errors.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cooking_fixture.h"
#include "platform/tween.h"

namespace {

using cooktest::CookingTest;
using cooktest::ExpectNear;
using cooktest::Steps;
using namespace cooking;

using cooktest::kFrame;
using cooktest::kTol;

class OilRotateTest : public CookingTest {
 protected:
  mg::SceneObject* item = nullptr;
  Oil_Rotate* pour = nullptr;
  std::vector<mg::SceneObject*> layers;
  std::vector<mg::SceneObject*> children;
  mg::ParticleEmitter* stream = nullptr;
  double t0 = 0;  // the pour's first frame
  const mg::SoundClip* pourClip = nullptr;
  const mg::SoundClip* voiceClip = nullptr;
  mg::SceneObject* doneBurst = nullptr;

  void SetUp() override {
    CookingTest::SetUp();
    pourClip = engine.Assets().Add<mg::SoundClip>("test/pour");
    voiceClip = engine.Assets().Add<mg::SoundClip>("test/voice");
    doneBurst = BurstTemplate("done_burst", 9);
  }
  // Counts over the whole event log, across stagings, so a caller compares the result with a count
  // taken before its own pour.
  size_t DoneBursts() {
    size_t n = 0;
    for (auto& ev : Events("clone")) n += ev.detail == "done_burst";
    return n;
  }

  // An item with two children, a disabled pour, a stream, a pouring sound and a voice, and
  // `layerCount` layers at scale 0; controllers as asked. more() adjusts the pour.
  void Stage(int layerCount, const std::function<void(Oil_Rotate&)>& more = {},
             bool withControllers = true) {
    // A test may stage several times, and pointers to the previous scene's objects must not remain
    // in these lists.
    layers.clear();
    children.clear();
    Build([&](mg::Engine& e) {
      Camera(e);
      if (withControllers)
        for (const char* name : {"Scene2", "Scene4", "Scene5", "Scene6"}) StandIn(e, name);
      item = Drawn(e, "item", {1, 2, 0}, square);
      for (const char* name : {"heap", "label"})
        children.push_back(Drawn(e, name, {1, 2.5f, 0}, square, false, item));
      auto* streamObj = e.CreateObject("stream");
      stream = LoopingEmitter(e, streamObj);
      auto* pouring = LoopingSound(e, item);
      pouring->clip = pourClip;
      // The item carries two sound players, one for the pouring and one for the voice. Each is
      // handed to the pour by reference, so stopping the pouring sound leaves the voice alone.
      auto* voice = e.AttachComponent<mg::SoundPlayer>(item);
      voice->PlayOnStart = false;
      voice->clip = voiceClip;
      for (int i = 0; i < layerCount; ++i) {
        auto* layer = Drawn(e, "layer" + std::to_string(i + 1), {0, -1, 0}, square);
        layer->SetLocalScale({0, 0, 0});
        layers.push_back(layer);
      }
      pour = e.AttachComponent<Oil_Rotate>(item);
      mg::SetComponentEnabled(pour, false);
      for (auto* l : layers) pour->things_scale.push_back(l);
      pour->oil_particles = streamObj;
      pour->sound_tool = pouring;
      pour->voice_Sound = voice;
      pour->action_complete_particles = doneBurst;
      // The adjustment comes last, so it can override anything set above and can already use item,
      // layers and the pour's filled list.
      if (more) more(*pour);
    });
  }
  // The first frame runs with the pour off. The second is the pour's own first frame, and t0 is
  // read after it, so durations are measured from that frame's time.
  void Start() {
    Frame();
    mg::SetComponentEnabled(pour, true);
    Frame();
    t0 = engine.GameTime();
  }
  // Runs until the pour has reported (or timeout) and returns the game time it did, -1 if never.
  double RunToEnd(double timeout = 12) {
    // Needs Start() first, because Since() filters by t0 and would otherwise accept a report from
    // an earlier staging. The result is the time logged with the message, and -1 makes the
    // callers' checks for a positive time fail.
    const double end = engine.GameTime() + timeout;
    while (engine.GameTime() < end) {
      Frame();
      if (auto done = Since("message", "Oil_Function3"); !done.empty()) return done[0];
    }
    return -1;
  }
  // Times of the item's events of a kind and detail since the pour's first frame.
  std::vector<double> Since(const std::string& kind, const std::string& detail,
                            const std::string& object = "item") {
    std::vector<double> out;
    for (double t : Times(kind, object, detail))
      if (t >= t0 - 1e-9) out.push_back(t);
    return out;
  }
  double AngleZ() const { return item->WorldAngles().z; }
};

// The numbers fall into groups: 0 to 2 go to Scene2, 6 and 7 to Scene4, 9 to 12 to Scene6 and 16
// to 19 to Scene5. Number 8 is accepted without calling a step, while the gaps between the groups
// and the values outside them log the range message.
TEST_F(OilRotateTest, TheStepNumberChoosesTheControllerStep) {
  struct Case {
    int number;
    const char* step;  // empty: none
    bool outOfRange;
  };
  const Case cases[] = {
      {0, "Scene2.Tool1", false},
      {1, "Scene2.Tool2", false},
      {2, "Scene2.Tool3", false},
      {6, "Scene4.Tool1", false},
      {7, "Scene4.Tool2", false},
      {8, "", false},
      {9, "Scene6.Tool1", false},
      {10, "Scene6.Tool2", false},
      {11, "Scene6.Tool3", false},
      {12, "Scene6.Tool4", false},
      {16, "Scene5.Tool1", false},
      {17, "Scene5.Tool2", false},
      {18, "Scene5.Tool3", false},
      {19, "Scene5.Tool4", false},
      {3, "", true},
      {5, "", true},
      {13, "", true},
      {15, "", true},
      {20, "", true},
      {-1, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Steps().clear();
    // The log keeps growing from case to case, so each case looks at the difference.
    const size_t outOfRangeBefore = CountLog("Script Number is out Of Range............");
    Stage(1, [&](Oil_Rotate& p) {
      p.ScriptNumber = c.number;
      p.time_rotation = 0.25f;
    });
    Start();
    ASSERT_GT(RunToEnd(), 0);
    // Two more frames give a doubled step the chance to show up in the list.
    Frames(2);
    EXPECT_EQ(Steps(), std::string(c.step).empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.step});
    EXPECT_EQ(CountLog("Script Number is out Of Range............") - outOfRangeBefore,
              c.outOfRange ? 1u : 0u);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

// Mode 1 is the direct one, and 0, 2 and -1 all take the tweened path. Only the direct mode hides
// the item's children; the layers end at full scale in both.
TEST_F(OilRotateTest, BothModesTiltBackOnceAndReportOnceWithAnyNumberOfLayers) {
  struct Case {
    int mode;
    int layerCount;
    double duration;  // first frame to the report, with tilts of 1 s
    bool childrenHidden;
  };
  // Tweened: 1 s tilt, 0.5 s delay and 3 s growth, 1 s tilt back; without layers it goes on at
  // once instead of waiting for a growth that never comes.
  const Case cases[] = {
      {1, 0, 2, true},    {1, 1, 2, true},    {1, 3, 2, true},    {0, 0, 2, false},
      {0, 1, 5.5, false}, {0, 3, 5.5, false}, {2, 3, 5.5, false}, {-1, 1, 5.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", layers " + std::to_string(c.layerCount));
    Steps().clear();
    const size_t bursts = DoneBursts();
    Stage(c.layerCount, [&](Oil_Rotate& p) {
      p.direct_tween = c.mode;
      p.time_rotation = 1;
    });
    Start();
    const double end = RunToEnd();
    EXPECT_NEAR(end - t0, c.duration, kTol);
    // The pour goes on being watched after its report, so that a second tilt back or a second
    // report, one per layer for instance, would be caught below.
    Frames(60);
    EXPECT_EQ(Steps(), std::vector<std::string>{"Scene2.Tool1"});
    EXPECT_EQ(Since("message", "Oil_Function3").size(), 1u);
    for (auto* layer : layers) ExpectNear(layer->LocalScale(), {1, 1, 1});
    for (auto* child : children)
      ExpectNear(child->LocalScale(), c.childrenHidden ? mg::Vec3{0, 0, 0} : mg::Vec3{1, 1, 1});
    EXPECT_NEAR(AngleZ(), 0, 1e-3);
    EXPECT_FALSE(stream->IsPlaying());
    EXPECT_EQ(DoneBursts(), bursts + 1);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

// The timeline is a tilt up to 1 s, a delay up to 1.5 s and growth up to 4.5 s. Stream and pouring
// sound belong to the span from 1 to 4.5 s, so they already run during the delay.
TEST_F(OilRotateTest, TheStreamAndThePouringSoundStartOnlyWhenTheTiltHasEnded) {
  Stage(1, [](Oil_Rotate& p) {
    p.direct_tween = 0;
    p.time_rotation = 1;
  });
  Start();
  while (engine.GameTime() < t0 + 0.95) {
    EXPECT_FALSE(stream->IsPlaying());
    Frame();
  }
  // Shortly before the end the item is still short of its default 90 degrees, which shows that the
  // silence so far was silence during the tilt.
  EXPECT_LT(AngleZ(), 90);
  RunToEnd();
  const auto plays = Times("emitter", "stream", "play");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_NEAR(plays[0], t0 + 1, kTol);
  const auto sounds = Times("sound", "item", "play test/pour");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_NEAR(sounds[0], t0 + 1, kTol);
  // The layer grows while they run; both stop when it is full, and the voice plays then.
  EXPECT_NEAR(Times("emitter", "stream", "stop").at(0), t0 + 4.5, kTol);
  EXPECT_NEAR(Times("sound", "item", "stop test/pour").at(0), t0 + 4.5, kTol);
  EXPECT_NEAR(Times("sound", "item", "play test/voice").at(0), t0 + 4.5, kTol);
}

TEST_F(OilRotateTest, TheDirectModeStartsAndStopsTheStreamInOneCallAndTiltsBackAtOnce) {
  Stage(0, [](Oil_Rotate& p) { p.time_rotation = 1; });
  Start();
  RunToEnd();
  const auto plays = Times("emitter", "stream", "play");
  const auto stops = Times("emitter", "stream", "stop");
  ASSERT_EQ(plays.size(), 1u);
  ASSERT_EQ(stops.size(), 1u);
  // Exact equality is intended: both events come from one call and so carry the same game time.
  // The stream is started and stopped again without a frame in between.
  EXPECT_DOUBLE_EQ(plays[0], stops[0]);
  EXPECT_NEAR(plays[0], t0 + 1, kTol);
}

// zRotation is the pouring angle and zRotation1 the angle the item returns to, so the item ends at
// 15 degrees here and not upright.
TEST_F(OilRotateTest, TheTiltReachesItsAngleAndBackWithTheGivenAngles) {
  Stage(1, [](Oil_Rotate& p) {
    p.zRotation = 60;
    p.zRotation1 = 15;
    p.time_rotation = 1;
  });
  Start();
  while (Times("message", "item", "Oil_Fucntion1").empty()) Frame();
  // The message is logged when the tilt ends. The direct mode turns back at once, so the angle has
  // to be read in this very frame.
  EXPECT_NEAR(AngleZ(), 60, 1e-3);
  RunToEnd();
  EXPECT_NEAR(AngleZ(), 15, 1e-3);
}

// The delay counts twice: 0.5 s and 1 s bring the tilt's end to 1.5 s, and the same again for the
// way back brings the report to 3 s.
TEST_F(OilRotateTest, TheRotationDelayHoldsBothTilts) {
  Stage(1, [](Oil_Rotate& p) {
    p.time_rotation = 1;
    p.tween_delay_rotation = 0.5f;
  });
  Start();
  Until(t0 + 0.45);
  EXPECT_NEAR(AngleZ(), 0, 1e-4);
  while (Times("message", "item", "Oil_Fucntion1").empty()) Frame();
  EXPECT_NEAR(engine.GameTime() - t0, 1.5, kTol);
  // The tilt back waits as long before it starts.
  const double back = engine.GameTime();
  // Measured from the tilt's end, 0.45 s is still inside the second delay, so the item stands at
  // its full 90 degrees.
  Until(back + 0.45);
  EXPECT_NEAR(AngleZ(), 90, 1e-3);
  EXPECT_NEAR(RunToEnd() - t0, 3.0, kTol);
}

TEST_F(OilRotateTest, TheNewSpriteIsFolderSlashName) {
  const mg::Sprite* egg2 = engine.Assets().Add<mg::Sprite>("Egg/2");
  const mg::Sprite* slash = engine.Assets().Add<mg::Sprite>("/");  // what empty names ask for
  struct Case {
    const char* folder;
    const char* name;
    const mg::Sprite* expected;
  };
  const Case cases[] = {{"Egg", "2", egg2}, {"", "", slash}, {"Egg", "9", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + "/" + c.name);
    mg::SpriteImage* image = nullptr;
    Stage(1, [&](Oil_Rotate& p) {
      p.sprite_change = item;
      p.folder_name = c.folder;
      p.sprite_name = c.name;
      p.time_rotation = 0.25f;
      // Each staging builds a new item, so the image has to be looked up again here, after the
      // item exists.
      image = item->FindComponent<mg::SpriteImage>();
    });
    Start();
    RunToEnd();
    // A path without a sprite leaves the image with none, and that is not treated as an error.
    EXPECT_EQ(image->sprite, c.expected);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(OilRotateTest, AReportToAControllerThatIsNotThereIsAnErrorLineAndNothingMore) {
  // These are the first numbers of the four controller groups, so each kind of controller is
  // missed once.
  for (int number : {0, 6, 9, 16}) {
    SCOPED_TRACE(number);
    Steps().clear();
    const size_t before = ErrorLines();
    Stage(
        1,
        [&](Oil_Rotate& p) {
          p.ScriptNumber = number;
          p.time_rotation = 0.25f;
        },
        false);
    Start();
    // The pour's own message is logged even when no controller is there, so RunToEnd() still finds
    // its end.
    ASSERT_GT(RunToEnd(), 0);
    EXPECT_EQ(ErrorLines(), before + 1) << AllErrors();
    EXPECT_TRUE(Steps().empty());
    // The pour itself has ended: upright, burst shown, stream off.
    EXPECT_NEAR(AngleZ(), 0, 1e-3);
    EXPECT_FALSE(stream->IsPlaying());
  }
}

TEST_F(OilRotateTest, TheTweenedModeNeedsEveryLayerSet) {
  Stage(2, [](Oil_Rotate& p) {
    p.direct_tween = 0;
    p.time_rotation = 0.25f;
    p.things_scale[1] = nullptr;
  });
  Start();
  // The tilt ends after 0.25 s, so by this time the growth has been set up and the empty second
  // entry has been met.
  Until(t0 + 1);
  EXPECT_TRUE(Logged("things_scale", true)) << AllErrors();
  EXPECT_TRUE(Steps().empty());
}

TEST_F(OilRotateTest, ItPoursOnceEvenWhenSwitchedOnAgain) {
  Stage(1, [](Oil_Rotate& p) { p.time_rotation = 0.25f; });
  Start();
  RunToEnd();
  mg::SetComponentEnabled(pour, false);
  Frame();
  mg::SetComponentEnabled(pour, true);
  Frames(120);
  // This message marks the end of a tilt. One entry after the second switch-on means the item did
  // not even start to tilt again.
  EXPECT_EQ(Times("message", "item", "Oil_Fucntion1").size(), 1u);
  EXPECT_EQ(Steps(), std::vector<std::string>{"Scene2.Tool1"});
}

}  // namespace
