// The tween library: timed moves, scales, rotations, colour fades and shakes of one object,
// given as key/value pairs.
//
//   TweenMove(tool, TweenRequest().Position(home).Time(1).Ease(Easing::EaseOutBounce)
//                       .OnComplete("T1_Coming", controller));
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace mg {

// Penner's curves.
enum class Easing {
  Linear,
  EaseInQuad, EaseOutQuad, EaseInOutQuad,
  EaseInCubic, EaseOutCubic, EaseInOutCubic,
  EaseInQuart, EaseOutQuart, EaseInOutQuart,
  EaseInQuint, EaseOutQuint, EaseInOutQuint,
  EaseInSine, EaseOutSine, EaseInOutSine,
  EaseInExpo, EaseOutExpo, EaseInOutExpo,
  EaseInCirc, EaseOutCirc, EaseInOutCirc,
  EaseInBack, EaseOutBack, EaseInOutBack,
  EaseInElastic, EaseOutElastic, EaseInOutElastic,
  EaseInBounce, EaseOutBounce, EaseInOutBounce,
  Spring,
};

// f(0) = 0, f(1) = 1; t in 0..1.
float Ease(Easing e, float t);
// "easeOutBounce", "linear", ... (case-insensitive); nullopt when unknown.
std::optional<Easing> ParseEasing(std::string_view name);
const char* EasingName(Easing e);

enum class LoopMode { None, Loop, PingPong };
std::optional<LoopMode> ParseLoopMode(std::string_view name);  // "none", "loop", "pingPong"

enum class TweenKind { Move, Scale, Rotate, RotateBy, Color, ShakePosition, ShakeRotation, ShakeScale };
const char* TweenKindName(TweenKind k);

// The keys of a tween. Unset time: 1 s (or from speed); delay 0; ease easeOutExpo.
struct TweenRequest {
  std::optional<Vec3> position;  // Move
  std::optional<Vec3> scale;     // Scale
  std::optional<Vec3> rotation;  // Rotate (end angles) or RotateBy (full turns)
  std::optional<Vec3> amount;    // RotateBy (full turns) and the shakes
  std::optional<float> x, y, z;  // single axes, for any kind
  std::optional<float> alpha;    // Color
  std::optional<Color> color;    // Color
  std::optional<float> time;
  std::optional<float> speed;  // units (or degrees) per second, instead of time
  float delay = 0;
  Easing ease = Easing::EaseOutExpo;
  LoopMode loop = LoopMode::None;
  std::string onStart;
  Ref<SceneObject> onStartTarget;  // unset: the tweened object
  std::string onComplete;
  Ref<SceneObject> onCompleteTarget;  // unset: the tweened object
  CallArg onCompleteParams;

  TweenRequest& Position(Vec3 v) { position = v; return *this; }
  TweenRequest& Scale(Vec3 v) { scale = v; return *this; }
  TweenRequest& Rotation(Vec3 v) { rotation = v; return *this; }
  TweenRequest& Amount(Vec3 v) { amount = v; return *this; }
  TweenRequest& X(float v) { x = v; return *this; }
  TweenRequest& Y(float v) { y = v; return *this; }
  TweenRequest& Z(float v) { z = v; return *this; }
  TweenRequest& Alpha(float v) { alpha = v; return *this; }
  TweenRequest& ColorTo(mg::Color c) { color = c; return *this; }
  TweenRequest& Time(float v) { time = v; return *this; }
  TweenRequest& Speed(float v) { speed = v; return *this; }
  TweenRequest& Delay(float v) { delay = v; return *this; }
  TweenRequest& Ease(Easing e) { ease = e; return *this; }
  TweenRequest& Loop(LoopMode m) { loop = m; return *this; }
  TweenRequest& OnStart(std::string name, SceneObject* target = nullptr) {
    onStart = std::move(name);
    onStartTarget = target;
    return *this;
  }
  TweenRequest& OnComplete(std::string name, SceneObject* target = nullptr) {
    onComplete = std::move(name);
    onCompleteTarget = target;
    return *this;
  }
  TweenRequest& OnCompleteParams(CallArg a) { onCompleteParams = std::move(a); return *this; }
};

// TweenMove works on the world position, TweenRotate on world angles, TweenScale on the local
// scale, TweenColor on the tint of the object and its children.
void TweenMove(SceneObject* obj, const TweenRequest& r);
void TweenScale(SceneObject* obj, const TweenRequest& r);
void TweenRotate(SceneObject* obj, const TweenRequest& r);
void TweenRotateBy(SceneObject* obj, const TweenRequest& r);
void TweenColor(SceneObject* obj, const TweenRequest& r);
void TweenShakePosition(SceneObject* obj, const TweenRequest& r);
void TweenShakeRotation(SceneObject* obj, const TweenRequest& r);
void TweenShakeScale(SceneObject* obj, const TweenRequest& r);
void StopTweens(SceneObject* obj);
void PauseTweens(SceneObject* obj);
void ResumeTweens(SceneObject* obj);
bool HasTweens(const SceneObject* obj);  // running, paused or waiting out a delay
bool HasTweens(const SceneObject* obj, TweenKind kind);  // the same, of one kind

class Engine;

// Owned by the engine; updated once per frame in the tween phase.
class TweenSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem();
  void Add(SceneObject* obj, TweenKind kind, const TweenRequest& r);
  void Stop(const SceneObject* obj);
  void Pause(const SceneObject* obj);
  void Resume(const SceneObject* obj);
  bool Has(const SceneObject* obj) const;
  bool Has(const SceneObject* obj, TweenKind kind) const;
  // Kinds of the tweens on obj that are running (not waiting out a delay), for snapshots.
  // A looping tween counts from its first start on, also while it waits between turns.
  std::vector<TweenKind> RunningKinds(const SceneObject* obj) const;
  size_t Count() const;
  void Update(float dt);
  // The object is being destroyed: its tweens end silently.
  void ObjectDestroyed(const SceneObject* obj);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mg
