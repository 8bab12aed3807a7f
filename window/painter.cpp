#include "window/painter.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/picture_font.h"

namespace mg::window {

namespace {

// Clamping comes first because a float outside the range of Uint8 has no defined conversion.
// Rounding is to nearest: 0.5 gives 127.5, hence 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

SDL_FPoint Lerp(SDL_FPoint a, SDL_FPoint b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

float Distance(SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Twice the signed area of the triangle o, a, b: positive when it turns counterclockwise with y
// up, zero when the points lie on one line.
double Cross(Vec2 o, Vec2 a, Vec2 b) {
  return static_cast<double>(a.x - o.x) * (b.y - o.y) - static_cast<double>(a.y - o.y) * (b.x - o.x);
}

// Ear clipping of a simple polygon; a fan when the outline is not simple.
std::vector<int> Triangulate(const std::vector<Vec2>& pts) {
  const int n = static_cast<int>(pts.size());
  std::vector<int> out;
  if (n < 3) return out;
  // The sign of the summed area tells the winding. Multiplying later cross products by it lets the
  // same tests serve outlines of either direction.
  double area = 0;
  for (int i = 0; i < n; ++i) area += Cross({0, 0}, pts[static_cast<size_t>(i)], pts[static_cast<size_t>((i + 1) % n)]);
  const double sign = area >= 0 ? 1 : -1;
  // Holds the corners still to be cut as indices into pts, so the triangles refer to the original
  // point order that Fill receives.
  std::vector<int> idx(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = i;
  auto at = [&](int i) { return pts[static_cast<size_t>(i)]; };
  int guard = n * n;
  while (idx.size() > 3 && guard-- > 0) {
    bool clipped = false;
    const size_t m = idx.size();
    for (size_t i = 0; i < m; ++i) {
      // For a square the first ear is 3, 0, 1. Removing corner 0 leaves 1, 2, 3, which becomes the
      // last triangle.
      int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
      if (Cross(at(a), at(b), at(c)) * sign <= 0) continue;  // reflex or flat
      bool inside = false;
      for (int p : idx) {
        if (p == a || p == b || p == c) continue;
        // A point on the triangle's edge counts as inside too, so such an ear is passed over.
        if (Cross(at(a), at(b), at(p)) * sign >= 0 && Cross(at(b), at(c), at(p)) * sign >= 0 &&
            Cross(at(c), at(a), at(p)) * sign >= 0) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      out.insert(out.end(), {a, b, c});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // A full round without an ear would repeat forever unchanged, so the loop ends and the fan
    // below takes over.
    if (!clipped) break;
  }
  if (idx.size() == 3) {
    out.insert(out.end(), {idx[0], idx[1], idx[2]});
  } else {
    // Ears found so far are dropped, since the fan covers the outline afresh from corner 0.
    out.clear();
    for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {0, i, i + 1});
  }
  return out;
}

// Short label from a sprite's path: its last part, words apart.
std::string LabelOf(const std::string& path) {
  std::string s = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  std::replace(s.begin(), s.end(), '_', ' ');
  return s;
}

// Readable angle (degrees, clockwise on screen) of the direction a -> b.
double AngleOf(SDL_FPoint a, SDL_FPoint b) {
  return std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x)) * 180.0 / M_PI;
}

// Half turns bring the angle into -90 to 90 so text is never upside down: 135 becomes -45.
double Readable(double angle) {
  while (angle > 90) angle -= 180;
  while (angle < -90) angle += 180;
  return angle;
}

// Output pixels per logical pixel, as set by the renderer's logical size. Callers divide by it, so
// a scale that is not positive becomes 1.
float OutputScale(SDL_Renderer* r) {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(r, &sx, &sy);
  return sx > 0 ? sx : 1;
}

}  // namespace

// Takes the smaller ratio so the whole logical screen fits, then centres it. A 1920x1080 screen in
// a 960x640 output gets scale 0.5 and y = (640 - 540) / 2 = 50. Sizes that are not positive give
// the default viewport.
Viewport FitLogical(int outputW, int outputH, float logicalW, float logicalH) {
  Viewport v;
  if (outputW <= 0 || outputH <= 0 || logicalW <= 0 || logicalH <= 0) return v;
  v.scale = std::min(static_cast<float>(outputW) / logicalW, static_cast<float>(outputH) / logicalH);
  v.x = std::floor((static_cast<float>(outputW) - logicalW * v.scale) / 2);
  v.y = std::floor((static_cast<float>(outputH) - logicalH * v.scale) / 2);
  return v;
}

struct Painter::Screen {
  float cx = 0, cy = 0, cz = 0, ppu = 1, w = 0, h = 0;
  // The camera sits at the screen's centre and y is flipped. With ppu 108 on a 1920x1080 screen, a
  // point one unit above the camera lands at (960, 432). Depth plays no part here; only DrawLine
  // looks at cz.
  SDL_FPoint At(Vec3 p) const { return {(p.x - cx) * ppu + w / 2, h - ((p.y - cy) * ppu + h / 2)}; }
};

Painter::Painter(SDL_Renderer* renderer, std::filesystem::path dataDir, Vec2 logicalSize, bool labels)
    : renderer_(renderer),
      dataDir_(std::move(dataDir)),
      logical_(logicalSize),
      labels_(labels),
      raster_(&PictureFont::Shared()) {
  PictureFont::Shared().WarnOnce();
}

Painter::~Painter() {
  for (auto& [key, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [sprite, list] : pictures_)
    for (PictureTex& t : list)
      if (t.texture) SDL_DestroyTexture(t.texture);
}

void Painter::Paint(const RenderList& list, const SceneCamera* camera) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);  // the bars
  SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
  SDL_FRect all{0, 0, logical_.x, logical_.y};
  SDL_RenderFillRectF(renderer_, &all);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (!camera || !camera->Object()) return;

  Screen s;
  const Vec3 cam = camera->Object()->WorldPosition();
  s.cx = cam.x;
  s.cy = cam.y;
  s.cz = cam.z;
  s.w = logical_.x;
  s.h = logical_.y;
  s.ppu = camera->orthographicSize > 0 ? logical_.y / (2 * camera->orthographicSize) : 0;
  if (!(s.ppu > 0) || !std::isfinite(s.ppu)) return;

  for (const DrawItem& d : list.Items()) {
    SDL_FPoint c[4];
    for (int i = 0; i < 4; ++i) c[i] = s.At(d.corners[i]);
    switch (d.kind) {
      case DrawKind::Sprite:
        DrawSprite(d, s);
        break;
      case DrawKind::Text:
        DrawText(d, s, c);
        break;
      case DrawKind::Line:
        DrawLine(d, list, s);
        break;
      case DrawKind::Burst:
        DrawBurst(d, c);
        break;
    }
  }
}

// The corners must follow the perimeter of a convex shape, because the two triangles share the
// diagonal from a to cc.
void Painter::Quad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint cc, SDL_FPoint d, SDL_Color c) {
  SDL_Vertex v[4] = {{a, c, {0, 0}}, {b, c, {0, 0}}, {cc, c, {0, 0}}, {d, c, {0, 0}}};
  static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, kIdx, 6);
}

void Painter::Fill(const std::vector<SDL_FPoint>& points, const std::vector<int>& indices, SDL_Color c) {
  vertices_.clear();
  for (const SDL_FPoint& p : points) vertices_.push_back({p, c, {0, 0}});
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

// Returns null when the image cannot be had, which sends DrawSprite to the placeholder. The cache
// owns the texture.
SDL_Texture* Painter::Image(const std::string& file) {
  const std::string key = "img:" + file;
  if (auto it = textures_.find(key); it != textures_.end()) return it->second.texture;
  Tex t;
  std::error_code ec;
  const std::filesystem::path p = dataDir_ / file;
  if (std::filesystem::is_regular_file(p, ec)) {
    t.texture = IMG_LoadTexture(renderer_, p.string().c_str());
    if (t.texture) {
      SDL_QueryTexture(t.texture, nullptr, nullptr, &t.w, &t.h);
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
  }
  textures_[key] = t;  // a missing or unreadable file is remembered too: placeholder from now on
  return t.texture;
}

SDL_Texture* Painter::TextTexture(const std::string& text, int pixelSize, int& w, int& h, bool outlined) {
  std::string key = std::string(outlined ? "txo:" : "txt:") + std::to_string(pixelSize) + ":" + text;
  if (auto it = textures_.find(key); it != textures_.end()) {
    w = it->second.w;
    h = it->second.h;
    return it->second.texture;
  }
  if (textures_.size() > 1024) {  // texts that change every frame (counters) must not pile up
    std::erase_if(textures_, [](auto& kv) {
      if (kv.first.rfind("txt:", 0) != 0 && kv.first.rfind("txo:", 0) != 0) return false;
      if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
      return true;
    });
    textSizes_.clear();
  }
  Tex t;
  if (TTF_Font* font = fonts_.At(pixelSize)) {
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* surf = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (surf && outlined) {
      // The rim around the letters, a twelfth of the size wide, white: drawn under them in a
      // colour against theirs, it makes them read on any ground.
      const int r = std::max(1, static_cast<int>(std::lround(pixelSize / 12.0)));
      const int w0 = surf->w, h0 = surf->h, W = w0 + 2 * r, H = h0 + 2 * r;
      std::vector<float> alpha(static_cast<size_t>(w0) * static_cast<size_t>(h0));
      for (int y = 0; y < h0; ++y)
        for (int x = 0; x < w0; ++x)
          alpha[static_cast<size_t>(y) * static_cast<size_t>(w0) + static_cast<size_t>(x)] =
              static_cast<const Uint8*>(surf->pixels)[y * surf->pitch + x * 4 + 3] / 255.0f;
      auto ink = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w0 || y >= h0 ? 0.0f
                                                    : alpha[static_cast<size_t>(y) * static_cast<size_t>(w0) + static_cast<size_t>(x)];
      };
      // Rim: the letters' alpha spread over a disc (a max filter), anti-aliased by its edge.
      std::vector<float> rim(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          float m = 0;
          for (int dy = -r; dy <= r && m < 1; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
              const float fall = std::clamp(static_cast<float>(r) + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
              if (fall > 0) m = std::max(m, ink(x - r + dx, y - r + dy) * fall);
            }
          rim[static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x)] = m;
        }
      SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
      if (out) {
        for (int y = 0; y < H; ++y)
          for (int x = 0; x < W; ++x) {
            Uint8* p = static_cast<Uint8*>(out->pixels) + y * out->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = Channel(rim[static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x)]);
          }
      }
      SDL_FreeSurface(surf);
      surf = out;
    }
    if (surf) {
      t.texture = SDL_CreateTextureFromSurface(renderer_, surf);
      t.w = surf->w;
      t.h = surf->h;
      SDL_FreeSurface(surf);
      if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
  }
  textures_[key] = t;
  w = t.w;
  h = t.h;
  return t.texture;
}

// Keyed by the sprite's address and computed once, so a sprite has to keep its address and outline
// while this painter draws it. Later insertions do not move the returned list.
const std::vector<int>& Painter::Triangles(const Sprite* sprite) {
  auto it = triangles_.find(sprite);
  if (it == triangles_.end()) it = triangles_.emplace(sprite, Triangulate(sprite->Outline())).first;
  return it->second;
}

void Painter::DrawSprite(const DrawItem& d, const Screen& s) {
  SDL_FPoint c[4];
  for (int i = 0; i < 4; ++i) c[i] = s.At(d.corners[i]);
  const Sprite* sp = d.sprite;
  // Nothing of a fully transparent sprite shows (hidden zones): no texture is made for it.
  if (!(d.color.a > 0)) {
    if (labels_) DrawLabel(d, c);
    return;
  }
  if (!sp->image.empty()) {
    if (SDL_Texture* tex = Image(sp->image)) {
      CopyQuad(tex, c, ToSdl(d.color), 0, 0, false);
      return;
    }
  }
  if (sp->image.empty() && DrawPicture(d, s, c)) {
    if (labels_) DrawLabel(d, c);
    return;
  }
  DrawPlaceholder(d, s, c);
  if (labels_) DrawLabel(d, c);
}

bool Painter::DrawPicture(const DrawItem& d, const Screen& s, const SDL_FPoint (&c)[4]) {
  const Sprite* sp = d.sprite;
  if (sp->picture.Empty() || !(sp->size.x > 0) || !(sp->size.y > 0)) return false;
  if (!raster_.Drawable(sp->picture)) return false;
  // Pixels per world unit on the output, the larger of the two axes.
  const float scale = OutputScale(renderer_);
  const float need = std::max(Distance(c[0], c[1]) / sp->size.x, Distance(c[0], c[3]) / sp->size.y) * scale;
  if (!(need > 0.01f) || !std::isfinite(need)) return true;
  // A texture made at least at 0.85 of the size needed is drawn scaled; a new one is made at
  // the size needed, or at the object's size at scale 1 when that is larger. So a pulse, or a
  // tween growing an object in, reuses what was made once, and an object at scale 1 is drawn
  // pixel for pixel.
  std::vector<PictureTex>& made = pictures_[sp];
  const PictureTex* use = nullptr;
  for (const PictureTex& t : made)
    if (t.ppu >= need * 0.85f && (!use || t.ppu < use->ppu)) use = &t;
  if (!use) {
    const float natural = s.ppu * scale;
    PictureTex t;
    t.ppu = std::max(need, natural);
    t.bounds = raster_.Bounds(sp->picture, sp->size);
    RasterImage img = raster_.Render(sp->picture, sp->size, t.ppu);
    if (img.width > 0 && img.height > 0) {
      // In the window's own layout (bytes B, G, R, A), so the software renderer copies it as is.
      t.opaque = true;
      for (size_t i = 0; i < img.rgba.size(); i += 4) {
        std::swap(img.rgba[i], img.rgba[i + 2]);
        t.opaque = t.opaque && img.rgba[i + 3] == 255;
      }
      t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
      if (t.texture) SDL_UpdateTexture(t.texture, nullptr, img.rgba.data(), img.width * 4);
      t.w = img.width;
      t.h = img.height;
    }
    made.push_back(t);
    ++pictureCount_;
    use = &made.back();
  }
  if (!use->texture) return true;
  const SDL_Color col = ToSdl(d.color);
  // The bounds, from the box's centre in world units, onto the box's corners on screen.
  const BoxBounds& b = use->bounds;
  auto at = [&](float x, float y) {
    const float u = x / sp->size.x + 0.5f, v = y / sp->size.y + 0.5f;
    return SDL_FPoint{c[0].x + (c[1].x - c[0].x) * u + (c[3].x - c[0].x) * v,
                      c[0].y + (c[1].y - c[0].y) * u + (c[3].y - c[0].y) * v};
  };
  const SDL_FPoint q[4] = {at(b.x0, b.y0), at(b.x1, b.y0), at(b.x1, b.y1), at(b.x0, b.y1)};
  CopyQuad(use->texture, q, col, use->w, use->h, use->opaque);
  return true;
}

// The texture's bottom-left, bottom-right, top-right and top-left corners at q. A rectangle
// (turned, flipped or not) is a copy, which renderers do best (the software one copies an
// unturned one as is, and takes a textured quad for a rectangle less reliably); any other shape
// a textured quad. texW, texH: the texture's size, to copy it pixel for pixel when drawn at it;
// opaque: no pixel of it is see-through, so an unturned opaque copy needs no blending.
void Painter::CopyQuad(SDL_Texture* tex, const SDL_FPoint (&q)[4], SDL_Color col, int texW, int texH,
                       bool opaque) {
  const float ux = q[1].x - q[0].x, uy = q[1].y - q[0].y;  // the texture's x axis
  const float vx = q[3].x - q[0].x, vy = q[3].y - q[0].y;  // its y axis, upwards
  const float w = std::hypot(ux, uy), h = std::hypot(vx, vy);
  const bool rect = w > 1e-3f && h > 1e-3f && std::fabs(ux * vx + uy * vy) < 1e-3f * w * h &&
                    std::hypot(q[2].x - (q[1].x + vx), q[2].y - (q[1].y + vy)) < 0.25f;
  if (!rect) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_Vertex v[4] = {{q[0], col, {0, 1}}, {q[1], col, {1, 1}}, {q[2], col, {1, 0}}, {q[3], col, {0, 0}}};
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, kIdx, 6);
    return;
  }
  SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(tex, col.a);
  // Clockwise on screen; a mirror image (the y axis pointing down) is a flip.
  double angle = std::atan2(static_cast<double>(uy), static_cast<double>(ux)) * 180.0 / M_PI;
  int flip = SDL_FLIP_NONE;
  if (ux * vy - uy * vx > 0) {
    if (std::fabs(angle) > 90) {
      flip = SDL_FLIP_HORIZONTAL;
      angle = angle > 0 ? angle - 180 : angle + 180;
    } else {
      flip = SDL_FLIP_VERTICAL;
    }
  }
  if (std::fabs(angle) < 0.01) angle = 0;
  SDL_SetTextureBlendMode(tex, opaque && col.a == 255 && angle == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_FPoint centre{(q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2};
  SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  if (angle == 0 && texW > 0 && texH > 0) {
    // Within a pixel of the texture's own size: pixel for pixel, on whole pixels.
    const float scale = OutputScale(renderer_);
    const float ow = static_cast<float>(texW) / scale, oh = static_cast<float>(texH) / scale;
    if (std::fabs(w - ow) < 1 && std::fabs(h - oh) < 1) {
      dst = {std::round((centre.x - ow / 2) * scale) / scale, std::round((centre.y - oh / 2) * scale) / scale, ow, oh};
    }
  }
  if (angle == 0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
  else
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Painter::DrawPlaceholder(const DrawItem& d, const Screen&, const SDL_FPoint (&c)[4]) {
  const Sprite* sp = d.sprite;
  if (!(sp->size.x > 0) || !(sp->size.y > 0)) return;
  // The lower left corner relative to the pivot. For size 2x1 and pivot (0.5, 0.5) it is (-1,
  // -0.5), so the outline point (0, 0) becomes the fractions 0.5, 0.5, the middle of the quad.
  const Vec2 lo{-sp->pivot.x * sp->size.x, -sp->pivot.y * sp->size.y};
  const std::vector<Vec2> outline = sp->Outline();
  scratch_.clear();
  for (const Vec2& p : outline) {
    const float a = (p.x - lo.x) / sp->size.x, b = (p.y - lo.y) / sp->size.y;
    // Measuring along the quad's own bottom and left edges carries over its rotation and scale.
    scratch_.push_back({c[0].x + (c[1].x - c[0].x) * a + (c[3].x - c[0].x) * b,
                        c[0].y + (c[1].y - c[0].y) * a + (c[3].y - c[0].y) * b});
  }
  const SDL_Color fill = ToSdl(d.color);
  Fill(scratch_, Triangles(sp), fill);

  // Rim: two output pixels inside the outline, darker, so a white sprite on white still shows.
  const float rim = 2.0f / OutputScale(renderer_);
  double area = 0;
  const size_t n = scratch_.size();
  for (size_t i = 0; i < n; ++i) {
    const SDL_FPoint a = scratch_[i], b = scratch_[(i + 1) % n];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  // No area means no inner side to put the rim on.
  if (area == 0) return;
  const float side = area > 0 ? 1.0f : -1.0f;
  const SDL_Color dark{static_cast<Uint8>(fill.r * 0.6), static_cast<Uint8>(fill.g * 0.6),
                       static_cast<Uint8>(fill.b * 0.6), fill.a};
  for (size_t i = 0; i < n; ++i) {
    const SDL_FPoint a = scratch_[i], b = scratch_[(i + 1) % n];
    const float len = Distance(a, b);
    if (len < 1e-3f) continue;
    // The edge's normal, turned inward by side. In a shape of positive area, an edge running right
    // gets a rim below it, where y is larger.
    const SDL_FPoint in{-(b.y - a.y) / len * rim * side, (b.x - a.x) / len * rim * side};
    Quad(a, b, {b.x + in.x, b.y + in.y}, {a.x + in.x, a.y + in.y}, dark);
  }
}

void Painter::DrawLabel(const DrawItem& d, const SDL_FPoint (&c)[4]) {
  const std::string label = LabelOf(d.sprite->path);
  if (label.empty() || d.color.a <= 0.05f) return;
  const float scale = OutputScale(renderer_);
  const float boxW = Distance(c[0], c[1]), boxH = Distance(c[0], c[3]);
  const SDL_FPoint center = Lerp(c[0], c[2], 0.5f);
  // Tries the largest size first and draws nothing if even 9 does not fit. Text is rendered in
  // output pixels to stay sharp, then divided back: at scale 1.5, size 14 is rendered at 21, and a
  // 90x30 texture takes 60x20 logical pixels, which needs a box of at least 66x22.
  for (int size : {14, 11, 9}) {
    int tw = 0, th = 0;
    SDL_Texture* tex = TextTexture(label, static_cast<int>(std::lround(size * scale)), tw, th);
    if (!tex) return;
    const float w = static_cast<float>(tw) / scale, h = static_cast<float>(th) / scale;
    double angle = 0;
    if (w + 6 <= boxW && h + 2 <= boxH) {
      angle = AngleOf(c[0], c[1]);
    } else if (boxH > boxW && w + 6 <= boxH && h + 2 <= boxW) {
      angle = AngleOf(c[0], c[3]);  // turned along a narrow sprite
    } else {
      continue;
    }
    // Weighted brightness picks the ink: white gives 1 and dark text, pure red gives 0.299 and
    // light text.
    const float lum = 0.299f * d.color.r + 0.587f * d.color.g + 0.114f * d.color.b;
    const Uint8 ink = lum > 0.55f ? 40 : 245;
    // The texture is shared by all draws of the same text and size, so both mods must be set again
    // before each draw.
    SDL_SetTextureColorMod(tex, ink, ink, ink);
    SDL_SetTextureAlphaMod(tex, Channel(0.8f * d.color.a));
    const SDL_FRect dst{center.x - w / 2, center.y - h / 2, w, h};
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, Readable(angle), nullptr, SDL_FLIP_NONE);
    return;
  }
}

void Painter::DrawText(const DrawItem& d, const Screen& s, const SDL_FPoint (&c)[4]) {
  const float scale = OutputScale(renderer_);
  const float lineHeight = Distance(c[0], c[3]);  // the text's box is one line high
  if (!(lineHeight >= 2) || lineHeight > 4096) return;
  // DejaVu's line is about 1.16 of its size.
  const float need = lineHeight * scale / 1.164f;
  // A size made before from 0.8 of the one needed up is drawn scaled; a new one is made at
  // least at the text's size at scale 1 (a tenth above it when larger), so a pulse or a text
  // growing in makes its texture once.
  std::vector<int>& sizes = textSizes_[*d.text];
  int size = 0;
  for (int made : sizes)
    if (made >= need * 0.8f && (size == 0 || made < size)) size = made;
  if (size == 0) {
    const float natural = d.lineHeight * s.ppu * scale / 1.164f;
    const float want = need < natural ? natural : need < 20 ? need : need * 1.1f;
    size = static_cast<int>(std::clamp(std::ceil(want), 4.0f, 512.0f));
    sizes.push_back(size);
  }
  const SDL_Color col = ToSdl(d.color);
  const float lum = 0.299f * d.color.r + 0.587f * d.color.g + 0.114f * d.color.b;
  const Uint8 rim = lum > 0.45f ? 20 : 250;
  const float k = need / static_cast<float>(size) / scale;
  const SDL_FPoint center = Lerp(c[0], c[2], 0.5f);
  const double angle = Readable(AngleOf(c[0], c[1]));
  for (bool outlined : {true, false}) {
    int tw = 0, th = 0;
    SDL_Texture* tex = TextTexture(*d.text, size, tw, th, outlined);
    if (!tex) return;
    if (outlined) {
      SDL_SetTextureColorMod(tex, rim, rim, rim);
      SDL_SetTextureAlphaMod(tex, Channel(0.8f * d.color.a));
    } else {
      SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(tex, col.a);
    }
    const float w = static_cast<float>(tw) * k, h = static_cast<float>(th) * k;
    const SDL_FRect dst{center.x - w / 2, center.y - h / 2, w, h};
    if (angle == 0)
      SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    else
      SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
  }
}

void Painter::DrawLine(const DrawItem& d, const RenderList& list, const Screen& s) {
  const float half = d.width * s.ppu / 2;
  if (!(half > 0)) return;
  const SDL_Color col = ToSdl(d.color);
  const Vec3* pts = list.Points().data() + d.firstPoint;
  // Adding to i instead of subtracting from the unsigned count keeps a line of zero points from
  // wrapping round.
  for (uint32_t i = 0; i + 1 < d.pointCount; ++i) {
    Vec3 a = pts[i], b = pts[i + 1];
    // Parts behind the camera's plane are not seen.
    const bool aBehind = a.z < s.cz, bBehind = b.z < s.cz;
    if (aBehind && bBehind) continue;
    if (aBehind || bBehind) {
      // The ends lie on different sides of the plane, so the divisor is not zero. With the camera
      // at z = -10 and ends at -12 and -8, t is 2 / 4, and the hidden end moves to the middle.
      const float t = (s.cz - a.z) / (b.z - a.z);
      Vec3 cut = a + (b - a) * t;
      (aBehind ? a : b) = cut;
    }
    const SDL_FPoint p = s.At(a), q = s.At(b);
    const float len = Distance(p, q);
    // Guards the divisions by len, also for segments that run only in depth and so shrink to a
    // point.
    if (len < 1e-3f) continue;
    const SDL_FPoint n{-(q.y - p.y) / len * half, (q.x - p.x) / len * half};
    // Ends stretched by half the width so the joints of a bent line close.
    const SDL_FPoint e{(q.x - p.x) / len * half, (q.y - p.y) / len * half};
    // Only the start of a segment after the first is pulled back; its end stays in place.
    const SDL_FPoint p0{p.x - (i > 0 ? e.x : 0), p.y - (i > 0 ? e.y : 0)};
    Quad({p0.x + n.x, p0.y + n.y}, {q.x + n.x, q.y + n.y}, {q.x - n.x, q.y - n.y}, {p0.x - n.x, p0.y - n.y}, col);
  }
}

void Painter::DrawBurst(const DrawItem& d, const SDL_FPoint (&c)[4]) {
  static const Color kPalette[5] = {{1.0f, 0.85f, 0.3f}, {1.0f, 0.5f, 0.7f}, {0.45f, 0.8f, 1.0f},
                                    {0.55f, 0.95f, 0.6f}, {1.0f, 1.0f, 1.0f}};
  constexpr int kParticles = 18;
  const SDL_FPoint center = Lerp(c[0], c[2], 0.5f);
  const float size = std::max(Distance(c[0], c[1]), Distance(c[0], c[3]));
  const float round = d.duration > 0.05f ? std::min(d.duration, 1.2f) : 0.6f;
  // The burst repeats every round. With duration 2 the round is 1.2, so age 1.5 gives p = 0.3 /
  // 1.2 = 0.25 and a spread of 1 - 0.75 * 0.75 = 0.4375.
  const float p = std::clamp(std::fmod(std::max(d.age, 0.0f), round) / round, 0.0f, 1.0f);
  const float spread = 1 - (1 - p) * (1 - p);  // fast out, then slow
  for (int i = 0; i < kParticles; ++i) {
    // A fixed value from 0 to 1 for each index, not a random one: a particle keeps its path from
    // frame to frame with no state stored.
    const float jitter = std::sin(static_cast<float>(i) * 12.9898f) * 0.5f + 0.5f;
    const float angle = static_cast<float>(i) * 2 * static_cast<float>(M_PI) / kParticles + 0.35f * jitter;
    const float r = size * (0.25f + 0.65f * spread * (0.6f + 0.4f * jitter));
    const float dot = size * 0.07f * (1.1f - 0.6f * p);
    const Color tone = kPalette[i % 5] * d.color;
    // Opacity falls to 15% of the tone's alpha at the end of a round.
    const SDL_Color col = ToSdl({tone.r, tone.g, tone.b, tone.a * (1 - p * 0.85f)});
    const SDL_FPoint at{center.x + std::cos(angle) * r, center.y + std::sin(angle) * r};
    Quad({at.x, at.y - dot}, {at.x + dot, at.y}, {at.x, at.y + dot}, {at.x - dot, at.y}, col);
  }
}

}  // namespace mg::window
