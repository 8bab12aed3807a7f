// Assets: sprites, sprite sets, frame clips and sound clips, found by path.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace mg {

enum class AssetKind { Sprite, SpriteSet, FrameClip, SoundClip };
const char* AssetKindName(AssetKind kind);

struct Asset {
  virtual ~Asset() = default;
  std::string path;  // "Cut/1", "BP/2", "sounds/click"
  virtual AssetKind Kind() const = 0;
};

// A sprite: size in world units at scale 1, pivot in 0..1 of the size, an outline (polygon in
// local units around the pivot) and a colour used for placeholder drawing.
struct Sprite : Asset {
  static constexpr AssetKind kKind = AssetKind::Sprite;
  AssetKind Kind() const override { return kKind; }
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  std::vector<Vec2> outline;  // empty: the sprite's rectangle
  Color color{1, 1, 1, 1};
  std::string image;  // optional image file, relative to the data folder
  // The outline, or the rectangle when none is given, in local units around the pivot.
  std::vector<Vec2> Outline() const;
};

// A named, numbered set of sprites used by the sprite toolkit.
struct SpriteSet : Asset {
  static constexpr AssetKind kKind = AssetKind::SpriteSet;
  AssetKind Kind() const override { return kKind; }
  std::vector<const Sprite*> sprites;  // id = index
  std::vector<std::string> names;      // one per id
  int SpriteIdByName(std::string_view name) const;  // -1 when absent
  const Sprite* SpriteById(int id) const;
};

struct FrameClip : Asset {
  static constexpr AssetKind kKind = AssetKind::FrameClip;
  AssetKind Kind() const override { return kKind; }
  std::vector<int> frames;  // sprite ids of the animator's set
  float fps = 12;
  bool loop = true;
  float Length() const { return fps > 0 ? static_cast<float>(frames.size()) / fps : 0; }
};

// How a recipe clip is varied: a pitch multiplier (0.25 to 4), a gain (0 to 1) and a variant
// (0 or more: another seed or a small variation of the same recipe).
struct SoundTune {
  float pitch = 1;
  float level = 1;
  int variant = 0;
};

// A sound clip has at most one source: a WAV file, a voice (a phrase spoken at build time) or a
// recipe of the synthesizer; with none it plays a tone of its own.
struct SoundClip : Asset {
  static constexpr AssetKind kKind = AssetKind::SoundClip;
  AssetKind Kind() const override { return kKind; }
  float length = 1;  // what the game's logic sees; a recipe's length (a loop's period)
  bool loop = false;
  std::string file;     // optional WAV file, relative to the data folder
  std::string voice;    // optional phrase spoken by the build's speech tool
  std::string speaker;  // the speech voice; empty: the build's default
  std::string recipe;   // optional synthesizer recipe ("pop", "chime", "music", ...)
  SoundTune tune;
};

// All assets of a game, by path. A folder is the part of a path before its last '/';
// LoadAllAssets lists a folder's assets in the order they were added.
class AssetStore {
 public:
  template <class T>
  T* Add(std::string path) {
    auto a = std::make_unique<T>();
    a->path = std::move(path);
    T* raw = a.get();
    Insert(std::move(a));
    return raw;
  }
  const Asset* Find(std::string_view path) const;
  template <class T>
  const T* Find(std::string_view path) const {
    const Asset* a = Find(path);
    return a && a->Kind() == T::kKind ? static_cast<const T*>(a) : nullptr;
  }
  std::vector<const Asset*> Folder(std::string_view folder) const;
  void Clear();

 private:
  void Insert(std::unique_ptr<Asset> a);
  std::vector<std::unique_ptr<Asset>> assets_;  // in insertion order
  std::map<std::string, const Asset*, std::less<>> byPath_;
};

}  // namespace mg
