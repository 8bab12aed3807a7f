// The flour, milk and butter scene played end to end from its input file through the marigold
// runner: three pours, the mixer, the Next button into position 16; and Back into position 14.
#include "scene_play.h"

namespace sceneplay {
namespace {

constexpr int kPosition = 15;
constexpr const char* kInput = "cooking/mixer_play.input";
constexpr double kSeconds = 32;

TEST_F(ScenePlay, MixerScenePoursThreeTimesMixesAndNextLoadsTheNextPosition) {
  PlayInput(kPosition, kInput, kSeconds, {});
  EXPECT_EQ(Errors(), "");
  EXPECT_EQ(First("scene", "", "15 Mixer"), 0);
  // The flour is armed at the first frame: its drag's first frame plays its voice.
  EXPECT_NEAR(First("sound", "flour", "play cooking/voice_flour"), kFirstFrame + kFrame, kTol);

  const std::vector<double> drops = All("log", "", "testtttt");
  ASSERT_EQ(drops.size(), 4u);
  // Each pour starts the frame after its drop and reports when it is upright again: 4 s in the
  // direct mode (flour, butter), 5.75 s for the milk's growing layer; the item is home 1.5 s
  // later and the next one is armed (its voice plays on the next frame).
  struct Pour {
    const char* item;
    double seconds;
    const char* arming;
    const char* next;
    const char* nextVoice;
  };
  const Pour pours[] = {{"flour", 4, "T2_Coming", "milk", "play cooking/voice_milk"},
                        {"milk", 5.75, "T3_Coming", "butter", "play cooking/voice_butter"},
                        {"butter", 4, "T4_Coming", "mixer", "play cooking/voice_mixer"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(pours[i].item);
    ASSERT_EQ(All("message", pours[i].item, "Oil_Function3").size(), 1u);
    const double reported = First("message", pours[i].item, "Oil_Function3");
    EXPECT_NEAR(reported - drops[i], kFrame + pours[i].seconds, kTol);
    const double armed = First("message", "Scene2", pours[i].arming);
    EXPECT_NEAR(armed - reported, 1.5, kTol);
    EXPECT_NEAR(First("sound", pours[i].next, pours[i].nextVoice) - armed, kFrame, kTol);
    EXPECT_LT(armed, drops[i + 1]);
  }

  // The mixer hums from its press until Tool44, 4 s after its drop; then the end sound, and the
  // Next button lands 1 s later.
  const double hum = First("sound", "mixer/tool4", "play cooking/mixer_hum");
  ASSERT_GT(hum, 0);
  EXPECT_LT(hum, drops[3]);
  const double mixed = First("message", "Scene2", "Tool44");
  EXPECT_NEAR(mixed - drops[3], 4, kTol);
  EXPECT_EQ(All("sound", "mixer/tool4", "stop cooking/mixer_hum"), std::vector<double>{mixed});
  EXPECT_EQ(All("sound", "Scene2", "play cooking/well_done"), std::vector<double>{mixed});
  const double landed = First("message", "Scene2", "Complete_Scene1");
  EXPECT_NEAR(landed - mixed, 1, kTol);

  const double next = First("message", "Scene2", "Button_Next");
  EXPECT_GT(next, landed);
  EXPECT_NEAR(First("scene", "", "16 CreamAndSalt") - next, 2, kTol);

  // Snapshots at those moments, from a second run that replays the first byte for byte.
  const std::string firstTrace = traceText;
  const double flourHome = First("message", "Scene2", "T2_Coming");
  PlayInput(kPosition, kInput, kSeconds, {flourHome + kFrame, drops[3] + 2, mixed + 1.5 + kFrame});
  EXPECT_EQ(traceText, firstTrace);

  // The flour is back home upright and empty; its layer shows in the bowl.
  const json poured = Snapshot(0);
  const json flour = ObjectAt(poured, "flour");
  ExpectAt(flour, -6.3, -0.4, 0);
  EXPECT_NEAR(flour["world_angles"][2].get<double>(), 0, 1e-3);
  EXPECT_EQ(flour["sprite"], "cooking/flour_bag_empty");
  EXPECT_EQ(ObjectAt(poured, "flour/flour_heap")["local_scale"], json::array({0.0, 0.0, 0.0}));
  EXPECT_EQ(ObjectAt(poured, "bowl/floor_bowl")["local_scale"], json::array({1.0, 1.0, 1.0}));
  EXPECT_EQ(ObjectAt(poured, "bowl/milk_bowl")["local_scale"], json::array({0.0, 0.0, 0.0}));

  // Mixing: the mixer over the bowl, humming; the batter fading in; Next still off screen.
  const json mixing = Snapshot(1);
  ExpectAt(ObjectAt(mixing, "mixer"), 0, 0.5, 0);
  EXPECT_TRUE(SoundPlaying(mixing, "mixer/tool4"));
  EXPECT_GT(TintAlpha(ObjectAt(mixing, "bowl/final_color_bowl")), 0.0);
  EXPECT_LT(TintAlpha(ObjectAt(mixing, "bowl/final_color_bowl")), 1.0);
  ExpectAt(ObjectAt(mixing, "button_next"), 10, -4.1, 0);

  // Done: the layers are gone, the batter shows, the mixer is home and silent, Next is in.
  const json done = Snapshot(2);
  for (const char* layer :
       {"floor_bowl", "milk_bowl", "butter1_bowl", "butter2_bowl", "butter3_bowl"})
    EXPECT_NEAR(TintAlpha(ObjectAt(done, std::string("bowl/") + layer)), 0, 1e-4) << layer;
  EXPECT_NEAR(TintAlpha(ObjectAt(done, "bowl/final_color_bowl")), 1, 1e-4);
  ExpectAt(ObjectAt(done, "mixer"), 6.5, 0.6, 0);
  EXPECT_FALSE(SoundPlaying(done, "mixer/tool4"));
  ExpectAt(ObjectAt(done, "button_next"), 7.4, -4.1, 0);
}

TEST_F(ScenePlay, MixerSceneBackLeadsToTheFirstCookingSceneTwoSecondsAfterThePress) {
  PlayInput(kPosition, "cooking/mixer_back.input", 3, {});
  const double back = First("message", "Scene2", "Button_Back");
  ASSERT_GT(back, 0);
  EXPECT_NEAR(First("scene", "", "14 FirstCooking") - back, 2, kTol);
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace sceneplay
