// The cream and salt scene played end to end from its input file through the marigold runner:
// two pours, an egg poured on the way, the mixer, the Next button into position 17.
#include "scene_play.h"

namespace sceneplay {
namespace {

constexpr int kPosition = 16;
constexpr const char* kInput = "cooking/cream_salt_play.input";
constexpr double kSeconds = 27;
constexpr const char* kLayers[] = {"floor1", "oil", "butter11", "egg11", "egg22", "egg33", "cream", "vanila"};

TEST_F(ScenePlay, CreamAndSaltPourTheMixerRunsAndAnEggPoursOnTheWay) {
  PlayInput(kPosition, kInput, kSeconds, {});
  EXPECT_EQ(Errors(), "");
  EXPECT_EQ(First("scene", "", "16 CreamAndSalt"), 0);
  // The cream is armed at the first frame: its drag's first frame plays its voice.
  EXPECT_NEAR(First("sound", "cream_carton", "play cream_salt/voice_cream"), kFirstFrame + kFrame, kTol);

  // Drops: the cream, the second egg, the salt, the mixer.
  const std::vector<double> drops = All("log", "", "testtttt");
  ASSERT_EQ(drops.size(), 4u);
  // Each pour starts the frame after its drop; the cream grows its layer (5.75 s), the salt pours
  // at once (4 s). The item is home 1.5 s later and the next one is armed.
  struct Pour {
    const char* item;
    double drop;
    double seconds;
    const char* arming;
    const char* next;
    const char* nextVoice;
  };
  const Pour pours[] = {{"cream_carton", drops[0], 5.75, "T2_Coming", "salt", "play cream_salt/voice_salt"},
                        {"salt", drops[2], 4, "T3_Coming", "mixer", "play cooking/voice_mixer"}};
  for (const Pour& p : pours) {
    SCOPED_TRACE(p.item);
    ASSERT_EQ(All("message", p.item, "Oil_Function3").size(), 1u);
    const double reported = First("message", p.item, "Oil_Function3");
    EXPECT_NEAR(reported - p.drop, kFrame + p.seconds, kTol);
    const double armed = First("message", "Scene4", p.arming);
    EXPECT_NEAR(armed - reported, 1.5, kTol);
    EXPECT_NEAR(First("sound", p.next, p.nextVoice) - armed, kFrame, kTol);
  }
  // The egg pours (1 s each way) while the cream pours, and reports to nobody.
  EXPECT_NEAR(First("message", "egg2", "Oil_Function3") - drops[1], kFrame + 2, kTol);
  EXPECT_LT(drops[1], First("message", "Scene4", "T2_Coming"));

  // The mixer hums from its press until Tool44, 4 s after its drop; it is home 1.5 s later, the
  // end sound plays and the Next button lands 1 s after that.
  const double hum = First("sound", "mixer/tool44", "play cooking/mixer_hum");
  ASSERT_GT(hum, 0);
  EXPECT_LT(hum, drops[3]);
  const double mixed = First("message", "Scene4", "Tool44");
  EXPECT_NEAR(mixed - drops[3], 4, kTol);
  EXPECT_EQ(All("sound", "mixer/tool44", "stop cooking/mixer_hum"), std::vector<double>{mixed});
  const double home = First("message", "Scene4", "Complete_Scene");
  EXPECT_NEAR(home - mixed, 1.5, kTol);
  EXPECT_EQ(All("sound", "Scene4", "play cooking/well_done"), std::vector<double>{home});
  const double landed = First("message", "Scene4", "Complete_Scene1");
  EXPECT_NEAR(landed - home, 1, kTol);
  const double next = First("message", "Scene4", "Button_Next");
  EXPECT_GT(next, landed);
  EXPECT_NEAR(First("scene", "", "17 ColourCupsA") - next, 2, kTol);

  // Snapshots before the mixer, while it runs and when the Next button is in, from a second run
  // that replays the first byte for byte.
  const std::string firstTrace = traceText;
  PlayInput(kPosition, kInput, kSeconds, {drops[3] - 0.5, drops[3] + 2, landed + kFrame});
  EXPECT_EQ(traceText, firstTrace);

  // The cream and the salt are home and empty; the egg stays where it poured, showing the held
  // picture; the cream layer and the egg's layer show in the bowl.
  const json before = Snapshot(0);
  ExpectAt(ObjectAt(before, "cream_carton"), -6.3, -0.45, 0);
  EXPECT_EQ(ObjectAt(before, "cream_carton")["sprite"], "cream_salt/cream_carton_empty");
  ExpectAt(ObjectAt(before, "salt"), -4.4, -0.6, 0);
  EXPECT_EQ(ObjectAt(before, "salt/salt_grains")["local_scale"], json::array({0.0, 0.0, 0.0}));
  ExpectAt(ObjectAt(before, "egg2"), -2.4, 0.5, 0);
  EXPECT_EQ(ObjectAt(before, "egg2")["sprite"], "Egg/3");
  EXPECT_EQ(ObjectAt(before, "bowl/egg22")["local_scale"], json::array({1.0, 1.0, 1.0}));
  EXPECT_EQ(ObjectAt(before, "bowl/egg11")["local_scale"], json::array({0.0, 0.0, 0.0}));
  EXPECT_EQ(ObjectAt(before, "bowl/cream")["local_scale"], json::array({1.0, 1.0, 1.0}));

  // Mixing: the mixer over the bowl, humming; the layers gone, the final colour fading in.
  const json mixing = Snapshot(1);
  ExpectAt(ObjectAt(mixing, "mixer"), 0, 0.5, 0);
  EXPECT_TRUE(SoundPlaying(mixing, "mixer/tool44"));
  for (const char* layer : kLayers)
    EXPECT_NEAR(TintAlpha(ObjectAt(mixing, std::string("bowl/") + layer)), 0, 1e-4) << layer;
  EXPECT_GT(TintAlpha(ObjectAt(mixing, "bowl/final_color")), 0.0);
  EXPECT_LT(TintAlpha(ObjectAt(mixing, "bowl/final_color")), 1.0);
  ExpectAt(ObjectAt(mixing, "button_next"), 10, -4.1, 0);

  // Done: the final colour shows, the mixer is home and silent, Next is in.
  const json done = Snapshot(2);
  EXPECT_NEAR(TintAlpha(ObjectAt(done, "bowl/final_color")), 1, 1e-4);
  ExpectAt(ObjectAt(done, "mixer"), 6.8, -0.3, 0);
  EXPECT_FALSE(SoundPlaying(done, "mixer/tool44"));
  ExpectAt(ObjectAt(done, "button_next"), 7.4, -4.1, 0);
}

}  // namespace
}  // namespace sceneplay
