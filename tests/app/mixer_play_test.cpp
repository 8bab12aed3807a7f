// The flour, milk and butter scene played end to end from its input file through the marigold
// runner: three pours, the mixer, the Next button into position 16; and Back into position 14.
#include <algorithm>

#include "scene_play.h"

namespace {

using sceneplay::ExpectAt;
using sceneplay::json;
using sceneplay::kFrame;
using sceneplay::kTol;
using sceneplay::ObjectAt;
using sceneplay::ScenePlay;

const std::vector<std::string> kArgs = {
    "--scene",   "15", "--input", sceneplay::TestInput("cooking/mixer_play.input"),
    "--seconds", "32"};

bool Playing(const json& snapshot, const std::string& path) {
  const auto& s = snapshot["sounds_playing"];
  return std::find(s.begin(), s.end(), path) != s.end();
}

double TintAlpha(const json& snapshot, const std::string& path) {
  return ObjectAt(snapshot, path)["tint"][3].get<double>();
}

TEST(MixerPlay, ThreePoursAndTheMixerLeadToTheNextButtonAndNextLoadsTheNextPosition) {
  ScenePlay play("mixer");
  ASSERT_EQ(play.Run(kArgs), 0) << play.err;
  EXPECT_EQ(play.Errors(), std::vector<std::string>{});
  EXPECT_EQ(play.Once("scene", "", "15 Mixer"), 0);
  // The flour is armed at the first frame: its drag's first frame plays its voice.
  EXPECT_NEAR(play.Once("sound", "flour", "play cooking/voice_flour"), 2 * kFrame, kTol);

  const std::vector<double> drops = play.Times("log", "", "testtttt");
  ASSERT_EQ(drops.size(), 4u);
  // Each pour starts the frame after its drop and reports when it is upright again: 4 s in the
  // direct mode (flour, butter), 5.75 s for the milk's growing layer; the item is home 1.5 s
  // later and the next one is armed.
  struct Pour {
    const char* item;
    double seconds;
    const char* arming;
    const char* nextVoice;  // "object|clip"
  };
  const Pour pours[] = {{"flour", 4, "T2_Coming", "milk|cooking/voice_milk"},
                        {"milk", 5.75, "T3_Coming", "butter|cooking/voice_butter"},
                        {"butter", 4, "T4_Coming", "mixer|cooking/voice_mixer"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(pours[i].item);
    const double reported = play.Once("message", pours[i].item, "Oil_Function3");
    EXPECT_NEAR(reported, drops[i] + kFrame + pours[i].seconds, kTol);
    const double armed = play.Once("message", "Scene2", pours[i].arming);
    EXPECT_NEAR(armed, reported + 1.5, kTol);
    const std::string voice = pours[i].nextVoice;
    const auto bar = voice.find('|');
    EXPECT_NEAR(play.Once("sound", voice.substr(0, bar), "play " + voice.substr(bar + 1)),
                armed + kFrame, kTol);
    EXPECT_LT(armed, drops[i + 1]);
  }

  // The mixer hums from its press until Tool44, 4 s after its drop; then the end sound, and the
  // Next button lands 1 s later.
  const double hum = play.Once("sound", "mixer/tool4", "play cooking/mixer_hum");
  EXPECT_LT(hum, drops[3]);
  const double mixed = play.Once("message", "Scene2", "Tool44");
  EXPECT_NEAR(mixed, drops[3] + 4, kTol);
  EXPECT_NEAR(play.Once("sound", "mixer/tool4", "stop cooking/mixer_hum"), mixed, 1e-6);
  EXPECT_NEAR(play.Once("sound", "Scene2", "play cooking/well_done"), mixed, 1e-6);
  const double landed = play.Once("message", "Scene2", "Complete_Scene1");
  EXPECT_NEAR(landed, mixed + 1, kTol);

  const double next = play.Once("message", "Scene2", "Button_Next");
  EXPECT_GT(next, landed);
  EXPECT_NEAR(play.Once("scene", "", "16 CreamAndSalt"), next + 2, kTol);

  // Snapshots at those moments, from a second run that replays the first byte for byte.
  const double flourHome = play.Once("message", "Scene2", "T2_Coming");
  ScenePlay again("mixer_snapshots");
  ASSERT_EQ(again.Run(kArgs, {flourHome + kFrame, drops[3] + 2, mixed + 1.5 + kFrame}), 0)
      << again.err;
  EXPECT_EQ(again.traceText, play.traceText);

  // The flour is back home upright and empty; its layer shows in the bowl.
  const json poured = again.Snapshot(0);
  const json flour = ObjectAt(poured, "flour");
  ExpectAt(flour, -6.3, -0.4, 0);
  EXPECT_NEAR(flour["world_angles"][2].get<double>(), 0, 1e-3);
  EXPECT_EQ(flour["sprite"], "cooking/flour_bag_empty");
  EXPECT_EQ(ObjectAt(poured, "flour/flour_heap")["local_scale"], json::array({0.0, 0.0, 0.0}));
  EXPECT_EQ(ObjectAt(poured, "bowl/floor_bowl")["local_scale"], json::array({1.0, 1.0, 1.0}));
  EXPECT_EQ(ObjectAt(poured, "bowl/milk_bowl")["local_scale"], json::array({0.0, 0.0, 0.0}));

  // Mixing: the mixer over the bowl, humming; the batter fading in; Next still off screen.
  const json mixing = again.Snapshot(1);
  ExpectAt(ObjectAt(mixing, "mixer"), 0, 0.5, 0);
  EXPECT_TRUE(Playing(mixing, "mixer/tool4"));
  EXPECT_GT(TintAlpha(mixing, "bowl/final_color_bowl"), 0.0);
  EXPECT_LT(TintAlpha(mixing, "bowl/final_color_bowl"), 1.0);
  ExpectAt(ObjectAt(mixing, "button_next"), 10, -4.1, 0);

  // Done: the layers are gone, the batter shows, the mixer is home and silent, Next is in.
  const json done = again.Snapshot(2);
  for (const char* layer :
       {"floor_bowl", "milk_bowl", "butter1_bowl", "butter2_bowl", "butter3_bowl"})
    EXPECT_NEAR(TintAlpha(done, std::string("bowl/") + layer), 0, 1e-4) << layer;
  EXPECT_NEAR(TintAlpha(done, "bowl/final_color_bowl"), 1, 1e-4);
  ExpectAt(ObjectAt(done, "mixer"), 6.5, 0.6, 0);
  EXPECT_FALSE(Playing(done, "mixer/tool4"));
  ExpectAt(ObjectAt(done, "button_next"), 7.4, -4.1, 0);
}

TEST(MixerPlay, BackLeadsToTheFirstCookingSceneTwoSecondsAfterThePress) {
  ScenePlay play("mixer_back");
  ASSERT_EQ(
      play.Run({"--scene", "15", "--seconds", "3", "--input", play.Input("0.5 tap -7.4 -4.1\n")}),
      0)
      << play.err;
  const double back = play.Once("message", "Scene2", "Button_Back");
  EXPECT_NEAR(play.Once("scene", "", "14 FirstCooking"), back + 2, kTol);
  EXPECT_EQ(play.Errors(), std::vector<std::string>{});
}

}  // namespace
