// DejaVu Sans at any pixel size, opened once per size.
#pragma once

#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace mg::window {

class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  // Null when no font file was found (texts and labels are then left out).
  TTF_Font* At(int pixelSize);
  const std::string& File() const { return file_; }

 private:
  std::string file_;
  std::map<int, TTF_Font*> bySize_;
};

// The font file: MARIGOLD_FONT when set, else DejaVu Sans where Debian puts it.
std::string FindFontFile();

}  // namespace mg::window
