#include "platform/assets.h"

namespace mg {

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Sprite: return "sprite";
    case AssetKind::SpriteSet: return "sprite set";
    case AssetKind::FrameClip: return "frame clip";
    case AssetKind::SoundClip: return "sound clip";
  }
  return "asset";
}

const char* PictureSourceName(PictureSource source) {
  switch (source) {
    case PictureSource::Image: return "image";
    case PictureSource::Glyph: return "glyph";
    case PictureSource::Shape: return "shape";
    case PictureSource::Layered: return "layered";
    case PictureSource::Placeholder: return "placeholder";
  }
  return "placeholder";
}

PictureSource SourceOf(const std::string& image, const Picture& picture) {
  if (!image.empty()) return PictureSource::Image;
  if (picture.Empty()) return PictureSource::Placeholder;
  if (picture.layered) return PictureSource::Layered;
  return picture.layers[0].isGlyph ? PictureSource::Glyph : PictureSource::Shape;
}

PictureSource Sprite::Source() const { return SourceOf(image, picture); }

std::vector<Vec2> Sprite::Outline() const {
  if (!outline.empty()) return outline;
  // The pivot is the local origin: size 2 x 4 with pivot 0.5, 0.5 gives corners from -1, -2 to 1,
  // 2.
  float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  float x1 = x0 + size.x, y1 = y0 + size.y;
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

int SpriteSet::SpriteIdByName(std::string_view name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

const Sprite* SpriteSet::SpriteById(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= sprites.size()) return nullptr;
  return sprites[static_cast<size_t>(id)];
}

const Asset* AssetStore::Find(std::string_view path) const {
  auto it = byPath_.find(path);
  return it == byPath_.end() ? nullptr : it->second;
}

std::vector<const Asset*> AssetStore::Folder(std::string_view folder) const {
  std::vector<const Asset*> out;
  for (auto& a : assets_) {
    auto slash = a->path.rfind('/');
    // A path without a slash belongs to the folder with the empty name.
    std::string_view dir = slash == std::string::npos ? std::string_view{}
                                                      : std::string_view(a->path).substr(0, slash);
    if (dir == folder) out.push_back(a.get());
  }
  return out;
}

void AssetStore::Insert(std::unique_ptr<Asset> a) {
  // On a duplicate path the index points to the newest asset, while the older one stays owned and
  // still appears in Folder.
  byPath_[a->path] = a.get();
  assets_.push_back(std::move(a));
}

void AssetStore::Clear() {
  byPath_.clear();
  assets_.clear();
}

}  // namespace mg
