// Every action of the scripted plays is heard: each row names a play, the game time of one of
// its actions (a tap, a press, the start of a drag, the moment a dragged tool reaches its target,
// or the move that first brings a rubbing tool onto its picture) and the clip that must start
// within a fifth of a second of it.
#include <string>
#include <vector>

#include "scene_play.h"

namespace sceneplay {
namespace {

constexpr double kWindow = 0.2;

struct Cue {
  double at;
  const char* clip;
  const char* action;
};

struct ScriptedPlay {
  int position;
  const char* input;  // under tests/
  double seconds;
  std::vector<Cue> cues;
};

const std::vector<ScriptedPlay>& Plays() {
  static const std::vector<ScriptedPlay> plays = {
      {0, "patient_care/checkup_play.input", 61,
       {{6.0, "sounds/click", "the menu's Play"},
        {12.5, "doctor/button", "task button 1"},
        {16.0, "doctor/thermometer_beep", "the thermometer taken"},
        {26.0, "doctor/button", "task button 2"},
        {29.5, "doctor/pick", "the stethoscope taken"},
        {37.0, "doctor/button", "task button 3"},
        {40.5, "doctor/pick", "the cuff taken"},
        {42.0, "doctor/pump", "the bulb, first squeeze"},
        {43.8, "doctor/pump", "the bulb, last squeeze"},
        {47.0, "doctor/button", "task button 4"},
        {50.5, "doctor/pick", "the syringe taken"},
        {50.8, "doctor/inject", "the syringe on the arm"},
        {58.5, "doctor/button", "Next"}}},
      {2, "patient_care/surgery_play.input", 47,
       {{4.5, "surgery/button", "task button 1"},
        {8.5, "surgery/pick", "the syringe taken"},
        {13.5, "surgery/button", "task button 2"},
        {17.5, "surgery/rub", "the swab taken"},
        {21.5, "surgery/button", "task button 3"},
        {25.5, "surgery/scribble", "the pen taken"},
        {29.5, "surgery/button", "task button 4"},
        {33.5, "surgery/slice", "the scalpel taken"},
        {39.0, "surgery/air", "the blower held"},
        {44.0, "surgery/button", "Next"}}},
      {4, "patient_care/cleaning5_play.input", 60,
       {{4.5, "cleaning/button", "task button 1"},
        {8.0, "cleaning/scoop", "the spade taken"},
        {20.5, "cleaning/button", "task button 2"},
        {23.8, "cleaning/puff", "the powder taken"},
        {27.8, "cleaning/button", "task button 3"},
        {31.2, "cleaning/wipe", "the sponge taken"},
        {36.5, "cleaning/button", "task button 4"},
        {40.0, "cleaning/scrub", "the brush taken"},
        {46.6, "cleaning/button", "task button 5"},
        {50.0, "cleaning/squeeze", "the cream tube taken"},
        {57.0, "cleaning/button", "Next"}}},
      {5, "patient_care/cleaning2_play.input", 25,
       {{2.5, "cleaning/button", "task button 1"},
        {6.0, "cleaning/wipe", "the swab taken"},
        {11.3, "cleaning/button", "task button 2"},
        {14.8, "cleaning/squeeze", "the cream tube taken"},
        {22.0, "cleaning/button", "Next"}}},
      {6, "patient_care/stitching_play.input", 54,
       {{4.5, "stitching/button", "task button 1"},
        {8.5, "stitching/pull", "the needle taken"},
        {12.0, "stitching/dusting", "the duster held"},
        {29.5, "stitching/button", "task button 2"},
        {33.5, "stitching/rub", "the swab taken"},
        {37.5, "stitching/button", "task button 3"},
        {41.5, "stitching/wrap", "the bandage taken"},
        {50.0, "stitching/button", "Next"}}},
      {7, "patient_care/scissors_play.input", 22,
       {{4.5, "scissors/button", "task button 1"},
        {8.5, "scissors/clamp_hold", "the clamp taken"},
        {10.0, "scissors/scissors_hold", "the scissors taken"},
        {11.5, "scissors/snip", "the snip"},
        {18.5, "scissors/button", "Next"}}},
      {8, "patient_care/germs_play.input", 17,
       {{0.5, "germs/shoot", "the first shot"},
        {0.8, "germs/thud", "a shot on a germ home"},
        {4.25, "germs/pop", "a shot on a germ"},
        {9.35, "germs/shoot", "a shot into the sky"},
        {13.55, "germs/shoot", "the last shot"},
        {15.5, "sounds/click", "Next"}}},
      {9, "patient_care/wires_play.input", 14,
       {{3.0, "wires/crackle", "the first wire drawn"},
        {3.8, "wires/join", "the first wire joined"},
        {9.0, "wires/crackle", "the last wire drawn"},
        {12.5, "sounds/click", "Next"}}},
      {10, "patient_care/depth_mask_to_washing.input", 31,
       {{1.2, "depth_mask/rub_sound", "the cloth on the picture"},
        {6.0, "sounds/click", "next picture 1"},
        {7.2, "depth_mask/brush_sound", "the brush on the picture"},
        {11.5, "sounds/click", "next picture 2"},
        {13.0, "depth_mask/squeeze_sound", "the sponge on the stain"},
        {14.5, "depth_mask/sparkle", "a cream dab"},
        {15.5, "depth_mask/sparkle", "the last cream dab"},
        {17.0, "sounds/click", "Next"},
        {19.0, "sounds/click", "the picker's next picture"},
        {21.0, "sounds/click", "the picker's picture"},
        {26.1, "washing/button", "the washing scene's task button 1"},
        {29.6, "washing/shower_water", "the shower taken"}}},
      {13, "cooking/cooking_run.input", 560,
       {{0.5, "sounds/click", "the hub's button into the first cooking scene"},
        {4.55, "cooking/pick", "the sugar taken"},
        {557.6, "cooking/button", "the decoration screen's Next into the menu"}}},
      {14, "cooking/first_cooking_play.input", 14,
       {{3.5, "cooking/pick", "the sugar taken"},
        {4.5, "cooking/pick", "the ice cream taken"},
        {5.5, "cooking/pick", "the eggs taken"},
        {10.5, "cooking/button", "Next"}}},
      {14, "cooking/first_cooking_back.input", 3, {{0.5, "cooking/button", "Back"}}},
      {15, "cooking/mixer_play.input", 32,
       {{1.0, "cooking/pick", "the flour taken"},
        {7.5, "cooking/pick", "the milk taken"},
        {15.5, "cooking/pick", "the butter taken"},
        {22.0, "cooking/mixer_hum", "the mixer taken"},
        {28.5, "cooking/button", "Next"}}},
      {15, "cooking/mixer_back.input", 3, {{0.5, "cooking/button", "Back"}}},
      {16, "cooking/cream_salt_play.input", 27,
       {{1.0, "cooking/pick", "the cream taken"},
        {3.0, "cream_salt/crack", "an egg taken"},
        {9.5, "cooking/pick", "the salt taken"},
        {16.0, "cooking/mixer_hum", "the mixer taken"},
        {23.5, "cooking/button", "Next"}}},
      {17, "cooking/colour_cups_a_play.input", 38,
       {{1.0, "cooking/pick", "cup 1 taken"},
        {25.0, "cooking/pick", "cup 4 taken"},
        {34.5, "cooking/button", "Next"}}},
      {17, "cooking/back_tap.input", 3, {{0.5, "cooking/button", "Back"}}},
      {18, "cooking/colour_cups_b_play.input", 38,
       {{1.0, "cooking/pick", "cup 1 taken"},
        {25.0, "cooking/pick", "cup 4 taken"},
        {34.5, "cooking/button", "Next"}}},
      {19, "cooking/four_colours_play.input", 60,
       {{1.0, "cooking/pick", "the red paint taken"},
        {43.0, "cooking/pick", "the green paint taken"},
        {57.0, "cooking/button", "Next"}}},
      {20, "cooking/step_cooking_play.input", 50,
       {{1.0, "cooking/pick", "the oil taken"},
        {8.0, "cooking/pick", "the egg taken"},
        {13.5, "cooking/pick", "the milk taken"},
        {22.5, "cooking/button", "Next"},
        {24.5, "cooking/button", "Back from the next scene"},
        {33.0, "cooking/pick", "the egg taken again"},
        {47.5, "cooking/button", "Next again"}}},
      {21, "cooking/process_panels_play.input", 51,
       {{0.5, "cooking/button", "the start button"},
        {3.0, "cooking/pick", "the water taken"},
        {11.0, "cooking/pick", "the tomato taken"},
        {17.5, "cooking/pick", "the herbs taken"},
        {49.5, "cooking/button", "Next"}}},
      {22, "cooking/dial_cooking_play.input", 37,
       {{1.0, "dial/buzz", "the red wire taken"},
        {3.0, "dial/buzz", "the green wire taken"},
        {5.0, "cooking/pick", "the water taken"},
        {12.0, "cooking/pick", "the pasta taken"},
        {17.5, "cooking/pick", "the sauce taken"},
        {35.0, "cooking/button", "Next"}}},
      {23, "cooking/cutting_play.input", 24.5,
       {{1.0, "cooking/pick", "the carrot taken"},
        {8.0, "cooking/pick", "the tomato taken"},
        {15.0, "cooking/pick", "the cucumber taken"},
        {23.0, "cooking/button", "Next"}}},
      {24, "cooking/frying_play.input", 47,
       {{1.0, "cooking/pick", "the oil taken"},
        {29.0, "cooking/pick", "the pepper taken"},
        {33.0, "fry/stir", "the spatula taken"},
        {35.0, "fry/chop", "the knife taken"},
        {37.0, "cooking/button", "the stove knob"},
        {44.0, "cooking/button", "Next"}}},
      {25, "stations/stations_play.input", 182,
       {{4.5, "cooking/pick", "plate 1 taken"},
        {73.5, "cooking/pick", "plate 4 taken"},
        {99.5, "cooking/button", "the oven's Next"},
        {103.1, "stations/stir", "spoon 1 taken"},
        {151.1, "stations/stir", "spoon 4 taken"},
        {167.0, "cooking/button", "the mixing bowls' Next"},
        {169.0, "stations/decorate", "decoration button 1"},
        {174.0, "stations/decorate", "decoration button 5, a third time"},
        {175.0, "stations/pop", "balloon 1"},
        {176.0, "stations/pop", "balloon 2"},
        {178.0, "cooking/button", "the decoration screen's Next"}}},
  };
  return plays;
}

class SoundCues : public ScenePlay {
 protected:
  // Whether the clip starts (played or played once) within the window after `at`.
  bool Heard(const std::string& clip, double at) const {
    for (auto& e : trace)
      if (e.kind == "sound" && e.t >= at - 1e-6 && e.t <= at + kWindow + 1e-6 &&
          (e.detail == "play " + clip || e.detail == "once " + clip))
        return true;
    return false;
  }
  std::string SoundsNear(double at) const {
    std::string s;
    for (auto& e : trace)
      if (e.kind == "sound" && e.t >= at - 1 && e.t <= at + 1)
        s += "  " + std::to_string(e.t) + " " + e.object + ": " + e.detail + "\n";
    return s.empty() ? "  (no sound within 1 s)\n" : s;
  }
};

TEST_F(SoundCues, EveryActionOfTheScriptedPlaysStartsItsClipWithinAFifthOfASecond) {
  for (const ScriptedPlay& play : Plays()) {
    SCOPED_TRACE(play.input);
    PlayInput(play.position, play.input, play.seconds, {});
    EXPECT_EQ(Errors(), "");
    for (const Cue& cue : play.cues)
      EXPECT_TRUE(Heard(cue.clip, cue.at)) << cue.action << " at " << cue.at << " s: no '" << cue.clip
                                           << "' within " << kWindow << " s; sounds around it:\n"
                                           << SoundsNear(cue.at);
  }
}

}  // namespace
}  // namespace sceneplay
