// Paints a render list with an SDL renderer whose logical size is the engine's screen.
// Textures (images, pictures, label and text images) are made once and kept: a picture once per
// sprite and a bucketed pixel size, a text once per string and bucketed size.
#pragma once

#include <SDL2/SDL_render.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render_list.h"
#include "window/fonts.h"
#include "window/picture_raster.h"

namespace mg {
class SceneCamera;
}

namespace mg::window {

// Letterbox or pillarbox of a logical screen inside an output: where it lands, in output pixels.
struct Viewport {
  float x = 0, y = 0, scale = 1;
  // Output pixel (origin top left) of a logical point (origin bottom left).
  void ToOutput(float lx, float ly, float logicalHeight, float& ox, float& oy) const {
    ox = x + lx * scale;
    oy = y + (logicalHeight - ly) * scale;
  }
};
Viewport FitLogical(int outputW, int outputH, float logicalW, float logicalH);

class Painter {
 public:
  // The background inside the logical screen; the bars around it are black.
  static constexpr SDL_Color kBackground{38, 50, 56, 255};

  // labels: each sprite's asset path over it (for whoever edits the data).
  Painter(SDL_Renderer* renderer, std::filesystem::path dataDir, Vec2 logicalSize, bool labels = false);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Clears, then draws every item through the camera (none: only the background).
  void Paint(const RenderList& list, const SceneCamera* camera);
  // Textures made so far (images, labels, texts), for tests and tools.
  size_t TextureCount() const { return textures_.size() + pictureCount_; }

 private:
  struct Screen;  // world to logical pixels through the camera
  void DrawSprite(const DrawItem& d, const Screen& s);
  bool DrawPicture(const DrawItem& d, const Screen& s, const SDL_FPoint (&c)[4]);
  void DrawPlaceholder(const DrawItem& d, const Screen& s, const SDL_FPoint (&c)[4]);
  void DrawLabel(const DrawItem& d, const SDL_FPoint (&c)[4]);
  void DrawText(const DrawItem& d, const Screen& s, const SDL_FPoint (&c)[4]);
  void DrawLine(const DrawItem& d, const RenderList& list, const Screen& s);
  void DrawBurst(const DrawItem& d, const SDL_FPoint (&c)[4]);
  void Fill(const std::vector<SDL_FPoint>& points, const std::vector<int>& indices, SDL_Color c);
  void CopyQuad(SDL_Texture* tex, const SDL_FPoint (&q)[4], SDL_Color col, int texW, int texH, bool opaque);
  void Quad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint cc, SDL_FPoint d, SDL_Color c);
  SDL_Texture* Image(const std::string& file);
  SDL_Texture* TextTexture(const std::string& text, int pixelSize, int& w, int& h, bool outlined = false);
  const std::vector<int>& Triangles(const Sprite* sprite);

  SDL_Renderer* renderer_;
  std::filesystem::path dataDir_;
  Vec2 logical_;
  Fonts fonts_;
  struct Tex {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  std::map<std::string, Tex> textures_;  // "img:FILE", "txt:SIZE:TEXT"
  struct PictureTex {
    SDL_Texture* texture = nullptr;
    float ppu = 0;  // pixels per world unit it was made at
    bool opaque = false;
    int w = 0, h = 0;
    BoxBounds bounds;
  };
  // Per sprite, the sizes made so far (a few: a tween of the scale reuses them).
  std::map<const Sprite*, std::vector<PictureTex>> pictures_;
  size_t pictureCount_ = 0;
  std::map<std::string, std::vector<int>> textSizes_;  // sizes made of each text
  bool labels_ = false;
  PictureRaster raster_;
  std::map<const Sprite*, std::vector<int>> triangles_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<SDL_FPoint> scratch_;
  std::vector<int> scratchIndices_;
};

}  // namespace mg::window
