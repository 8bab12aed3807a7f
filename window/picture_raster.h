// Rasterises a sprite's picture (glyphs of the picture font, shapes, layers) into one RGBA
// image at a given number of pixels per world unit. Pure: no renderer, so it is tested by its
// pixels and reused by the painter, which makes one texture of each image.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/assets.h"
#include "platform/picture_font.h"

namespace mg::window {

// Straight RGBA pixels, rows top to bottom.
struct RasterImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  }
};

// An extent in world units around the centre of a sprite's box, y up.
struct BoxBounds {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return !(x1 > x0) || !(y1 > y0); }
};

class PictureRaster {
 public:
  // font: where glyphs come from; null or not Ok(): glyph layers are left out.
  explicit PictureRaster(const PictureFont* font);

  // False when nothing of the picture can be drawn (none, or only glyphs without the font).
  bool Drawable(const Picture& picture);
  // Where the picture's pixels may fall (outlines and shadows included).
  BoxBounds Bounds(const Picture& picture, Vec2 boxSize);
  // The picture over Bounds() at ppu pixels per world unit (at most maxSide pixels a side).
  RasterImage Render(const Picture& picture, Vec2 boxSize, float ppu, int maxSide = 2048);

 private:
  struct Glyph {
    bool ok = false;
    int w = 0, h = 0;
    std::vector<float> premul;  // premultiplied RGBA, 0..1
  };
  const Glyph& GlyphOf(uint32_t codePoint);
  bool LayerDrawable(const PictureLayer& layer);
  BoxBounds LocalBounds(const PictureLayer& layer, Vec2 boxSize);
  const PictureFont* font_;
  std::map<uint32_t, Glyph> glyphs_;
};

}  // namespace mg::window
