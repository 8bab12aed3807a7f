// 2D physics: bodies, springs and the overlap pass. The engine calls Step once per fixed
// physics step, after the scripts' OnPhysicsStep.
#pragma once

#include <memory>

#include "platform/math.h"
#include "platform/object.h"

namespace mg {

class Engine;
class Shape2D;

// A moving body. Shapes on its object and below (down to another body) belong to it.
class Body2D : public Component {
  MG_CLASS(Body2D, Component)
 public:
  bool kinematic = false;
  float gravityScale = 1;
  bool fixedAngle = false;

  bool IsKinematic() const { return kinematic; }
  Vec2 Velocity() const;
  void SetVelocity(Vec2 v);
  void AddForce(Vec2 force);
  float Mass() const;
  static void Describe(ClassBuilder<Body2D>& c);

  void* physicsData = nullptr;

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnEnabledChanged() override;
};

// A spring from this object's body to a connected body.
class SpringLink2D : public Component {
  MG_CLASS(SpringLink2D, Component)
 public:
  Ref<Body2D> connectedBody;
  float distance = 0;  // rest length; 0: the distance when attached
  float frequency = 2;
  float dampingRatio = 0.2f;
  static void Describe(ClassBuilder<SpringLink2D>& c);

  void* physicsData = nullptr;

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnEnabledChanged() override;
};

class Physics2D {
 public:
  explicit Physics2D(Engine& engine);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  void Step(float dt);
  Vec2 Gravity() const;
  void SetGravity(Vec2 g);

  // Bookkeeping called by the components.
  void ShapeChanged(Shape2D* shape, bool present);
  void ShapeRemoved(Shape2D* shape);  // detached for good: its record goes at the next sync
  void ShapeMarked(Shape2D* shape);   // marked for removal: it leaves the world at the next step
  void ShapeEdited(Shape2D* shape);   // a field its geometry is built from took a new value
  void BodyChanged(Body2D* body, bool present);
  void SpringChanged(SpringLink2D* spring, bool present);

  // The shape's physics geometry as it stands after bringing the world up to date: whether it
  // holds a world point, and how many convex chunks it was split into (0: nothing usable).
  bool ShapeContainsPoint(const Shape2D* shape, Vec2 world);
  int ChunkCount(const Shape2D* shape);

  struct Impl;
  Impl& GetImpl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace mg
