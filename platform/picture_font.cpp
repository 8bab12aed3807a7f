#include "platform/picture_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <algorithm>
#include <mutex>

namespace mg {

namespace {

std::mutex& FontMutex() {
  static std::mutex m;
  return m;
}

std::unique_ptr<PictureFont>& SharedSlot() {
  static std::unique_ptr<PictureFont> font;
  return font;
}

std::string& SharedFile() {
  static std::string file;
  return file;
}

}  // namespace

struct PictureFont::Lib {
  FT_Library library = nullptr;
  mutable std::mutex lock;  // a face's glyph slot is shared by every render
};

std::string PictureFont::DefaultFile() {
  if (const char* env = std::getenv("MARIGOLD_PICTURE_FONT"); env && *env) return env;
  return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
}

PictureFont& PictureFont::Shared() {
  std::lock_guard<std::mutex> g(FontMutex());
  auto& slot = SharedSlot();
  if (!slot) slot = std::make_unique<PictureFont>(SharedFile().empty() ? DefaultFile() : SharedFile());
  return *slot;
}

void PictureFont::UseFile(const std::string& file) {
  std::lock_guard<std::mutex> g(FontMutex());
  SharedFile() = file;
  SharedSlot().reset();
}

PictureFont::PictureFont(const std::string& file) : file_(file), lib_(std::make_unique<Lib>()) {
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
    problem_ = "the picture font '" + file + "' is not there";
    return;
  }
  if (FT_Init_FreeType(&lib_->library) != 0) {
    lib_->library = nullptr;
    problem_ = "the font library cannot start";
    return;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(lib_->library, file.c_str(), 0, &face) != 0) {
    problem_ = "the picture font '" + file + "' cannot be read";
    return;
  }
  // A colour bitmap font has fixed strikes; an outline font is sized to the same height.
  const bool sized = face->num_fixed_sizes > 0 ? FT_Select_Size(face, 0) == 0
                                                 : FT_Set_Pixel_Sizes(face, 0, 128) == 0;
  if (!sized) {
    FT_Done_Face(face);
    problem_ = "the picture font '" + file + "' has no usable size";
    return;
  }
  face_ = face;
}

PictureFont::~PictureFont() {
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (lib_->library) FT_Done_FreeType(lib_->library);
}

bool PictureFont::WarnOnce() const {
  if (Ok()) return false;
  static std::once_flag once;
  std::call_once(once, [this] {
    std::cerr << "marigold: " << problem_ << ": glyph pictures are left out\n";
  });
  return true;
}

bool PictureFont::HasGlyph(uint32_t codePoint) const {
  if (!face_) return false;
  std::lock_guard<std::mutex> g(lib_->lock);
  return FT_Get_Char_Index(static_cast<FT_Face>(face_), codePoint) != 0;
}

bool PictureFont::Render(uint32_t codePoint, GlyphBitmap& out) const {
  out = {};
  if (!face_) return false;
  std::lock_guard<std::mutex> g(lib_->lock);
  FT_Face face = static_cast<FT_Face>(face_);
  if (FT_Get_Char_Index(face, codePoint) == 0) return false;
  if (FT_Load_Char(face, codePoint, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0) return false;
  const FT_Bitmap& bm = face->glyph->bitmap;
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  if (w <= 0 || h <= 0 || !bm.buffer) return false;
  out.width = w;
  out.height = h;
  out.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    uint8_t* dst = &out.rgba[static_cast<size_t>(y) * static_cast<size_t>(w) * 4];
    for (int x = 0; x < w; ++x, dst += 4) {
      if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
        // Premultiplied BGRA: back to straight RGBA.
        const unsigned char* p = row + x * 4;
        const unsigned a = p[3];
        auto un = [a](unsigned v) {
          return static_cast<uint8_t>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
        };
        dst[0] = un(p[2]);
        dst[1] = un(p[1]);
        dst[2] = un(p[0]);
        dst[3] = static_cast<uint8_t>(a);
      } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        dst[0] = dst[1] = dst[2] = 255;
        dst[3] = row[x];
      } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        dst[0] = dst[1] = dst[2] = 255;
        dst[3] = (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
      } else {
        out = {};
        return false;
      }
    }
  }
  return true;
}

}  // namespace mg
