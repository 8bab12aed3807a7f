// The two colour-cup scenes played end to end from their input files through the marigold
// runner: four pours, the bowl swap each time a cup is home, the cup swap in the first scene,
// the Next button into the following position.
#include <string>

#include "scene_play.h"

namespace sceneplay {
namespace {

constexpr const char* kBowls[] = {"bowl", "bowl1", "bowl2", "bowl3"};
constexpr double kPlaceX = 0, kPlaceY = -2.3;  // "bowl_position"
constexpr double kSeconds = 38;

struct CupScene {
  int position;
  const char* controller;
  const char* input;
  const char* firstVoice;  // cup 1's, at the first frame
  const char* entered;     // the scene lines of the trace: this one and the next
  const char* next;
  bool swapsCups;
};

const CupScene kScenes[] = {
    {17, "Scene5", "cooking/colour_cups_a_play.input", "play colour_cups/voice_red", "17 ColourCupsA",
     "18 ColourCupsB", true},
    {18, "Scene6", "cooking/colour_cups_b_play.input", "play colour_cups/voice_pink", "18 ColourCupsB",
     "19 FourColours", false},
};

double ScaleX(const json& object) { return object["local_scale"][0].get<double>(); }

TEST_F(ScenePlay, ColourCupsPourFourTimesEachIntoItsOwnBowlAndNextLoadsTheNextPosition) {
  for (const CupScene& s : kScenes) {
    SCOPED_TRACE(s.controller);
    PlayInput(s.position, s.input, kSeconds, {});
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(First("scene", "", s.entered), 0);
    EXPECT_NEAR(First("sound", "cup1", s.firstVoice), kFirstFrame + kFrame, kTol);

    const std::vector<double> drops = All("log", "", "testtttt");
    ASSERT_EQ(drops.size(), 4u);
    // Each cup grows its colour in its bowl (5.75 s) and is home 1.5 s later: the next arming, or
    // after cup 4 the end of the scene.
    std::vector<double> arrivals;
    for (int n = 1; n <= 4; ++n) {
      SCOPED_TRACE("cup " + std::to_string(n));
      const std::string cup = "cup" + std::to_string(n);
      ASSERT_EQ(All("message", cup, "Oil_Function3").size(), 1u);
      const double reported = First("message", cup, "Oil_Function3");
      EXPECT_NEAR(reported - drops[n - 1], kFrame + 5.75, kTol);
      const std::string arriving = n < 4 ? "T" + std::to_string(n + 1) + "_Coming" : "Complete_Scene";
      arrivals.push_back(First("message", s.controller, arriving));
      EXPECT_NEAR(arrivals.back() - reported, 1.5, kTol);
      if (n < 4) {
        EXPECT_LT(arrivals.back(), drops[n]);
      }
    }
    const double landed = First("message", s.controller, "Complete_Scene1");
    EXPECT_NEAR(landed - arrivals[3], 1, kTol);
    const double next = First("message", s.controller, "Button_Next");
    ASSERT_GT(next, landed);
    EXPECT_NEAR(First("scene", "", s.next) - next, 2, kTol);

    // Snapshots around cup 1's arrival home, and at the end, from a replay of the same run.
    const std::string firstTrace = traceText;
    PlayInput(s.position, s.input, kSeconds,
              {arrivals[0] - 1.5 * kFrame, arrivals[0] + 2 * kFrame, arrivals[0] + 2.1, landed + kFrame});
    EXPECT_EQ(traceText, firstTrace);
    const json before = Snapshot(0), swap = Snapshot(1), after = Snapshot(2), done = Snapshot(3);
    // The bowl swap: "bowl" waits out its Up's 1 s delay at the bowl place while "bowl1" slides
    // in; 2.1 s after the arrival "bowl" has flown off and "bowl1" is in place.
    ExpectAt(ObjectAt(before, "bowl"), kPlaceX, kPlaceY, 0);
    EXPECT_FALSE(EnabledIn(ObjectAt(before, "bowl"), "Up"));
    EXPECT_TRUE(EnabledIn(ObjectAt(swap, "bowl"), "Up"));
    ExpectAt(ObjectAt(swap, "bowl"), kPlaceX, kPlaceY, 0);
    EXPECT_EQ(ObjectAt(swap, "bowl1")["tweens"], json::array({"Move"}));
    ExpectAt(ObjectAt(after, "bowl"), kPlaceX + 14, kPlaceY, 0);
    ExpectAt(ObjectAt(after, "bowl1"), kPlaceX, kPlaceY, 0);
    // The cups: in the first scene only the live cup shows, and the two swap in one frame.
    const double used = s.swapsCups ? 0 : 1;
    EXPECT_EQ(ScaleX(ObjectAt(before, "cup1")), 1);
    EXPECT_EQ(ScaleX(ObjectAt(before, "cup2")), used);
    EXPECT_EQ(ScaleX(ObjectAt(swap, "cup1")), used);
    EXPECT_EQ(ScaleX(ObjectAt(swap, "cup2")), 1);
    EXPECT_EQ(ObjectAt(swap, "cup1")["sprite"], "colour_cups/cup_empty");
    // The end: every colour poured, the first three bowls gone, "bowl3" left in place, Next in.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(ObjectAt(done, std::string(kBowls[i]) + "/paint" + std::to_string(i))["local_scale"],
                json::array({1.0, 1.0, 1.0}))
          << kBowls[i];
    for (int i = 0; i < 3; ++i) ExpectAt(ObjectAt(done, kBowls[i]), kPlaceX + 14, kPlaceY, 0);
    ExpectAt(ObjectAt(done, "bowl3"), kPlaceX, kPlaceY, 0);
    EXPECT_EQ(ScaleX(ObjectAt(done, "cup4")), 1);
    EXPECT_EQ(ScaleX(ObjectAt(done, "cup3")), used);
    ExpectAt(ObjectAt(done, "button_next"), 7.4, -4.1, 0);
  }
}

}  // namespace
}  // namespace sceneplay
