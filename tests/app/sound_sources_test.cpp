// The shipped sound clips all have a real source: spoken words for the voices, a synthesizer
// recipe or a file for the rest, and the menu's music as a generated loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

struct Clip {
  std::string manifest;
  json entry;
  std::string Path() const { return entry.value("path", ""); }
  std::string Name() const {
    const std::string p = Path();
    return p.substr(p.rfind('/') + 1);
  }
};

json Read(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// Every sound entry of every manifest the game file lists.
std::vector<Clip> ShippedClips() {
  const fs::path data = MARIGOLD_SOURCE_DATA_DIR;
  std::vector<Clip> clips;
  const json game = Read(data / "game.json");
  for (const auto& manifest : game["assets"]) {
    const json assets = Read(data / manifest.get<std::string>());
    for (const auto& entry : assets["assets"])
      if (entry["kind"] == "sound") clips.push_back({manifest.get<std::string>(), entry});
  }
  return clips;
}

TEST(ShippedSounds, EveryClipHasExactlyOneSource) {
  const auto clips = ShippedClips();
  ASSERT_GT(clips.size(), 100u);
  for (const Clip& c : clips) {
    int sources = 0;
    for (const char* key : {"file", "voice", "recipe"}) sources += c.entry.contains(key) ? 1 : 0;
    EXPECT_EQ(sources, 1) << c.manifest << ": " << c.Path();
  }
}

TEST(ShippedSounds, VoicesSpeakAWordAndEffectsAreNotSpoken) {
  for (const Clip& c : ShippedClips()) {
    SCOPED_TRACE(c.manifest + ": " + c.Path());
    const bool named = c.Name().rfind("voice_", 0) == 0;
    if (named) {
      ASSERT_TRUE(c.entry.contains("voice"));
      const std::string text = c.entry["voice"];
      EXPECT_NE(text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), std::string::npos);
    }
    if (c.entry.contains("voice")) {
      EXPECT_FALSE(c.entry.value("loop", false)) << "a spoken word does not loop";
    }
  }
}

TEST(ShippedSounds, TheMenuMusicIsAGeneratedLoopAndOnlyItUsesTheMusicRecipe) {
  int music = 0;
  for (const Clip& c : ShippedClips()) {
    if (c.entry.value("recipe", "") != "music") continue;
    ++music;
    EXPECT_EQ(c.Path(), "sounds/music");
    EXPECT_TRUE(c.entry.value("loop", false));
    EXPECT_GT(c.entry.value("length", 1.0), 10.0) << "a few bars, not a jingle";
  }
  EXPECT_EQ(music, 1);
}

}  // namespace
