/*
 * Finds one font file at construction, then opens it on demand for each pixel size and keeps the
 * handles, failed opens included, until destruction.
 */
#include "window/fonts.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace mg::window {

std::string FindFontFile() {
  if (const char* env = std::getenv("MARIGOLD_FONT"); env && *env) return env;
  for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                        "/usr/local/share/fonts/DejaVuSans.ttf"}) {
    // The error code overload keeps a failed lookup from throwing, so the search goes on.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

Fonts::Fonts() : file_(FindFontFile()) {
  TTF_Init();  // counted: each Fonts holds one
}

Fonts::~Fonts() {
  // Fonts must be closed before the library's count is released.
  for (auto& [size, font] : bySize_)
    if (font) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* Fonts::At(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 512);
  if (auto it = bySize_.find(pixelSize); it != bySize_.end()) return it->second;
  TTF_Font* f = file_.empty() ? nullptr : TTF_OpenFont(file_.c_str(), pixelSize);
  bySize_[pixelSize] = f;
  return f;
}

}  // namespace mg::window
