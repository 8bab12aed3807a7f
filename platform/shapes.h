// 2D shapes (pointer picking and overlaps) and 3D shapes (screen-ray tests of buttons).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace mg {

class Shape2D;

namespace detail {
// Where a shape field keeps its value; a point also reads as .x and .y.
template <class T>
struct ShapeFieldValue {
  explicit ShapeFieldValue(T v) : value_(std::move(v)) {}
  T value_;
};
template <>
struct ShapeFieldValue<Vec2> {
  explicit ShapeFieldValue(Vec2 v) : value_(v) {}
  Vec2 value_;
  const float& x = value_.x;
  const float& y = value_.y;
};
// Tells the physics layer that a field of an attached shape took a new value.
void ShapeFieldWritten(Shape2D* shape);
}  // namespace detail

// A field of a 2D shape that its physics geometry is built from. It reads and is assigned like
// a plain T; an assignment that changes the value marks the shape for the next physics step, so
// a shape at rest costs nothing there. Parts are read-only (assign the whole value).
template <class T>
class ShapeField : public detail::ShapeFieldValue<T> {
  using Base = detail::ShapeFieldValue<T>;

 public:
  explicit ShapeField(Shape2D* owner, T value = T{}) : Base(std::move(value)), owner_(owner) {}
  ShapeField(const ShapeField&) = delete;
  ShapeField& operator=(const ShapeField& o) { return *this = o.Get(); }
  ShapeField& operator=(const T& v) {
    if (!(this->value_ == v)) {
      this->value_ = v;
      detail::ShapeFieldWritten(owner_);
    }
    return *this;
  }
  ShapeField& operator=(T&& v) {
    if (!(this->value_ == v)) {
      this->value_ = std::move(v);
      detail::ShapeFieldWritten(owner_);
    }
    return *this;
  }

  const T& Get() const { return this->value_; }
  operator const T&() const { return this->value_; }  // NOLINT: reads as the plain value
  const T* operator->() const { return &this->value_; }
  friend bool operator==(const ShapeField& a, const T& b) { return a.value_ == b; }
  friend bool operator==(const ShapeField& a, const ShapeField& b) { return a.value_ == b.value_; }

  // Lists (a polygon's points) read as the list.
  auto size() const requires requires(const T& t) { t.size(); } { return this->value_.size(); }
  bool empty() const requires requires(const T& t) { t.empty(); } { return this->value_.empty(); }
  auto begin() const requires requires(const T& t) { t.begin(); } { return this->value_.begin(); }
  auto end() const requires requires(const T& t) { t.end(); } { return this->value_.end(); }
  decltype(auto) operator[](std::size_t i) const requires requires(const T& t) { t[i]; } {
    return this->value_[i];
  }

 private:
  Shape2D* owner_;
};

// Read, written and copied by the registry as the plain value, through the assignment.
template <class T>
struct FieldTraits<ShapeField<T>> {
  static FieldType Describe() { return FieldTraits<T>::Describe(); }
  static void ReadInto(FieldReader& r, ShapeField<T>& v) {
    T t = v.Get();
    FieldTraits<T>::ReadInto(r, t);
    v = std::move(t);
  }
  static void WriteFrom(FieldWriter& w, const ShapeField<T>& v) { FieldTraits<T>::WriteFrom(w, v.Get()); }
  static void Copy(ShapeField<T>& d, const ShapeField<T>& s, const CloneMap& m) {
    T t = d.Get();
    FieldTraits<T>::Copy(t, s.Get(), m);
    d = std::move(t);
  }
};

// A 2D shape on an object. It belongs to the Body2D on its object or its nearest ancestor;
// without one it is static and follows its object.
class Shape2D : public Component {
  MG_CLASS(Shape2D, Component)
 public:
  Shape2D() { isShape2D_ = true; }
  ShapeField<bool> isTrigger{this, false};
  ShapeField<Vec2> offset{this};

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
  ShapeField<Vec2> size{this};  // zero: taken from the object's drawing when attached
  bool ContainsWorldPoint(Vec2 p) const override;
  std::vector<Vec2> LocalOutline() const override;
  static void Describe(ClassBuilder<BoxShape2D>& c);

 protected:
  void OnAttach() override;
};

class CircleShape2D : public Shape2D {
  MG_CLASS(CircleShape2D, Shape2D)
 public:
  ShapeField<float> radius{this, 0.5f};
  bool ContainsWorldPoint(Vec2 p) const override;
  std::vector<Vec2> LocalOutline() const override;
  static void Describe(ClassBuilder<CircleShape2D>& c);
};

// Outline in local units; empty when attached: taken from the sprite of the object.
class PolygonShape2D : public Shape2D {
  MG_CLASS(PolygonShape2D, Shape2D)
 public:
  ShapeField<std::vector<Vec2>> points{this};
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
