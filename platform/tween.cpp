// The tween library.
//
// Tweens live in one flat array (hot data, advanced every frame) with their request, callback
// targets and colour parts kept aside in stable slots (cold data, read when a tween starts, ends
// or tints). An index from object to slots serves Stop/Pause/Has and the replacement check.
//
// Timing: a tween's clock runs from the moment it is requested, on the engine's game clock.
// A request made earlier in a frame is advanced from that moment (so by nothing in that frame's
// tween phase); one made inside Update (from a callback) first advances in the next frame.
// Completions happen in the frame whose clock reaches the end; the overshoot carries into the
// next turn of a looping tween, so turns do not drift.
//
// Choices:
// - `speed` wins over `time` when both are given; a speed that is not above 0 is ignored.
// - A negative or NaN time or delay counts as 0.
// - Tweens of an inactive object keep running; only StopTweens or the object's end stops them.
// - A pingPong leg back plays the forward leg in reverse (the same path, backwards in time).
// - Shakes ignore the ease (their amplitude falls linearly) and treat pingPong like loop.
// - Speed for colours measures the change of the object's own tint (alpha, or all four
//   channels); for shakes the length of the amount.
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"

namespace mg {

const char* TweenKindName(TweenKind k) {
  switch (k) {
    case TweenKind::Move:
      return "Move";
    case TweenKind::Scale:
      return "Scale";
    case TweenKind::Rotate:
      return "Rotate";
    case TweenKind::RotateBy:
      return "RotateBy";
    case TweenKind::Color:
      return "Color";
    case TweenKind::ShakePosition:
      return "ShakePosition";
    case TweenKind::ShakeRotation:
      return "ShakeRotation";
    case TweenKind::ShakeScale:
      return "ShakeScale";
  }
  return "Tween";
}

namespace {

// Slack for comparing accumulated frame steps with a duration.
constexpr double kTimeSlack = 1e-6;

float NonNegative(float v) { return v > 0 ? v : 0; }  // NaN becomes 0

Vec3 WithAxes(Vec3 base, const TweenRequest& r) {
  if (r.x) base.x = *r.x;
  if (r.y) base.y = *r.y;
  if (r.z) base.z = *r.z;
  return base;
}

// An end angle more than half a turn away from the start moves one turn towards it.
float ShiftTowards(float start, float end) {
  if (end - start > 180.0f) return end - 360.0f;
  if (end - start < -180.0f) return end + 360.0f;
  return end;
}

Vec3 Lerp(Vec3 a, Vec3 b, float e) { return a + (b - a) * e; }

Color Lerp(Color a, Color b, float e) {
  return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e,
          a.a + (b.a - a.a) * e};
}

bool IsShake(TweenKind k) {
  return k == TweenKind::ShakePosition || k == TweenKind::ShakeRotation ||
         k == TweenKind::ShakeScale;
}

// Every key of the request; callback targets are compared as resolved by the system.
bool SameKeys(const TweenRequest& a, const TweenRequest& b) {
  return a.position == b.position && a.scale == b.scale && a.rotation == b.rotation &&
         a.amount == b.amount && a.x == b.x && a.y == b.y && a.z == b.z && a.alpha == b.alpha &&
         a.color == b.color && a.time == b.time && a.speed == b.speed && a.delay == b.delay &&
         a.ease == b.ease && a.loop == b.loop && a.onStart == b.onStart &&
         a.onComplete == b.onComplete && a.onCompleteParams == b.onCompleteParams;
}

}  // namespace

struct TweenSystem::Impl {
  enum class Phase : uint8_t { Delay, Run };

  struct ColorPart {
    Ref<SceneObject> obj;
    Color from, to;
  };

  struct Cold {
    TweenRequest request;
    Ref<SceneObject> startTarget;     // resolved: unset means the tweened object
    Ref<SceneObject> completeTarget;  // resolved likewise
    std::vector<ColorPart> colors;    // the object and its descendants, for Color
    uint32_t hot = 0;                 // position in the hot array
  };

  struct Hot {
    SceneObject* obj = nullptr;  // valid while not dead: the engine reports every destruction
    double elapsed = 0;          // in the current phase
    double rate = 0;             // 1 / time, 0 for an endless tween
    float time = 0;
    float delay = 0;
    Vec3 from, to;  // shakes: start value and amplitude
    uint32_t cold = 0;
    TweenKind kind = TweenKind::Move;
    Easing ease = Easing::EaseOutExpo;
    LoopMode loop = LoopMode::None;
    Phase phase = Phase::Delay;
    bool started = false;  // first start done: counts as running from then on
    bool paused = false;
    bool reverse = false;  // pingPong leg back
    bool dead = false;
  };

  explicit Impl(Engine& e) : engine(e) {}

  Engine& engine;
  std::vector<Hot> hot;
  std::vector<Cold> cold;
  std::vector<uint32_t> freeCold;
  std::unordered_map<const SceneObject*, std::vector<uint32_t>> byObject;  // cold slots
  std::vector<uint32_t> starting;  // hot positions whose delay ran out in this Update
  size_t live = 0;
  size_t deadCount = 0;
  double lastUpdate = 0;
  bool updating = false;

  uint32_t AllocCold() {
    if (!freeCold.empty()) {
      uint32_t s = freeCold.back();
      freeCold.pop_back();
      return s;
    }
    cold.emplace_back();
    return static_cast<uint32_t>(cold.size() - 1);
  }

  const std::vector<uint32_t>* SlotsOf(const SceneObject* obj) const {
    auto it = byObject.find(obj);
    return it == byObject.end() ? nullptr : &it->second;
  }

  void MarkDead(Hot& h) {
    h.dead = true;
    --live;
    ++deadCount;
  }

  void Kill(uint32_t i) {
    Hot& h = hot[i];
    if (h.dead) return;
    MarkDead(h);
    auto it = byObject.find(h.obj);
    if (it == byObject.end()) return;
    auto& slots = it->second;
    slots.erase(std::remove(slots.begin(), slots.end(), h.cold), slots.end());
    if (slots.empty()) byObject.erase(it);
  }

  void KillAllOf(const SceneObject* obj) {
    auto it = byObject.find(obj);
    if (it == byObject.end()) return;
    for (uint32_t s : it->second) MarkDead(hot[cold[s].hot]);
    byObject.erase(it);
  }

  void Compact() {
    size_t w = 0;
    for (size_t r = 0; r < hot.size(); ++r) {
      if (hot[r].dead) {
        cold[hot[r].cold] = Cold{};
        freeCold.push_back(hot[r].cold);
        continue;
      }
      if (w != r) hot[w] = hot[r];
      cold[hot[w].cold].hot = static_cast<uint32_t>(w);
      ++w;
    }
    hot.resize(w);
    deadCount = 0;
  }

  void Add(SceneObject* obj, TweenKind kind, const TweenRequest& r) {
    uint32_t slot = AllocCold();
    Cold& c = cold[slot];
    c.request = r;
    c.startTarget = r.onStartTarget.Raw() ? r.onStartTarget : Ref<SceneObject>(obj);
    c.completeTarget = r.onCompleteTarget.Raw() ? r.onCompleteTarget : Ref<SceneObject>(obj);
    c.hot = static_cast<uint32_t>(hot.size());

    Hot h;
    h.obj = obj;
    h.cold = slot;
    // Zero when requested between frames or inside Update; minus the part of this frame's
    // step that had passed before the request otherwise.
    h.elapsed = std::min(0.0, lastUpdate - engine.GameTime());
    h.delay = NonNegative(r.delay);
    h.kind = kind;
    h.ease = r.ease;
    h.loop = r.loop;
    hot.push_back(h);
    byObject[obj].push_back(slot);
    ++live;
  }

  // At a first start: false when a running tween of the kind has the same request (the new
  // one is dropped); otherwise the running ones of the kind end without completion. The new
  // one started `over` seconds ago, so the ones it replaces are put back to where they were at
  // that moment before its start values are read.
  bool TakeOver(uint32_t i, double over) {
    const Hot& me = hot[i];
    const Cold& mine = cold[me.cold];
    const auto* slots = SlotsOf(me.obj);
    if (!slots) return true;
    std::vector<uint32_t> rivals;
    for (uint32_t s : *slots) {
      uint32_t j = cold[s].hot;
      const Hot& o = hot[j];
      if (j == i || o.dead || !o.started || o.kind != me.kind) continue;
      const Cold& theirs = cold[s];
      if (SameKeys(mine.request, theirs.request) &&
          mine.startTarget.Raw() == theirs.startTarget.Raw() &&
          mine.completeTarget.Raw() == theirs.completeTarget.Raw())
        return false;
      rivals.push_back(j);
    }
    for (uint32_t j : rivals) {
      Hot& o = hot[j];
      if (over > 0 && o.phase == Phase::Run && !o.paused && o.time > 0)
        Apply(j, ProgressAt(o, o.elapsed - over));
      Kill(j);
    }
    return true;
  }

  // Reads the start values and works out the end values and the time of a turn.
  void Capture(uint32_t i) {
    Hot& h = hot[i];
    Cold& c = cold[h.cold];
    const TweenRequest& r = c.request;
    SceneObject* obj = h.obj;
    float distance = 0;
    switch (h.kind) {
      case TweenKind::Move:
        h.from = obj->WorldPosition();
        h.to = WithAxes(r.position.value_or(h.from), r);
        distance = (h.to - h.from).Length();
        break;
      case TweenKind::Scale:
        h.from = obj->LocalScale();
        h.to = WithAxes(r.scale.value_or(h.from), r);
        distance = (h.to - h.from).Length();
        break;
      case TweenKind::Rotate: {
        h.from = obj->WorldAngles();
        Vec3 end = WithAxes(r.rotation.value_or(h.from), r);
        h.to = {ShiftTowards(h.from.x, end.x), ShiftTowards(h.from.y, end.y),
                ShiftTowards(h.from.z, end.z)};
        distance = (h.to - h.from).Length();
        break;
      }
      case TweenKind::RotateBy: {
        h.from = obj->WorldAngles();
        Vec3 turns = WithAxes(r.rotation ? *r.rotation : r.amount.value_or(Vec3{}), r);
        h.to = h.from + turns * 360.0f;
        distance = (h.to - h.from).Length();
        break;
      }
      case TweenKind::Color: {
        c.colors.clear();
        CollectColors(obj, r, c.colors);
        const ColorPart& own = c.colors.front();
        distance = r.color ? std::sqrt((own.to.r - own.from.r) * (own.to.r - own.from.r) +
                                       (own.to.g - own.from.g) * (own.to.g - own.from.g) +
                                       (own.to.b - own.from.b) * (own.to.b - own.from.b) +
                                       (own.to.a - own.from.a) * (own.to.a - own.from.a))
                           : std::fabs(own.to.a - own.from.a);
        break;
      }
      case TweenKind::ShakePosition:
      case TweenKind::ShakeRotation:
      case TweenKind::ShakeScale: {
        h.from = h.kind == TweenKind::ShakePosition   ? obj->WorldPosition()
                 : h.kind == TweenKind::ShakeRotation ? obj->WorldAngles()
                                                      : obj->LocalScale();
        Vec3 a = WithAxes(r.amount.value_or(Vec3{}), r);
        h.to = {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
        distance = h.to.Length();
        break;
      }
    }
    float time = r.time ? NonNegative(*r.time) : 1.0f;
    if (r.speed && *r.speed > 0 && std::isfinite(*r.speed)) time = distance / *r.speed;
    h.time = time;
    h.rate = time > 0 ? 1.0 / static_cast<double>(time) : 0.0;
  }

  static void CollectColors(SceneObject* obj, const TweenRequest& r, std::vector<ColorPart>& out) {
    Color from = obj->Tint();
    Color to = r.color.value_or(from);
    if (r.alpha) to.a = *r.alpha;
    out.push_back({Ref<SceneObject>(obj), from, to});
    for (const auto& ch : obj->Children()) CollectColors(ch.get(), r, out);
  }

  // Puts the object where the tween is at progress t (0..1) of the current turn.
  void Apply(uint32_t i, float t) {
    Hot& h = hot[i];
    if (IsShake(h.kind)) {
      Vec3 v = h.from;
      if (t < 1) {
        Random& rnd = engine.GetRandom();
        float fade = 1 - t;
        if (h.to.x > 0) v.x += rnd.Range(-h.to.x, h.to.x) * fade;
        if (h.to.y > 0) v.y += rnd.Range(-h.to.y, h.to.y) * fade;
        if (h.to.z > 0) v.z += rnd.Range(-h.to.z, h.to.z) * fade;
      }
      if (h.kind == TweenKind::ShakePosition)
        h.obj->SetWorldPosition(v);
      else if (h.kind == TweenKind::ShakeRotation)
        h.obj->SetWorldAngles(v);
      else
        h.obj->SetLocalScale(v);
      return;
    }
    float e = Ease(h.ease, h.reverse ? 1 - t : t);
    switch (h.kind) {
      case TweenKind::Move:
        h.obj->SetWorldPosition(Lerp(h.from, h.to, e));
        break;
      case TweenKind::Scale:
        h.obj->SetLocalScale(Lerp(h.from, h.to, e));
        break;
      case TweenKind::Rotate:
      case TweenKind::RotateBy:
        h.obj->SetWorldAngles(Lerp(h.from, h.to, e));
        break;
      case TweenKind::Color: {
        // The first part is the tweened object itself, alive as long as the tween is.
        std::vector<ColorPart>& parts = cold[h.cold].colors;
        for (size_t k = 0; k < parts.size(); ++k)
          if (SceneObject* o = k == 0 ? h.obj : parts[k].obj.Get())
            o->SetTint(Lerp(parts[k].from, parts[k].to, e));
        break;
      }
      default:
        break;
    }
  }

  static float ProgressAt(const Hot& h, double elapsed) {
    if (elapsed <= 0) return 0;
    float t = static_cast<float>(elapsed * h.rate);
    return t < 1 ? t : 1;
  }
  static float Progress(const Hot& h) { return ProgressAt(h, h.elapsed); }

  void Send(const Ref<SceneObject>& target, const std::string& name, const CallArg& arg) {
    if (name.empty()) return;
    SceneObject* t = target.Get();
    if (!t) return;
    // Copies: the callback may add tweens and move the slot storage.
    std::string method = name;
    CallArg a = arg;
    engine.SendByName(t, method, a, /*quiet=*/true);
  }

  // The turn has run its time: the end value, then the completion; a looping tween goes on to
  // wait for its next turn, carrying the overshoot (at most one step).
  void Complete(uint32_t i, double step) {
    Hot& h = hot[i];
    Apply(i, 1);
    double over = std::clamp(h.elapsed - h.time, 0.0, step);
    uint32_t slot = h.cold;
    if (h.loop == LoopMode::None)
      Kill(i);
    else {
      h.phase = Phase::Delay;
      h.elapsed = over;
    }
    const Cold& c = cold[slot];
    Send(c.completeTarget, c.request.onComplete, c.request.onCompleteParams);
  }

  // The delay is over: a first start takes over from the running tweens of its kind (or is
  // dropped), reads its start values and fires onStart; then it moves by the overshoot.
  void Start(uint32_t i, double over, double step) {
    Hot& h = hot[i];
    if (!h.started) {
      if (!TakeOver(i, over)) {
        Kill(i);
        return;
      }
      Capture(i);
      h.started = true;
    } else if (h.loop == LoopMode::PingPong) {
      h.reverse = !h.reverse;
    }
    h.phase = Phase::Run;
    h.elapsed = over;
    uint32_t slot = h.cold;
    {
      const Cold& c = cold[slot];
      Send(c.startTarget, c.request.onStart, {});
    }
    Hot& now = hot[i];
    if (now.dead || now.paused || now.phase != Phase::Run) return;
    if (now.elapsed + kTimeSlack >= now.time)
      Complete(i, step);
    else
      Apply(i, Progress(now));
  }

  void Update(float dt) {
    if (updating) return;
    updating = true;
    double step = dt > 0 && std::isfinite(dt) ? dt : 0.0;
    lastUpdate = engine.GameTime();
    starting.clear();
    const size_t n = hot.size();  // tweens added from here on wait for the next frame
    for (size_t k = 0; k < n; ++k) {
      auto i = static_cast<uint32_t>(k);
      Hot& h = hot[i];
      if (h.dead || h.paused) continue;
      h.elapsed += step;
      if (h.phase == Phase::Delay) {
        if (h.elapsed + kTimeSlack >= h.delay) starting.push_back(i);
        continue;
      }
      if (h.elapsed + kTimeSlack >= h.time) {
        Complete(i, step);
        continue;
      }
      // Fast path for the common kinds, without the shake and colour branches.
      float t = static_cast<float>(h.elapsed * h.rate);
      switch (h.kind) {
        case TweenKind::Move:
          h.obj->SetWorldPosition(Lerp(h.from, h.to, Ease(h.ease, h.reverse ? 1 - t : t)));
          break;
        case TweenKind::Scale:
          h.obj->SetLocalScale(Lerp(h.from, h.to, Ease(h.ease, h.reverse ? 1 - t : t)));
          break;
        default:
          Apply(i, t);
          break;
      }
    }
    // Starts after every completion of the frame, so a tween that starts just as another of
    // its kind ends does not cut that one short.
    for (size_t k = 0; k < starting.size(); ++k) {
      uint32_t i = starting[k];
      const Hot& h = hot[i];
      if (h.dead || h.paused || h.phase != Phase::Delay) continue;
      // Unclamped: a looping tween carries the overshoot of its last turn (at most a step).
      Start(i, std::max(h.elapsed - h.delay, 0.0), step);
    }
    updating = false;
    if (deadCount > 0 && (deadCount * 4 >= hot.size() || hot.size() < 256)) Compact();
  }
};

TweenSystem::TweenSystem(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
TweenSystem::~TweenSystem() = default;

void TweenSystem::Add(SceneObject* obj, TweenKind kind, const TweenRequest& r) {
  if (!obj) ThrowScriptError(std::string("Tween") + TweenKindName(kind) + " of a missing object");
  if (obj->IsDestroyed())
    ThrowScriptError(std::string("Tween") + TweenKindName(kind) + " of a destroyed object");
  impl_->Add(obj, kind, r);
}

void TweenSystem::Stop(const SceneObject* obj) { impl_->KillAllOf(obj); }

void TweenSystem::Pause(const SceneObject* obj) {
  if (const auto* slots = impl_->SlotsOf(obj))
    for (uint32_t s : *slots) impl_->hot[impl_->cold[s].hot].paused = true;
}

void TweenSystem::Resume(const SceneObject* obj) {
  if (const auto* slots = impl_->SlotsOf(obj))
    for (uint32_t s : *slots) impl_->hot[impl_->cold[s].hot].paused = false;
}

bool TweenSystem::Has(const SceneObject* obj) const { return impl_->SlotsOf(obj) != nullptr; }

bool TweenSystem::Has(const SceneObject* obj, TweenKind kind) const {
  if (const auto* slots = impl_->SlotsOf(obj))
    for (uint32_t s : *slots)
      if (impl_->hot[impl_->cold[s].hot].kind == kind) return true;
  return false;
}

std::vector<TweenKind> TweenSystem::RunningKinds(const SceneObject* obj) const {
  std::vector<uint32_t> positions;
  if (const auto* slots = impl_->SlotsOf(obj))
    for (uint32_t s : *slots) positions.push_back(impl_->cold[s].hot);
  std::sort(positions.begin(), positions.end());
  std::vector<TweenKind> out;
  for (uint32_t i : positions)
    if (impl_->hot[i].started && !impl_->hot[i].dead) out.push_back(impl_->hot[i].kind);
  return out;
}

size_t TweenSystem::Count() const { return impl_->live; }

void TweenSystem::Update(float dt) { impl_->Update(dt); }

void TweenSystem::ObjectDestroyed(const SceneObject* obj) { impl_->KillAllOf(obj); }

// ---- free functions: the object's engine does the work ----

namespace {

void AddTween(SceneObject* obj, TweenKind kind, const TweenRequest& r, const char* what) {
  Require(obj, what)->GetEngine().Tweens().Add(obj, kind, r);
}

}  // namespace

void TweenMove(SceneObject* obj, const TweenRequest& r) {
  AddTween(obj, TweenKind::Move, r, "TweenMove target");
}
void TweenScale(SceneObject* obj, const TweenRequest& r) {
  AddTween(obj, TweenKind::Scale, r, "TweenScale target");
}
void TweenRotate(SceneObject* obj, const TweenRequest& r) {
  AddTween(obj, TweenKind::Rotate, r, "TweenRotate target");
}
void TweenRotateBy(SceneObject* obj, const TweenRequest& r) {
  AddTween(obj, TweenKind::RotateBy, r, "TweenRotateBy target");
}
void TweenColor(SceneObject* obj, const TweenRequest& r) {
  AddTween(obj, TweenKind::Color, r, "TweenColor target");
}
void TweenShakePosition(SceneObject* obj, const TweenRequest& r) {
  AddTween(obj, TweenKind::ShakePosition, r, "TweenShakePosition target");
}
void TweenShakeRotation(SceneObject* obj, const TweenRequest& r) {
  AddTween(obj, TweenKind::ShakeRotation, r, "TweenShakeRotation target");
}
void TweenShakeScale(SceneObject* obj, const TweenRequest& r) {
  AddTween(obj, TweenKind::ShakeScale, r, "TweenShakeScale target");
}
void StopTweens(SceneObject* obj) { Require(obj, "StopTweens target")->GetEngine().Tweens().Stop(obj); }
void PauseTweens(SceneObject* obj) { Require(obj, "PauseTweens target")->GetEngine().Tweens().Pause(obj); }
void ResumeTweens(SceneObject* obj) {
  Require(obj, "ResumeTweens target")->GetEngine().Tweens().Resume(obj);
}
bool HasTweens(const SceneObject* obj) {
  return Require(obj, "HasTweens target")->GetEngine().Tweens().Has(obj);
}
bool HasTweens(const SceneObject* obj, TweenKind kind) {
  return Require(obj, "HasTweens target")->GetEngine().Tweens().Has(obj, kind);
}

}  // namespace mg
