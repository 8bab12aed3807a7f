// The game's data: LoadError and GameData's reading and queries. The work is done in three
// units: scene_read.cpp (files and JSON), scene_check.cpp (structure, templates, instances,
// references) and scene_install.cpp (building into an engine).
#include "platform/scene_loader.h"

#include "platform/scene_data.h"

namespace mg {

namespace fs = std::filesystem;

// The base class is initialised first, so the message is put together from the three strings
// before they are moved into the members.
LoadError::LoadError(std::string file, std::string place, std::string problem)
    : std::runtime_error(file + ": " + place + ": " + problem),
      file_(std::move(file)),
      place_(std::move(place)),
      problem_(std::move(problem)) {}

GameData::GameData(std::unique_ptr<GameContent> content) : content_(std::move(content)) {}
// Defined here because destroying the unique_ptr needs the full GameContent, which the header only
// declares.
GameData::~GameData() = default;

// A path ending in a slash has an empty file name and counts as a folder. The folder is made
// canonical because DiskSource compares resolved paths with it.
std::shared_ptr<GameData> GameData::Read(const fs::path& gameFile) {
  std::error_code ec, dirEc;
  std::string label = gameFile.filename().string();
  if (label.empty() || fs::is_directory(gameFile, dirEc))
    throw LoadError(gameFile.string(), "(file)", "not a game file but a folder");
  fs::path absolute = fs::absolute(gameFile, ec);
  fs::path folder = fs::canonical(absolute.parent_path(), ec);
  if (ec) throw LoadError(gameFile.string(), "(file)", "its folder does not exist");
  loader::DiskSource source(folder);
  return std::make_shared<GameData>(loader::ReadGame(
      source, label, folder,
      [&](std::string& problem) { return loader::ReadRegularFile(folder / label, problem); }));
}

// The folder is left empty, so DataFiles gives the plain names of the texts.
std::shared_ptr<GameData> GameData::FromTexts(std::map<std::string, std::string> files,
                                              const std::string& gameFile) {
  loader::MemorySource source(std::move(files));
  return std::make_shared<GameData>(loader::ReadGame(
      source, gameFile, {}, [&](std::string& problem) { return source.Read(gameFile, problem); }));
}

int GameData::SceneCount() const { return static_cast<int>(content_->scenes.size()); }
const std::string& GameData::SceneName(int index) const {
  return content_->scenes.at(static_cast<size_t>(index)).name;
}
const std::string& GameData::SceneFile(int index) const {
  return content_->scenes.at(static_cast<size_t>(index)).file;
}
const std::map<std::string, std::string>& GameData::Settings() const { return content_->settings; }
std::vector<fs::path> GameData::DataFiles() const {
  std::vector<fs::path> out;
  for (const std::string& f : content_->fileNames) out.push_back(content_->folder / f);
  return out;
}
std::vector<fs::path> GameData::SoundFiles() const {
  std::vector<fs::path> out;
  for (const loader::AssetDef& a : content_->assets)
    if (a.kind == AssetKind::SoundClip && !a.file.empty()) out.push_back(content_->folder / a.file);
  return out;
}
size_t GameData::AssetCount() const { return content_->assets.size(); }
size_t GameData::TemplateCount() const { return content_->templates.size(); }

std::vector<size_t> GameData::SpriteSourceCounts() const {
  std::vector<size_t> counts(static_cast<size_t>(PictureSource::Placeholder) + 1, 0);
  for (const auto& a : content_->assets)
    if (a.kind == AssetKind::Sprite) ++counts[static_cast<size_t>(SourceOf(a.image, a.picture))];
  return counts;
}

// The scene sources hold the data too, through their builder, so they do not depend on the caller
// keeping the returned pointer.
std::shared_ptr<GameData> LoadGame(Engine& engine, const fs::path& gameFile) {
  auto data = GameData::Read(gameFile);
  data->Install(engine);
  return data;
}

}  // namespace mg
