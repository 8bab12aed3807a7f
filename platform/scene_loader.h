// Scene data: the game file, asset manifests, template files and scene files (JSON, see
// docs/scene-format.md). Everything is read and checked into an intermediate form first; an
// engine is touched only by Install, so a broken file never leaves anything half-loaded.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace mg {

class Engine;
struct SceneSource;

// One clear problem in one data file: the file (relative to the data folder), the place in it
// (a JSON pointer such as "/objects/0/components/1", "(top)", or "line 3, column 7" for text
// that is not JSON) and what is wrong. what() reads "FILE: PLACE: PROBLEM".
class LoadError : public std::runtime_error {
 public:
  LoadError(std::string file, std::string place, std::string problem);
  const std::string& File() const { return file_; }
  const std::string& Place() const { return place_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::string file_;
  std::string place_;
  std::string problem_;
};

struct GameContent;  // the checked data (opaque)

// A game read from its data folder: settings, assets, templates and every scene of the list,
// all checked. Component types and fields are looked up in the registry, so every class the
// data names must be registered before reading.
class GameData : public std::enable_shared_from_this<GameData> {
 public:
  // Reads the game file and everything it names. Throws LoadError.
  static std::shared_ptr<GameData> Read(const std::filesystem::path& gameFile);
  // The same over texts in memory: data-folder path -> text (tests, fuzzing).
  static std::shared_ptr<GameData> FromTexts(std::map<std::string, std::string> files,
                                             const std::string& gameFile = "game.json");

  explicit GameData(std::unique_ptr<GameContent> content);
  ~GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  int SceneCount() const;
  const std::string& SceneName(int index) const;
  const std::string& SceneFile(int index) const;
  const std::map<std::string, std::string>& Settings() const;
  size_t AssetCount() const;
  // Every file that was read: the game file first, then the files it names (full paths when
  // read from disk).
  std::vector<std::filesystem::path> DataFiles() const;
  // The sound clips' WAV files (by their data-folder paths), read when they first play.
  std::vector<std::filesystem::path> SoundFiles() const;
  size_t TemplateCount() const;
  // Sprites by where their picture comes from, indexed by PictureSource.
  std::vector<size_t> SpriteSourceCounts() const;

  // Puts the settings, the assets and the game's templates into the engine and gives it the
  // scene list: position i builds scene file i. Once per engine. Returns that list, so tools
  // can wrap a builder (to look at a scene before its hooks run, say).
  std::vector<SceneSource> Install(Engine& engine) const;

 private:
  std::unique_ptr<GameContent> content_;
};

// Read, then Install. Throws LoadError; the engine is untouched then.
std::shared_ptr<GameData> LoadGame(Engine& engine, const std::filesystem::path& gameFile);

}  // namespace mg
