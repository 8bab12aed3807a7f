// What a frame shows: every drawing of the running scene and of the kept objects, in the order a
// renderer paints them. Headless and pure: it reads the scene and knows nothing of a screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace mg {

class ClassInfo;
class Component;
class Engine;
class SceneCamera;
class SceneObject;
struct Sprite;

enum class DrawKind : uint8_t {
  Sprite,  // SpriteImage, AtlasSprite (with the frame its FrameAnimator shows)
  Text,    // BitmapText
  Line,    // Polyline
  Burst,   // a playing ParticleEmitter
};

struct DrawItem {
  DrawKind kind = DrawKind::Sprite;
  int drawOrder = 0;
  const Component* source = nullptr;
  const SceneObject* object = nullptr;
  // World space corners of the local rectangle (min, min), (max, min), (max, max), (min, max):
  // a sprite's size rectangle around its pivot, a text's box, a burst's square. A line's
  // corners are its points' bounds.
  Vec3 corners[4];
  // Asset colour x component colour x the object's tint (a burst: the tint).
  Color color;
  const Sprite* sprite = nullptr;     // Sprite
  const std::string* text = nullptr;  // Text: the component's own string
  float lineHeight = 0;               // Text: world units at scale 1
  uint32_t firstPoint = 0;            // Line: world points in RenderList::Points()
  uint32_t pointCount = 0;
  float width = 0;                    // Line: world units
  float age = 0;                      // Burst: seconds since it started playing
  float duration = 0;                 // Burst: its duration (loops: one round)
};

class RenderList {
 public:
  // Collects the drawings of every active object (active in the tree) whose drawing component is
  // enabled: sorted by draw order, ties in tree order (the scene's objects, then the kept ones;
  // a parent before its children, components in attachment order). Reuses its storage.
  void Build(const Engine& engine);
  const std::vector<DrawItem>& Items() const { return items_; }
  const std::vector<Vec3>& Points() const { return points_; }

 private:
  struct Frame;
  void Visit(const SceneObject* obj, const Frame& parent, double now);
  uint8_t KindOf(const ClassInfo& cls);

  std::vector<DrawItem> items_;
  std::vector<Vec3> points_;
  std::vector<std::pair<const ClassInfo*, uint8_t>> kinds_;  // class -> what it draws
};

// What one drawing component shows, by the rules Build uses, whether or not it is drawn now.
struct DrawnLook {
  // SpriteImage: its sprite; AtlasSprite: the frame its object's FrameAnimator shows, else its
  // own; null for the other drawings.
  const Sprite* sprite = nullptr;
  Color color;  // the component's own colour (a burst: white)
  Color tint;   // the object's tint
  // Colour x tint: what a text, line or burst is drawn with, and what a sprite's own colour is
  // drawn under.
  Color Drawn() const { return color * tint; }
};
DrawnLook LookOf(const Component& drawing);

// Whether an item's rectangle (the x and y bounds of its corners) overlaps what the camera
// sees; the camera must be attached to an object.
bool InView(const DrawItem& item, const SceneCamera& camera);

}  // namespace mg
