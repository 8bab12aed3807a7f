// 2D shapes (pointer picking and overlaps) and 3D shapes (screen-ray tests of buttons).
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace mg {

// A 2D shape on an object. It belongs to the Body2D on its object or its nearest ancestor;
// without one it is static and follows its object.
class Shape2D : public Component {
  MG_CLASS(Shape2D, Component)
 public:
  Shape2D() { isShape2D_ = true; }
  bool isTrigger = false;
  Vec2 offset;

  bool IsTrigger() const { return isTrigger; }
  void SetTrigger(bool t);
  // World-space outline test (x and y; z is ignored).
  virtual bool ContainsWorldPoint(Vec2 p) const = 0;
  // The shape's outline in the object's local units (circle: approximated), offset applied.
  virtual std::vector<Vec2> LocalOutline() const = 0;
  static void Describe(ClassBuilder<Shape2D>& c);

  // Physics bookkeeping (opaque to everything but the physics layer).
  void* physicsData = nullptr;

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnEnabledChanged() override;
  // The object's point in local units, or false when its scale makes that impossible.
  bool ToLocal(Vec2 world, Vec2& local) const;
};

class BoxShape2D : public Shape2D {
  MG_CLASS(BoxShape2D, Shape2D)
 public:
  Vec2 size;  // zero: taken from the object's drawing when attached
  bool ContainsWorldPoint(Vec2 p) const override;
  std::vector<Vec2> LocalOutline() const override;
  static void Describe(ClassBuilder<BoxShape2D>& c);

 protected:
  void OnAttach() override;
};

class CircleShape2D : public Shape2D {
  MG_CLASS(CircleShape2D, Shape2D)
 public:
  float radius = 0.5f;
  bool ContainsWorldPoint(Vec2 p) const override;
  std::vector<Vec2> LocalOutline() const override;
  static void Describe(ClassBuilder<CircleShape2D>& c);
};

// Outline in local units; empty when attached: taken from the sprite of the object.
class PolygonShape2D : public Shape2D {
  MG_CLASS(PolygonShape2D, Shape2D)
 public:
  std::vector<Vec2> points;
  bool ContainsWorldPoint(Vec2 p) const override;
  std::vector<Vec2> LocalOutline() const override;
  static void Describe(ClassBuilder<PolygonShape2D>& c);

 protected:
  void OnAttach() override;
};

// 3D shapes: only screen rays test them.
class Shape3D : public Component {
  MG_CLASS(Shape3D, Component)
 public:
  // Distance along the ray to the first hit, if within maxDistance.
  virtual bool Raycast(const PickRay& ray, float maxDistance, float* distance) const = 0;
};

class BoxShape : public Shape3D {
  MG_CLASS(BoxShape, Shape3D)
 public:
  Vec3 center;
  Vec3 size;  // x and y zero when attached: taken from the drawing's extent
  bool Raycast(const PickRay& ray, float maxDistance, float* distance) const override;
  static void Describe(ClassBuilder<BoxShape>& c);

 protected:
  void OnAttach() override;
  void OnDetach() override;
};

// Hit test of one shape; an inactive object or a disabled shape is never hit.
bool RayHitsShape(const Shape3D* shape, const PickRay& ray, float maxDistance,
                  float* distance = nullptr);

}  // namespace mg
