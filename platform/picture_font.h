// The picture font: a colour glyph font with one bitmap strike, opened once per process.
// Answers whether it has a glyph and renders one to straight RGBA.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mg {

// Straight (not premultiplied) RGBA pixels, rows top to bottom.
struct GlyphBitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

class PictureFont {
 public:
  // The font file: MARIGOLD_PICTURE_FONT when set, else where Debian puts the colour emoji font.
  static std::string DefaultFile();
  // The process's font, opened on first use from DefaultFile() (or the file last given to
  // UseFile). Never null; check Ok().
  static PictureFont& Shared();
  // Reopens the shared font from file (empty: DefaultFile()), for tests: only while nothing
  // (a painter, a rasteriser) holds the one before.
  static void UseFile(const std::string& file);

  explicit PictureFont(const std::string& file);
  ~PictureFont();
  PictureFont(const PictureFont&) = delete;
  PictureFont& operator=(const PictureFont&) = delete;

  bool Ok() const { return face_ != nullptr; }
  const std::string& File() const { return file_; }
  // Why the font could not be opened ("" when it was).
  const std::string& Problem() const { return problem_; }
  // Says Problem() on standard error, once per process; false when there is no problem.
  bool WarnOnce() const;
  bool HasGlyph(uint32_t codePoint) const;
  // The glyph's colour bitmap at the font's strike; false without the font or the glyph.
  bool Render(uint32_t codePoint, GlyphBitmap& out) const;

 private:
  struct Lib;
  std::string file_;
  std::string problem_;
  std::unique_ptr<Lib> lib_;
  void* face_ = nullptr;  // FT_Face
};

}  // namespace mg
