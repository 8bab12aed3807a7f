// The source fields of sound assets as the loader reads and checks them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"
#include "platform/sound_files.h"

namespace {

std::map<std::string, std::string> Game(const std::string& sounds) {
  return {{"game.json", R"({"assets": ["assets.json"], "scenes": [{"name": "x", "file": "one.json"}]})"},
          {"assets.json", R"({"assets": [)" + sounds + "]}"},
          {"one.json", R"({"objects": []})"}};
}

TEST(SoundSources, EachSourceAndItsOptionsReachTheClip) {
  mg::Engine engine;
  mg::GameData::FromTexts(Game(R"(
    {"kind": "sound", "path": "a/file", "file": "sounds/a.wav"},
    {"kind": "sound", "path": "a/voice", "length": 1.2, "voice": "Thermometer!"},
    {"kind": "sound", "path": "a/speaker", "voice": "Hello", "speaker": "en-gb+f2"},
    {"kind": "sound", "path": "a/recipe", "length": 1.75, "loop": true, "recipe": "sizzle",
     "tune": {"pitch": 0.25, "level": 0, "variant": 7}},
    {"kind": "sound", "path": "a/plain", "recipe": "pop", "tune": {}},
    {"kind": "sound", "path": "a/tone"})"))->Install(engine);
  const auto* file = engine.Assets().Find<mg::SoundClip>("a/file");
  EXPECT_EQ(file->file, "sounds/a.wav");
  EXPECT_TRUE(file->voice.empty() && file->recipe.empty());
  const auto* voice = engine.Assets().Find<mg::SoundClip>("a/voice");
  EXPECT_EQ(voice->voice, "Thermometer!");
  EXPECT_FLOAT_EQ(voice->length, 1.2f);
  EXPECT_TRUE(voice->speaker.empty());
  EXPECT_EQ(engine.Assets().Find<mg::SoundClip>("a/speaker")->speaker, "en-gb+f2");
  const auto* recipe = engine.Assets().Find<mg::SoundClip>("a/recipe");
  EXPECT_EQ(recipe->recipe, "sizzle");
  EXPECT_TRUE(recipe->loop);
  EXPECT_FLOAT_EQ(recipe->tune.pitch, 0.25f);
  EXPECT_FLOAT_EQ(recipe->tune.level, 0.0f);
  EXPECT_EQ(recipe->tune.variant, 7);
  const auto* plain = engine.Assets().Find<mg::SoundClip>("a/plain");
  EXPECT_FLOAT_EQ(plain->tune.pitch, 1.0f);
  EXPECT_FLOAT_EQ(plain->tune.level, 1.0f);
  EXPECT_EQ(plain->tune.variant, 0);
  const auto* tone = engine.Assets().Find<mg::SoundClip>("a/tone");
  EXPECT_TRUE(tone->file.empty() && tone->voice.empty() && tone->recipe.empty());
}

struct Broken {
  const char* name;
  const char* entry;
  const char* expected;
};

class SoundSourceErrors : public ::testing::TestWithParam<Broken> {};

TEST_P(SoundSourceErrors, NameTheFileThePlaceAndTheProblem) {
  try {
    mg::GameData::FromTexts(Game(GetParam().entry));
    FAIL() << "no error";
  } catch (const mg::LoadError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().expected);
  }
}

const Broken kBroken[] = {
    {"FileAndVoice", R"({"kind": "sound", "path": "s", "file": "a.wav", "voice": "Hi"})",
     "assets.json: /assets/0/voice: a sound has at most one source (\"file\" and \"voice\" are both given)"},
    {"VoiceAndRecipe", R"({"kind": "sound", "path": "s", "voice": "Hi", "recipe": "pop"})",
     "assets.json: /assets/0/recipe: a sound has at most one source (\"voice\" and \"recipe\" are both given)"},
    {"UnknownRecipe", R"({"kind": "sound", "path": "s", "recipe": "trumpet"})",
     "assets.json: /assets/0/recipe: unknown recipe 'trumpet' (pop, click, chime, whoosh, pour, sizzle, "
     "crack, beep, hum, rub, splash, ding, sparkle, heartbeat, pump, bubble, tick, zap, music)"},
    {"RecipeNotAText", R"({"kind": "sound", "path": "s", "recipe": 3})",
     "assets.json: /assets/0/recipe: a recipe must be a text, not a whole number"},
    {"UnknownTuneKey", R"({"kind": "sound", "path": "s", "recipe": "pop", "tune": {"speed": 2}})",
     "assets.json: /assets/0/tune/speed: unknown key 'speed' (known here: pitch, level, variant)"},
    {"PitchTooLow", R"({"kind": "sound", "path": "s", "recipe": "pop", "tune": {"pitch": 0.2}})",
     "assets.json: /assets/0/tune/pitch: \"pitch\" must be from 0.25 to 4"},
    {"PitchTooHigh", R"({"kind": "sound", "path": "s", "recipe": "pop", "tune": {"pitch": 4.5}})",
     "assets.json: /assets/0/tune/pitch: \"pitch\" must be from 0.25 to 4"},
    {"LevelAboveOne", R"({"kind": "sound", "path": "s", "recipe": "pop", "tune": {"level": 1.01}})",
     "assets.json: /assets/0/tune/level: \"level\" must be from 0 to 1"},
    {"NegativeLevel", R"({"kind": "sound", "path": "s", "recipe": "pop", "tune": {"level": -0.5}})",
     "assets.json: /assets/0/tune/level: \"level\" must be from 0 to 1"},
    {"NegativeVariant", R"({"kind": "sound", "path": "s", "recipe": "pop", "tune": {"variant": -1}})",
     "assets.json: /assets/0/tune/variant: \"variant\" must be 0 or more"},
    {"FractionalVariant", R"({"kind": "sound", "path": "s", "recipe": "pop", "tune": {"variant": 1.5}})",
     "assets.json: /assets/0/tune/variant: \"variant\" must be a whole number, not a number"},
    {"TuneNotAnObject", R"({"kind": "sound", "path": "s", "recipe": "pop", "tune": 2})",
     "assets.json: /assets/0/tune: a tune must be a JSON object, not a whole number"},
    {"TuneWithoutRecipe", R"({"kind": "sound", "path": "s", "voice": "Hi", "tune": {}})",
     "assets.json: /assets/0/tune: \"tune\" belongs to a \"recipe\""},
    {"EmptyVoice", R"({"kind": "sound", "path": "s", "voice": ""})",
     "assets.json: /assets/0/voice: a voice text must not be empty"},
    {"BlankVoice", R"({"kind": "sound", "path": "s", "voice": "  \n "})",
     "assets.json: /assets/0/voice: a voice text must not be empty"},
    {"SpeakerWithSpace", R"({"kind": "sound", "path": "s", "voice": "Hi", "speaker": "en f2"})",
     "assets.json: /assets/0/speaker: the speaker name 'en f2' may hold only letters, digits, '+', '-' and '_'"},
    {"SpeakerLikeAnOption", R"({"kind": "sound", "path": "s", "voice": "Hi", "speaker": "--stdout;rm"})",
     "assets.json: /assets/0/speaker: the speaker name '--stdout;rm' may hold only letters, digits, '+', '-' and '_'"},
    {"SpeakerPath", R"({"kind": "sound", "path": "s", "voice": "Hi", "speaker": "../x"})",
     "assets.json: /assets/0/speaker: the speaker name '../x' may hold only letters, digits, '+', '-' and '_'"},
    {"SpeakerWithoutVoice", R"({"kind": "sound", "path": "s", "recipe": "pop", "speaker": "en"})",
     "assets.json: /assets/0/speaker: \"speaker\" belongs to a \"voice\""},
    {"SecondEntryNamed", R"({"kind": "sound", "path": "ok", "recipe": "pop"}, {"kind": "sound", "path": "s", "recipe": "Pop"})",
     "assets.json: /assets/1/recipe: unknown recipe 'Pop' (pop, click, chime, whoosh, pour, sizzle, "
     "crack, beep, hum, rub, splash, ding, sparkle, heartbeat, pump, bubble, tick, zap, music)"},
};

INSTANTIATE_TEST_SUITE_P(Entries, SoundSourceErrors, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceFiles, ANameFollowsTheTextAndTheSpeaker) {
  using mg::voices::FileName;
  EXPECT_EQ(FileName("Hello", ""), FileName("Hello", mg::voices::kDefaultSpeaker));
  EXPECT_NE(FileName("Hello", ""), FileName("Hello!", ""));
  EXPECT_NE(FileName("Hello", ""), FileName("Hello", "en-gb"));
  // A text and speaker cannot run into each other.
  EXPECT_NE(FileName("ab", "x"), FileName("b", "xa"));
  const std::string name = FileName("../../etc/passwd", "");
  EXPECT_EQ(name.find('/'), std::string::npos);
  EXPECT_EQ(name.rfind("v-", 0), 0u);
  EXPECT_EQ(name.size(), 2 + 16 + 4u);
}

}  // namespace
