/*
 * Animates single objects in three ways. The tween effects issue their tweens on the first frame
 * and then stay idle, the routine effects loop over timed waits and switch colours, and the
 * followers read the pointer at each physics step. SlideEffect stands apart: its routine has to be
 * started by a caller, and its done flag is static, so all instances share it.
 */
#include "frame/effects.h"

#include "platform/camera.h"
#include "platform/media.h"
#include "platform/tween.h"

namespace frame {

// ---- tween effects ----

void DownArrowEffect::OnFirstFrame() {
  // The start place is read here, so the object must be in position before its first frame: from y
  // = 2 the bob runs between 2 and 1.8. The target's z is 0, whatever depth the object had.
  mg::Vec3 p = Self()->WorldPosition();
  mg::TweenMove(Self(), mg::TweenRequest()
                            .Position({p.x, p.y - 0.2f, 0})
                            .Time(0.5f)
                            .Ease(mg::Easing::EaseOutSine)
                            .Loop(mg::LoopMode::PingPong));
}

void LeftArrowEffect::OnFirstFrame() {
  mg::Vec3 p = Self()->WorldPosition();
  mg::TweenMove(Self(), mg::TweenRequest()
                            .Position({p.x + 0.2f, p.y, 0})
                            .Time(0.5f)
                            .Ease(mg::Easing::EaseOutSine)
                            .Loop(mg::LoopMode::PingPong));
}

void ArrowEffect::OnFirstFrame() {
  // Paced by speed instead of time: from a width of 1 the way to 0.98 is 0.02 units, which at 0.1
  // per second takes 0.2 s.
  mg::TweenScale(Self(), mg::TweenRequest()
                             .X(0.98f)
                             .Speed(0.1f)
                             .Ease(mg::Easing::Linear)
                             .Loop(mg::LoopMode::PingPong));
}

void ButtonEffect::OnFirstFrame() {
  // This turn sets one end of the swing and the tween's target the other. From an angle of 0 the
  // object rocks between 5 and -5, 10 degrees or about 0.22 s per pass.
  Self()->TurnObject({0, 0, 5});
  mg::TweenRotate(Self(), mg::TweenRequest()
                              .Z(-5)
                              .Speed(45)
                              .Ease(mg::Easing::Linear)
                              .Loop(mg::LoopMode::PingPong));
}

void ScaleBtnEffect::OnFirstFrame() {
  mg::TweenScale(Self(), mg::TweenRequest()
                             .X(1.1f)
                             .Y(1.1f)
                             .Time(0.5f)
                             .Ease(mg::Easing::EaseOutElastic)
                             .Loop(mg::LoopMode::PingPong));
}

void JallyEffect::Describe(mg::ClassBuilder<JallyEffect>& c) {
  c.Field("ScaleEffectX", &JallyEffect::ScaleEffectX)
      .Field("ScaleEffectY", &JallyEffect::ScaleEffectY)
      .Field("RotateEffectZ", &JallyEffect::RotateEffectZ)
      .Field("time", &JallyEffect::time);
}

void StartJellyWobble(mg::SceneObject* obj, float scaleX, float scaleY, float rotateZ, float time) {
  // Both ends come from the state at the call, so starting again during a wobble would build on a
  // half-way shape. A scale of (1, 1) with changes of -0.15 and 0.2 swings to (0.85, 1.2). Scale
  // and tilt are separate tweens with their own easing, kept in step by the shared time.
  mg::Vec3 s = obj->LocalScale();
  float a = obj->WorldAngles().z;
  mg::TweenScale(obj, mg::TweenRequest()
                          .X(s.x + scaleX)
                          .Y(s.y + scaleY)
                          .Time(time)
                          .Ease(mg::Easing::EaseInOutBounce)
                          .Loop(mg::LoopMode::PingPong));
  mg::TweenRotate(obj, mg::TweenRequest()
                           .Z(a + rotateZ)
                           .Time(time)
                           .Ease(mg::Easing::EaseInOutBack)
                           .Loop(mg::LoopMode::PingPong));
}

void JallyEffect::OnFirstFrame() { StartJellyWobble(Self(), ScaleEffectX, ScaleEffectY, RotateEffectZ, time); }

void RotateBy::OnFirstFrame() {
  mg::TweenRotateBy(Self(), mg::TweenRequest().Z(-400).Speed(45).Delay(0).Loop(mg::LoopMode::PingPong));
}

void Rotation::OnFirstFrame() {
  Self()->TurnObject({0, 0, 5});
  // No loop mode is set, so this spin runs one way to its target instead of swinging back.
  mg::TweenRotate(Self(), mg::TweenRequest().Z(-15000).Speed(20).Ease(mg::Easing::Linear));
}

// ---- routine effects ----

void BlinkEffect::OnFirstFrame() { StartRoutine(blinkEffect()); }

mg::Routine BlinkEffect::blinkEffect() {
  auto* sprite = mg::Require(Self()->FindComponent<mg::AtlasSprite>(), "AtlasSprite");
  const mg::Ref<mg::AtlasSprite> ref(sprite);
  for (;;) {
    // Only the alpha changes, so the object stays active while it is hidden. Each phase draws its
    // own random length.
    ref->SetColor({1, 1, 1, 0});
    time = RandomRange(0.0f, 1.0f);
    co_await mg::WaitSeconds{time};
    ref->SetColor({1, 1, 1, 1});
    time = RandomRange(0.0f, 1.0f);
    co_await mg::WaitSeconds{time};
  }
}

void Eyes_Script::Describe(mg::ClassBuilder<Eyes_Script>& c) {
  c.Field("open", &Eyes_Script::open).Field("close", &Eyes_Script::close);
}

void Eyes_Script::OnFirstFrame() { StartRoutine(Eye()); }

// One full turn of the loop lasts open + close seconds. With the defaults the own sprite shows for
// 1.5 s and the child's for 0.5 s.
mg::Routine Eyes_Script::Eye() {
  for (;;) {
    co_await mg::WaitSeconds{open};
    auto* own = mg::Require(Self()->FindComponent<mg::SpriteImage>(), "SpriteImage");
    auto* child = mg::Require(Self()->ChildAt(0)->FindComponent<mg::SpriteImage>(),
                              "SpriteImage of the first child");
    own->SetColor({1, 1, 1, 1});
    child->SetColor({1, 1, 1, 0});
    co_await mg::WaitSeconds{close};
    // Looked up again because the components or the first child may have been replaced during the
    // wait.
    own = mg::Require(Self()->FindComponent<mg::SpriteImage>(), "SpriteImage");
    child = mg::Require(Self()->ChildAt(0)->FindComponent<mg::SpriteImage>(),
                        "SpriteImage of the first child");
    own->SetColor({1, 1, 1, 0});
    child->SetColor({1, 1, 1, 1});
  }
}

// ---- pointer followers ----

void Eyes_Mobility::Describe(mg::ClassBuilder<Eyes_Mobility>& c) {
  c.Field("maxStretch", &Eyes_Mobility::maxStretch);
}

void Eyes_Mobility::OnFirstFrame() {
  mg::SpringLink2D* link = mg::Require(Self()->FindComponent<mg::SpringLink2D>(), "SpringLink2D");
  spring = link;
  mg::Body2D* connected = mg::Require(link->connectedBody, "connectedBody");
  catapult = connected->Object();
  mg::Require(Self()->FindComponent<mg::Body2D>(), "Body2D");
  rayToMouse.SetOrigin(catapult->WorldPosition());
  // Squared once so that Dragging can compare distances without a square root: 3 gives 9. A later
  // change to maxStretch does not reach this value.
  maxStretchSqr = maxStretch * maxStretch;
  // Set last: the physics and frame callbacks return at once until the lookups above have passed.
  ready_ = true;
}

void Eyes_Mobility::OnPhysicsStep() {
  if (!ready_) return;
  // Runs before the press test, so following begins one physics step after the press. The spring
  // is disabled at the press so that it no longer pulls against the pointer.
  if (clickedOn) Dragging();
  if (PointerWentDown()) {
    if (spring) mg::SetComponentEnabled(spring.Get(), false);
    clickedOn = true;
  }
}

void Eyes_Mobility::Dragging() {
  LogLine("yes..............");
  mg::Vec3 p = mg::ScreenToWorld(MainCamera().Get(), PointerPosition());
  mg::Vec3 c = catapult ? catapult->WorldPosition() : rayToMouse.Origin();
  mg::Vec2 d{p.x - c.x, p.y - c.y};
  // With a maxStretch of 3, a pointer at an offset of (4, 3) has a squared distance of 25, above
  // 9, so the object is placed 3 units out in that direction instead of under the pointer.
  if (d.SqrLength() > maxStretchSqr) {
    rayToMouse.SetDirection({d.x, d.y, 0});
    p = rayToMouse.GetPoint(maxStretch);
  }
  Self()->SetWorldPosition({p.x, p.y, 0});
}

void Eyes_Mobility::OnFrame() {
  if (!ready_ || !spring || spring->IsRemovalPending()) return;
  mg::Body2D* body = Self()->FindComponent<mg::Body2D>();
  if (!body) return;
  // A speed lower than in the last frame means the spring has begun to brake the body. The spring
  // is then removed and the faster velocity restored, so the braking is undone: 5 followed by 4
  // goes back to 5. Kinematic bodies are left out.
  if (!body->IsKinematic() && prevVelocity.SqrLength() > body->Velocity().SqrLength()) {
    mg::DestroyObject(spring.Get());
    body->SetVelocity(prevVelocity);
  }
  if (!clickedOn) prevVelocity = body->Velocity();
}

void PaticlesMobility::OnPhysicsStep() {
  mg::Vec3 p = mg::ScreenToWorld(MainCamera().Get(), PointerPosition());
  mg::SceneObject* self = Self();
  // The direction is taken before the move, while the old position still differs from the
  // pointer's. The x and y angles are then cleared, so that only the turn within the 2D plane
  // remains.
  self->SetWorldRotation(mg::RotationLookingAlong(self->WorldPosition() - p, {0, 0, 1}));
  self->SetWorldAngles({0, 0, self->WorldAngles().z});
  self->SetWorldPosition(p);
}

// ---- SlideEffect ----

bool SlideEffect::isSlideEffectDone = true;

SlideEffect::SlideEffect(float angle_, float time_, float speed_, std::string axis_)
    : angle(angle_), time(time_), speed(speed_), axis(std::move(axis_)) {}

void SlideEffect::rotateDone() { isSlideEffectDone = true; }

void SlideEffect::Describe(mg::ClassBuilder<SlideEffect>& c) {
  c.StaticMethod("rotateDone", &SlideEffect::rotateDone);
}

mg::Routine SlideEffect::slideEffect(float angle_, float time_, float speed_, std::string axis_) {
  // Lowered before the half-second pause, so code that polls the flag sees the slide as running
  // from the start.
  isSlideEffectDone = false;
  co_await mg::WaitSeconds{0.5f};
  mg::TweenRequest r;
  // An unknown axis is only logged: the routine goes on without a target angle and still removes
  // the component at the end.
  if (axis_ == "x")
    r.X(angle_);
  else if (axis_ == "y")
    r.Y(angle_);
  else if (axis_ == "z")
    r.Z(angle_);
  else
    LogErrorLine("SlideEffect: unknown axis '" + axis_ + "'");
  // The completion method is given by name, which is why Describe registers rotateDone.
  r.Time(time_).OnComplete("rotateDone", Self());
  if (speed_ > 0) r.Speed(speed_);  // a speed of 0 would never arrive
  mg::TweenRotate(Self(), r);
  co_await mg::WaitSeconds{time_};
  mg::DestroyObject(this);
}

}  // namespace frame
