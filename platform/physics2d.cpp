// 2D physics on Box2D.
//
// Every Shape2D, Body2D and SpringLink2D has a record here (its physicsData). The components
// only flag changes; all Box2D work happens in Sync, at the start of each step (and when a body
// is asked for its mass), never while overlap events are being delivered. Records go away once
// their component is destroyed.
//
// Layout in the Box2D world:
// - a Body2D is one dynamic or kinematic b2Body; its shapes (on its object and below, down to
//   another body) are fixtures of it, in the body's frame;
// - a solid shape without a body gets a static b2Body of its own that follows its object;
// - a trigger without a body holds its fixtures on a shared static host, so Box2D's step does
//   not walk a body per resting trigger. Its pieces (the shapes a fixture on a body of its own
//   would hold, with that body's transform) answer the overlap tests; the fixtures on the host
//   are copies of them in world units that keep the broad phase as a body of its own would have
//   kept it (a move is followed the way Box2D follows a moved body: only when the piece leaves
//   the bounds the broad phase holds), so solid contacts are found in the same order.
// Geometry is built from each shape's outline through its object's world transform (position,
// rotation and scale of the object and its parents, z ignored) and rebuilt when that changes
// relative to the owning frame.
//
// Overlaps are computed after each step: every shape of a body queries the broad phase and
// tests its candidates with b2TestOverlap; a pair counts when one of the two is a trigger and
// they are not on the same body. Pairs are ordered by the records' creation serials.
//
// A step looks only at the shapes listed since the last one: marked (their object or an
// ancestor moved, their state or owner changed) or edited (a field their geometry is built from
// took a new value, which ShapeField reports).
#include "platform/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/polygon_split.h"
#include "platform/shapes.h"

namespace mg {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kDefaultGravity = -9.81f;
constexpr float kDensity = 1.0f;
// Box2D welds polygon points closer than half a slop; stay well clear of that.
constexpr float kMinEdge = b2_linearSlop;
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

using polygon::Cross;

// A 2D affine map: p -> ex * p.x + ey * p.y + t.
struct Affine {
  Vec2 ex{1, 0}, ey{0, 1}, t;
  Vec2 Apply(Vec2 p) const { return ex * p.x + ey * p.y + t; }
  float Det() const { return Cross(ex, ey); }
  bool IsFinite() const { return Finite(ex) && Finite(ey) && Finite(t); }
};

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(a)); }
bool Near(Vec2 a, Vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }
bool Near(const Affine& a, const Affine& b) {
  return Near(a.ex, b.ex) && Near(a.ey, b.ey) && Near(a.t, b.t);
}

// 3x4 matrix of an object's world transform (columns: x, y, z axes and the origin).
struct Mat34 {
  float m[3][4];
};

Mat34 LocalMatrix(const SceneObject* o) {
  Quat q = o->LocalRotation();
  Vec3 s = o->LocalScale();
  Vec3 p = o->LocalPosition();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat34 r;
  r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
  r.m[0][1] = (2 * (xy - wz)) * s.y;
  r.m[0][2] = (2 * (xz + wy)) * s.z;
  r.m[0][3] = p.x;
  r.m[1][0] = (2 * (xy + wz)) * s.x;
  r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
  r.m[1][2] = (2 * (yz - wx)) * s.z;
  r.m[1][3] = p.y;
  r.m[2][0] = (2 * (xz - wy)) * s.x;
  r.m[2][1] = (2 * (yz + wx)) * s.y;
  r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
  r.m[2][3] = p.z;
  return r;
}

Mat34 Mul(const Mat34& a, const Mat34& b) {
  Mat34 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      float v = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
      if (j == 3) v += a.m[i][3];
      r.m[i][j] = v;
    }
  }
  return r;
}

// The object's local x/y plane mapped into world x/y (z dropped).
Affine WorldAffine(const SceneObject* o) {
  Mat34 w = LocalMatrix(o);
  for (const SceneObject* p = o->Parent(); p; p = p->Parent()) w = Mul(LocalMatrix(p), w);
  Affine a;
  a.ex = {w.m[0][0], w.m[1][0]};
  a.ey = {w.m[0][1], w.m[1][1]};
  a.t = {w.m[0][3], w.m[1][3]};
  return a;
}

// Expresses a world affine in a Box2D frame.
Affine Relative(const Affine& world, const b2Transform& frame) {
  Affine r;
  r.ex = FromB2(b2MulT(frame.q, ToB2(world.ex)));
  r.ey = FromB2(b2MulT(frame.q, ToB2(world.ey)));
  r.t = FromB2(b2MulT(frame.q, ToB2(world.t) - frame.p));
  return r;
}

// Angle in radians of an object about z. Turns about z only are read as summed (so a body
// keeps counting past a full turn); otherwise from where the x axis points.
float ObjectAngle(const SceneObject* o) {
  Vec3 a = o->WorldAngles();
  if (a.x == 0 && a.y == 0) return a.z * kDegToRad;
  Vec3 ex = o->WorldRotation().Rotate({1, 0, 0});
  return std::atan2(ex.y, ex.x);
}

// A chunk in its final frame that Box2D accepts as it is: 3..8 finite points, none closer
// than a slop to another, with an area.
bool UsableChunk(const std::vector<b2Vec2>& v) {
  if (v.size() < 3 || v.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!Finite(v[i])) return false;
    for (size_t j = i + 1; j < v.size(); ++j)
      if (b2DistanceSquared(v[i], v[j]) < kMinEdge * kMinEdge) return false;
  }
  double a = 0;
  for (size_t i = 0, n = v.size(); i < n; ++i)
    a += static_cast<double>(v[i].x) * v[(i + 1) % n].y -
         static_cast<double>(v[(i + 1) % n].x) * v[i].y;
  return std::fabs(a / 2) >= kMinArea;
}

}  // namespace

// ---- records ----

struct BodyRec;

// One convex piece of a trigger without a body, as a fixture on a body of its own would hold it.
struct LoosePiece {
  b2PolygonShape polygon;
  b2CircleShape circle;
  bool round = false;
  b2AABB box;  // bounds at the trigger's transform, as Box2D bounds such a fixture
  b2AABB fat;  // the bounds the broad phase holds for its copy on the host
  const b2Shape* Shape() const {
    return round ? static_cast<const b2Shape*>(&circle) : static_cast<const b2Shape*>(&polygon);
  }
};

// A shared static body holding the fixtures of triggers without a body.
struct HostBody {
  b2Body* body = nullptr;
  int fixtures = 0;
};

struct ShapeRec {
  enum class Kind { Box, Circle, Polygon, Other };
  uint64_t serial = 0;
  Ref<Shape2D> shape;
  Shape2D* raw = nullptr;  // the same, read while present (it reports its removal)
  Kind kind = Kind::Other;
  bool present = false;  // enabled and active, as last reported
  bool gone = false;     // removed: the record goes at the next sync
  bool marked = false;   // its object moved, or its state or owner changed: sync it next step
  bool listed = false;   // in the list of shapes the next sync looks at (marked or edited)
  bool dirty = true;     // rebuild the fixtures at the next sync
  bool inWorld = false;  // fixtures built for the current placement (maybe none: degenerate)
  BodyRec* owner = nullptr;
  b2Body* own = nullptr;  // static body of a shape without a Body2D
  std::vector<b2Fixture*> fixtures;
  // Without a body: where a static body of its own stands (once it has stood anywhere).
  bool framed = false;
  Vec2 framePos;
  float frameAngle = 0;
  // A trigger without a body: its pieces (fixtures[i] is the copy of pieces[i]), their
  // transform and the host holding the copies.
  std::vector<LoosePiece> pieces;
  b2Transform looseXf;
  HostBody* host = nullptr;
  Affine key;  // outline-to-frame map the fixtures were built with
  bool sensor = false;
  // What the geometry was built from.
  Vec2 sigA, sigB;
  float sigR = 0;
  std::vector<Vec2> sigPoints;
  std::vector<std::vector<Vec2>> chunks;  // convex chunks in local units
  bool chunksValid = false;
  uint64_t stamp = 0;  // candidate de-duplication in the overlap pass
  size_t ownedIndex = 0;  // place in Impl::owned while it has an owner
};

struct BodyRec {
  uint64_t serial = 0;
  Ref<Body2D> body;
  const SceneObject* object = nullptr;
  bool present = false;
  bool active = false;  // present, not being removed: simulated this step
  b2Body* b = nullptr;
  bool placed = false;  // lastPos/lastAngle hold what the object read when last synced
  Vec2 lastPos;
  float lastAngle = 0;
};

struct SpringRec {
  uint64_t serial = 0;
  Ref<SpringLink2D> spring;
  bool present = false;
  b2DistanceJoint* joint = nullptr;
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;  // null: held to a point of the world
  bool captured = false;
  float autoLength = 0;  // the distance when the spring first took hold
  b2Vec2 worldAnchor{0, 0};
};

struct OverlapPair {
  uint64_t lo = 0, hi = 0;
  ShapeRec* a = nullptr;  // serial lo
  ShapeRec* b = nullptr;  // serial hi
  bool operator<(const OverlapPair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
  bool operator==(const OverlapPair& o) const { return lo == o.lo && hi == o.hi; }
};

struct Physics2D::Impl : b2DestructionListener {
  explicit Impl(Engine& e) : engine(e), world(b2Vec2(0, kDefaultGravity)) {
    world.SetAllowSleeping(false);
    world.SetDestructionListener(this);
    b2BodyDef def;
    ground = world.CreateBody(&def);
    flagger = world.CreateBody(&def);
  }
  ~Impl() override { world.SetDestructionListener(nullptr); }

  Engine& engine;
  b2World world;
  b2Body* ground = nullptr;
  uint64_t nextSerial = 0;
  uint64_t stamp = 0;
  bool delivering = false;
  uint64_t shapeSyncs = 0;  // shapes synced so far (a step without any may skip Box2D's step)
  std::vector<std::unique_ptr<ShapeRec>> shapes;
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<std::unique_ptr<SpringRec>> springs;
  std::unordered_map<const SceneObject*, BodyRec*> bodyByObject;  // first body of each object
  std::vector<OverlapPair> previous;                              // pairs of the last step, sorted
  std::vector<ShapeRec*> owned;      // the shapes that belong to a body (any order)
  std::vector<ShapeRec*> listed;     // the shapes the next sync looks at (any order)
  std::vector<ShapeRec*> looking;    // the same, taken by a sync and sorted by serial
  std::vector<std::unique_ptr<HostBody>> hosts;  // hold the fixtures of triggers without a body
  b2Body* flagger = nullptr;  // an empty static body, moved where a body of its own would be
  std::vector<SceneObject*> moved;   // taken from the engine at each sync
  bool shapesGone = false;           // some records wait to be dropped

  // Box2D drops joints with their bodies; forget them here too.
  void SayGoodbye(b2Joint* j) override {
    for (auto& s : springs)
      if (s->joint == j) s->joint = nullptr;
  }
  void SayGoodbye(b2Fixture*) override {}

  // ---- bookkeeping ----

  ShapeRec* RecordOf(Shape2D* s) {
    if (auto* r = static_cast<ShapeRec*>(s->physicsData)) return r;
    auto rec = std::make_unique<ShapeRec>();
    rec->serial = ++nextSerial;
    rec->shape = s;
    rec->raw = s;
    if (dynamic_cast<BoxShape2D*>(s))
      rec->kind = ShapeRec::Kind::Box;
    else if (dynamic_cast<CircleShape2D*>(s))
      rec->kind = ShapeRec::Kind::Circle;
    else if (dynamic_cast<PolygonShape2D*>(s))
      rec->kind = ShapeRec::Kind::Polygon;
    s->physicsData = rec.get();
    shapes.push_back(std::move(rec));
    Mark(shapes.back().get());
    return shapes.back().get();
  }

  BodyRec* RecordOf(Body2D* b) {
    if (auto* r = static_cast<BodyRec*>(b->physicsData)) return r;
    auto rec = std::make_unique<BodyRec>();
    rec->serial = ++nextSerial;
    rec->body = b;
    rec->object = b->Object();
    b->physicsData = rec.get();
    bodyByObject.try_emplace(rec->object, rec.get());
    MarkSubtree(rec->object);  // its shapes and those below may belong to it now
    bodies.push_back(std::move(rec));
    return bodies.back().get();
  }

  // ---- what to sync ----

  void List(ShapeRec* r) {
    if (r->listed) return;
    r->listed = true;
    listed.push_back(r);
  }

  void Mark(ShapeRec* r) {
    r->marked = true;
    List(r);
  }

  void Mark(Shape2D* s) {
    if (auto* r = static_cast<ShapeRec*>(s->physicsData)) Mark(r);
  }

  // Every shape on the object and below: their world placement or their owner may have changed.
  void MarkSubtree(const SceneObject* o) {
    for (auto& c : o->Components())
      if (c->IsShape2D()) Mark(static_cast<Shape2D*>(c.get()));
    for (auto& ch : o->Children()) MarkSubtree(ch.get());
  }

  void TakeMoves() {
    engine.TakeMovedObjects(moved);
    if (shapes.empty()) return;
    for (SceneObject* o : moved) MarkSubtree(o);
  }

  // Whether a field that the fixtures were built from differs from what they were built from.
  // Looked at for listed shapes only: a field reports every new value.
  static bool FieldsChanged(const ShapeRec* r) {
    const Shape2D* s = r->raw;
    if (s->isTrigger != r->sensor) return true;
    switch (r->kind) {
      case ShapeRec::Kind::Box: {
        auto* b = static_cast<const BoxShape2D*>(s);
        return !(b->size == r->sigA) || !(b->offset == r->sigB);
      }
      case ShapeRec::Kind::Circle: {
        auto* c = static_cast<const CircleShape2D*>(s);
        return c->radius != r->sigR || !(c->offset == r->sigA);
      }
      case ShapeRec::Kind::Polygon: {
        auto* p = static_cast<const PolygonShape2D*>(s);
        return !(p->offset == r->sigA) || p->points != r->sigPoints;
      }
      case ShapeRec::Kind::Other:
        return true;  // an outline of its own: looked at every step
    }
    return true;
  }

  void SetOwner(ShapeRec* r, BodyRec* owner) {
    if ((r->owner != nullptr) != (owner != nullptr)) {
      if (owner) {
        r->ownedIndex = owned.size();
        owned.push_back(r);
      } else {
        owned[r->ownedIndex] = owned.back();
        owned[r->ownedIndex]->ownedIndex = r->ownedIndex;
        owned.pop_back();
      }
    }
    r->owner = owner;
  }

  SpringRec* RecordOf(SpringLink2D* s) {
    if (auto* r = static_cast<SpringRec*>(s->physicsData)) return r;
    auto rec = std::make_unique<SpringRec>();
    rec->serial = ++nextSerial;
    rec->spring = s;
    s->physicsData = rec.get();
    springs.push_back(std::move(rec));
    return springs.back().get();
  }

  void DropPairs(const ShapeRec* r) {
    previous.erase(std::remove_if(previous.begin(), previous.end(),
                                  [&](const OverlapPair& p) { return p.a == r || p.b == r; }),
                   previous.end());
  }

  BodyRec* OwnerOf(const SceneObject* o) const {
    if (bodyByObject.empty()) return nullptr;
    for (; o; o = o->Parent()) {
      auto it = bodyByObject.find(o);
      if (it != bodyByObject.end()) return it->second;
    }
    return nullptr;
  }

  // ---- bodies ----

  // Reads the object's placement for the body: position x/y and angle.
  static void ReadPlacement(const SceneObject* o, Vec2& pos, float& angle) {
    pos = o->WorldPosition().XY();
    angle = ObjectAngle(o);
  }

  void EnsureBody(BodyRec* r) {
    if (r->b) return;
    Body2D* body = r->body.Get();
    if (!body) return;
    b2BodyDef def;
    def.type = body->kinematic ? b2_kinematicBody : b2_dynamicBody;
    Vec2 pos;
    float angle = 0;
    ReadPlacement(body->Object(), pos, angle);
    if (Finite(pos) && Finite(angle)) {
      def.position = ToB2(pos);
      def.angle = angle;
      r->placed = true;
      r->lastPos = pos;
      r->lastAngle = angle;
    }
    def.gravityScale = Finite(body->gravityScale) ? body->gravityScale : 1.0f;
    def.fixedRotation = body->fixedAngle;
    def.enabled = false;  // Sync switches it on
    def.userData.pointer = reinterpret_cast<uintptr_t>(r);
    r->b = world.CreateBody(&def);
  }

  // Field values of the component into Box2D.
  static void SyncProperties(BodyRec* r, const Body2D* body) {
    b2Body* b = r->b;
    b2BodyType type = body->kinematic ? b2_kinematicBody : b2_dynamicBody;
    if (b->GetType() != type) b->SetType(type);
    float g = Finite(body->gravityScale) ? body->gravityScale : 1.0f;
    if (b->GetGravityScale() != g) b->SetGravityScale(g);
    if (b->IsFixedRotation() != body->fixedAngle) b->SetFixedRotation(body->fixedAngle);
  }

  // A script, tween or drag moved the object since the last write-back: move the body there.
  static void PushPlacement(BodyRec* r, const SceneObject* o) {
    Vec2 pos;
    float angle = 0;
    ReadPlacement(o, pos, angle);
    if (!Finite(pos) || !Finite(angle)) return;
    if (r->placed && pos == r->lastPos && angle == r->lastAngle) return;
    r->b->SetTransform(ToB2(pos), angle);
    r->placed = true;
    r->lastPos = pos;
    r->lastAngle = angle;
  }

  // Dynamic bodies (and kinematic ones given a velocity) move their objects.
  static void WriteBack(BodyRec* r, SceneObject* o, bool fixedAngle) {
    b2Body* b = r->b;
    if (b->GetType() == b2_kinematicBody && b->GetLinearVelocity() == b2Vec2_zero &&
        b->GetAngularVelocity() == 0)
      return;
    b2Vec2 p = b->GetPosition();
    float angle = b->GetAngle();
    if (!Finite(p) || !Finite(angle)) return;
    Vec3 wp = o->WorldPosition();
    o->SetWorldPosition({p.x, p.y, wp.z});
    if (!fixedAngle) {
      Vec3 wa = o->WorldAngles();
      if (wa.x == 0 && wa.y == 0) {
        o->SetWorldAngles({0, 0, angle * kRadToDeg});
      } else {
        float delta = angle - ObjectAngle(o);
        float h = delta * 0.5f;
        Quat turn{0, 0, std::sin(h), std::cos(h)};
        o->SetWorldRotation(turn * o->WorldRotation());
      }
    }
    ReadPlacement(o, r->lastPos, r->lastAngle);
    r->placed = true;
  }

  void DestroyJoint(SpringRec* s) {
    if (s->joint) world.DestroyJoint(s->joint);
    s->joint = nullptr;
    s->a = s->b = nullptr;
  }

  void ClearFixtures(ShapeRec* s) {
    for (b2Fixture* f : s->fixtures) f->GetBody()->DestroyFixture(f);
    if (s->host) s->host->fixtures -= static_cast<int>(s->fixtures.size());
    s->host = nullptr;
    s->fixtures.clear();
    s->pieces.clear();
    s->inWorld = false;
  }

  // A host with room (a body's fixture list is searched on every removal, so each holds few).
  HostBody* OpenHost() {
    constexpr int kPerHost = 32;
    for (auto& h : hosts)
      if (h->fixtures < kPerHost) return h.get();
    auto h = std::make_unique<HostBody>();
    b2BodyDef def;
    def.type = b2_staticBody;
    h->body = world.CreateBody(&def);
    hosts.push_back(std::move(h));
    return hosts.back().get();
  }

  // The copy of a piece in world units on the host: what the broad phase holds for it.
  b2Fixture* HostCopy(ShapeRec* r, LoosePiece& piece) {
    b2FixtureDef def;
    def.density = kDensity;
    def.isSensor = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(r);
    const b2Transform& xf = r->looseXf;
    b2PolygonShape polygon;
    b2CircleShape circle;
    if (piece.round) {
      circle = piece.circle;
      circle.m_p = xf.p + b2Mul(xf.q, piece.circle.m_p);
      def.shape = &circle;
    } else {
      polygon = piece.polygon;
      polygon.m_centroid = b2Mul(xf, piece.polygon.m_centroid);
      for (int32 i = 0; i < polygon.m_count; ++i) {
        polygon.m_vertices[i] = b2Mul(xf, piece.polygon.m_vertices[i]);
        polygon.m_normals[i] = b2Mul(xf.q, piece.polygon.m_normals[i]);
      }
      def.shape = &polygon;
    }
    b2Vec2 ext(b2_aabbExtension, b2_aabbExtension);
    piece.fat.lowerBound = piece.box.lowerBound - ext;
    piece.fat.upperBound = piece.box.upperBound + ext;
    ++r->host->fixtures;
    return r->host->body->CreateFixture(&def);
  }

  // Whether the broad phase moves a static fixture's proxy whose bounds went from those it
  // holds (fat) to box: only once box leaves them, or they grew far too large.
  static bool LeavesBounds(const b2AABB& fat, const b2AABB& box) {
    if (!fat.Contains(box)) return true;
    b2Vec2 ext(b2_aabbExtension, b2_aabbExtension);
    b2AABB huge;
    huge.lowerBound = box.lowerBound - ext - 4.0f * ext;
    huge.upperBound = box.upperBound + ext + 4.0f * ext;
    return !huge.Contains(fat);
  }

  // What moving a static body of its own to the shape's frame does: its fixtures follow, each
  // copy on the host taken out and put back where the broad phase would move it, last made
  // first (the order of a body's fixture list).
  void MoveStatic(ShapeRec* r) {
    b2Vec2 pos = ToB2(r->framePos);
    if (r->own)
      r->own->SetTransform(pos, r->frameAngle);
    else
      flagger->SetTransform(b2Vec2_zero, 0);  // the same call for new contacts at the next step
    if (!r->host) return;
    r->looseXf.p = pos;
    r->looseXf.q.Set(r->frameAngle);
    for (LoosePiece& piece : r->pieces) piece.Shape()->ComputeAABB(&piece.box, r->looseXf, 0);
    for (size_t i = r->pieces.size(); i-- > 0;) {
      LoosePiece& piece = r->pieces[i];
      if (!LeavesBounds(piece.fat, piece.box)) continue;
      r->host->body->DestroyFixture(r->fixtures[i]);
      --r->host->fixtures;
      r->fixtures[i] = HostCopy(r, piece);
    }
  }

  void ForgetBody(BodyRec* r) {
    for (auto& s : shapes)
      if (s->owner == r) {
        ClearFixtures(s.get());
        SetOwner(s.get(), nullptr);
        s->dirty = true;
        Mark(s.get());
      }
    for (auto& sp : springs)
      if (sp->a == r || sp->b == r) DestroyJoint(sp.get());
    if (r->b) world.DestroyBody(r->b);
    r->b = nullptr;
    auto it = bodyByObject.find(r->object);
    if (it != bodyByObject.end() && it->second == r) {
      bodyByObject.erase(it);
      for (auto& other : bodies)
        if (other.get() != r && other->object == r->object && other->body) {
          bodyByObject.emplace(r->object, other.get());
          break;
        }
    }
  }

  // ---- shapes ----

  // True when the outline inputs changed since the fixtures were built (and records them).
  bool TakeSignature(ShapeRec* r, Shape2D* s) {
    bool changed = false;
    auto setV = [&](Vec2& dst, Vec2 v) {
      if (!(dst == v)) {
        dst = v;
        changed = true;
      }
    };
    switch (r->kind) {
      case ShapeRec::Kind::Box: {
        auto* b = static_cast<BoxShape2D*>(s);
        setV(r->sigA, b->size);
        setV(r->sigB, b->offset);
        break;
      }
      case ShapeRec::Kind::Circle: {
        auto* c = static_cast<CircleShape2D*>(s);
        setV(r->sigA, c->offset);
        setV(r->sigB, c->Object()->WorldScale().XY());
        if (r->sigR != c->radius) {
          r->sigR = c->radius;
          changed = true;
        }
        break;
      }
      case ShapeRec::Kind::Polygon: {
        auto* p = static_cast<PolygonShape2D*>(s);
        setV(r->sigA, p->offset);
        if (r->sigPoints != p->points) {
          r->sigPoints = p->points;
          changed = true;
        }
        break;
      }
      case ShapeRec::Kind::Other: {
        std::vector<Vec2> outline = s->LocalOutline();
        if (r->sigPoints != outline) {
          r->sigPoints = std::move(outline);
          changed = true;
        }
        break;
      }
    }
    if (changed) r->chunksValid = false;
    return changed;
  }

  // The shape's Box2D geometry through map (outline to frame), one emit per usable chunk.
  template <class Emit>
  void MakeGeometry(ShapeRec* r, Shape2D* s, const Affine& map, Emit&& emit) {
    if (!map.IsFinite() || !(std::fabs(map.Det()) > 0)) return;  // flat: no geometry
    if (r->kind == ShapeRec::Kind::Circle) {
      auto* c = static_cast<CircleShape2D*>(s);
      Vec3 ws = s->Object()->WorldScale();
      float radius = c->radius * std::max(std::fabs(ws.x), std::fabs(ws.y));
      Vec2 centre = map.Apply(c->offset);
      if (!(radius > 0) || !Finite(radius) || !Finite(centre)) return;
      b2CircleShape shape;
      shape.m_p = ToB2(centre);
      shape.m_radius = radius;
      emit(shape);
      return;
    }
    if (!r->chunksValid) {
      r->chunks = polygon::SplitConvex(s->LocalOutline(), b2_maxPolygonVertices);
      r->chunksValid = true;
    }
    std::vector<b2Vec2> pts;
    for (const auto& chunk : r->chunks) {
      pts.clear();
      for (const Vec2& v : chunk) pts.push_back(ToB2(map.Apply(v)));
      if (!UsableChunk(pts)) continue;
      b2PolygonShape shape;
      shape.Set(pts.data(), static_cast<int32>(pts.size()));
      emit(shape);
    }
  }

  void TakeBuild(ShapeRec* r, Shape2D* s, const Affine& map) {
    r->sensor = s->isTrigger;
    r->key = map;
    r->inWorld = true;
    r->dirty = false;
  }

  void BuildFixtures(ShapeRec* r, Shape2D* s, b2Body* body, const Affine& map) {
    b2FixtureDef def;
    def.density = kDensity;
    def.isSensor = s->isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(r);
    TakeBuild(r, s, map);
    MakeGeometry(r, s, map, [&](const b2Shape& shape) {
      def.shape = &shape;
      r->fixtures.push_back(body->CreateFixture(&def));
    });
  }

  // A trigger without a body: its pieces at xf, and their copies on a host.
  void BuildHosted(ShapeRec* r, Shape2D* s, const b2Transform& xf, const Affine& map) {
    TakeBuild(r, s, map);
    r->looseXf = xf;
    r->host = OpenHost();
    MakeGeometry(r, s, map, [&](const b2Shape& shape) {
      LoosePiece& piece = r->pieces.emplace_back();
      if (shape.GetType() == b2Shape::e_circle) {
        piece.round = true;
        piece.circle = static_cast<const b2CircleShape&>(shape);
      } else {
        piece.polygon = static_cast<const b2PolygonShape&>(shape);
      }
      piece.Shape()->ComputeAABB(&piece.box, xf, 0);
      r->fixtures.push_back(HostCopy(r, piece));
    });
  }

  void SyncShape(ShapeRec* r, Shape2D* s) {
    SceneObject* o = s->Object();
    BodyRec* owner = OwnerOf(o);
    bool in =
        r->present && !s->IsRemovalPending() && !o->IsRemovalPending() && (!owner || owner->active);
    if (owner != r->owner) {
      ClearFixtures(r);
      SetOwner(r, owner);
      r->dirty = true;
    }
    if (!in) {
      if (r->inWorld) ClearFixtures(r);
      return;
    }
    Affine placed = WorldAffine(o);
    if (!placed.IsFinite()) {
      if (r->inWorld) ClearFixtures(r);
      r->dirty = true;
      return;
    }
    b2Body* body = nullptr;
    b2Transform frame;
    if (owner) {
      if (r->own) {
        world.DestroyBody(r->own);
        r->own = nullptr;
      }
      r->framed = false;
      body = owner->b;
      frame = body->GetTransform();
    } else {
      float angle = 0;
      if (placed.ex.SqrLength() > 0)
        angle = std::atan2(placed.ex.y, placed.ex.x);
      else if (placed.ey.SqrLength() > 0)
        angle = std::atan2(placed.ey.y, placed.ey.x) - kPi / 2;
      if (!r->framed) {
        r->framed = true;
        r->framePos = placed.t;
        r->frameAngle = angle;
      } else if (!(r->framePos == placed.t) || r->frameAngle != angle) {
        r->framePos = placed.t;
        r->frameAngle = angle;
        MoveStatic(r);
      }
      if (!s->isTrigger && !r->own) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(placed.t);
        def.angle = angle;
        def.userData.pointer = 0;
        r->own = world.CreateBody(&def);
      }
      if (r->own) {
        body = r->own;
        frame = body->GetTransform();
      } else {
        frame.p = ToB2(placed.t);
        frame.q.Set(angle);
      }
    }
    Affine map = Relative(placed, frame);
    bool sigChanged = TakeSignature(r, s);
    if (r->inWorld && !r->dirty && !sigChanged && r->sensor == s->isTrigger && Near(map, r->key))
      return;
    ClearFixtures(r);
    if (!owner && s->isTrigger)
      BuildHosted(r, s, frame, map);
    else
      BuildFixtures(r, s, body, map);
  }

  // ---- springs ----

  void SyncSpring(SpringRec* r, SpringLink2D* s) {
    BodyRec* a = OwnerOf(s->Object());
    BodyRec* b = nullptr;
    bool toWorld = s->connectedBody.Raw() == nullptr;
    if (!toWorld)
      if (Body2D* cb = s->connectedBody.Get()) b = static_cast<BodyRec*>(cb->physicsData);
    bool want = r->present && !s->IsRemovalPending() && !s->Object()->IsRemovalPending() && a &&
                a->active && a->b && (toWorld || (b && b->active && b->b)) && a != b;
    if (!want) {
      DestroyJoint(r);
      return;
    }
    if (r->joint && (r->a != a || r->b != b)) DestroyJoint(r);
    float frequency = Finite(s->frequency) ? s->frequency : 0;
    float ratio = Finite(s->dampingRatio) ? s->dampingRatio : 0;
    b2Body* other = b ? b->b : ground;
    if (!r->joint) {
      b2Vec2 pa = a->b->GetPosition();
      if (!r->captured) {
        r->worldAnchor = pa;
        r->autoLength = b ? b2Distance(pa, b->b->GetPosition()) : 0;
        r->captured = true;
      }
      b2DistanceJointDef def;
      def.bodyA = a->b;
      def.bodyB = other;
      def.localAnchorA.SetZero();
      def.localAnchorB = b ? b2Vec2_zero : r->worldAnchor;
      def.collideConnected = true;
      def.userData.pointer = reinterpret_cast<uintptr_t>(r);
      r->joint = static_cast<b2DistanceJoint*>(world.CreateJoint(&def));
      r->a = a;
      r->b = b;
    }
    float length = s->distance > 0 && Finite(s->distance) ? s->distance : r->autoLength;
    r->joint->SetLength(length);
    if (frequency > 0) {
      float stiffness = 0, damping = 0;
      b2LinearStiffness(stiffness, damping, frequency, std::max(ratio, 0.0f), a->b, other);
      r->joint->SetMinLength(0);
      r->joint->SetMaxLength(FLT_MAX);
      r->joint->SetStiffness(stiffness);
      r->joint->SetDamping(damping);
    } else {
      // No frequency: a rigid rod.
      r->joint->SetMinLength(r->joint->GetLength());
      r->joint->SetMaxLength(r->joint->GetLength());
      r->joint->SetStiffness(0);
      r->joint->SetDamping(0);
    }
  }

  // ---- the sync before each step ----

  void Sync() {
    if (delivering) return;
    // Bodies.
    for (size_t i = 0; i < bodies.size();) {
      BodyRec* r = bodies[i].get();
      Body2D* body = r->body.Get();
      if (!body) {
        ForgetBody(r);
        bodies.erase(bodies.begin() + static_cast<long>(i));
        continue;
      }
      ++i;
      EnsureBody(r);
      if (!r->b) continue;
      SyncProperties(r, body);
      bool active = r->present && !body->IsRemovalPending() && !body->Object()->IsRemovalPending();
      if (r->b->IsEnabled() != active) r->b->SetEnabled(active);
      if (r->active != active) MarkSubtree(body->Object());  // its shapes join or leave
      r->active = active;
      if (active) PushPlacement(r, body->Object());
    }
    // Shapes, in serial order: those marked, and those whose own fields changed (only a listed
    // shape can have changed ones).
    TakeMoves();
    looking.swap(listed);
    std::sort(looking.begin(), looking.end(),
              [](const ShapeRec* a, const ShapeRec* b) { return a->serial < b->serial; });
    for (ShapeRec* r : looking) {
      r->listed = false;
      if (r->gone) {
        if (r->owner) SetOwner(r, nullptr);
        DropPairs(r);
        ClearFixtures(r);
        if (r->own) world.DestroyBody(r->own);
        r->own = nullptr;
        continue;
      }
      if (!r->marked && !(r->present && FieldsChanged(r))) continue;
      r->marked = false;
      ++shapeSyncs;
      SyncShape(r, r->raw);
      // Left with fields unlike its fixtures' (out of the world for now, or an outline of its
      // own): looked at again next step.
      if (r->present && FieldsChanged(r)) List(r);
    }
    looking.clear();
    if (shapesGone) {
      shapes.erase(std::remove_if(shapes.begin(), shapes.end(), [](auto& r) { return r->gone; }),
                   shapes.end());
      shapesGone = false;
    }
    // A dynamic body without shapes weighs 1, so forces and springs act on it.
    for (auto& rec : bodies)
      if (rec->b && rec->b->GetType() == b2_dynamicBody && rec->b->GetMass() <= 0) {
        b2MassData md;
        md.mass = 1;
        md.center = b2Vec2_zero;
        md.I = rec->b->IsFixedRotation() ? 0 : 1;
        rec->b->SetMassData(&md);
      }
    // Springs.
    for (size_t i = 0; i < springs.size();) {
      SpringRec* r = springs[i].get();
      SpringLink2D* s = r->spring.Get();
      if (!s) {
        DestroyJoint(r);
        springs.erase(springs.begin() + static_cast<long>(i));
        continue;
      }
      ++i;
      SyncSpring(r, s);
    }
  }

  // ---- overlaps ----

  // The shapes a query of the world finds, each once.
  struct Candidates : b2QueryCallback {
    std::vector<ShapeRec*>* out = nullptr;
    uint64_t stamp = 0;
    bool ReportFixture(b2Fixture* f) override {
      auto* r = reinterpret_cast<ShapeRec*>(f->GetUserData().pointer);
      if (r && r->stamp != stamp) {
        r->stamp = stamp;
        out->push_back(r);
      }
      return true;
    }
  };

  // a belongs to a body; b may be a trigger without one (tested through its pieces).
  static bool Touch(const ShapeRec* a, const ShapeRec* b) {
    for (b2Fixture* fa : a->fixtures) {
      const b2Transform& xa = fa->GetBody()->GetTransform();
      if (b->host) {
        for (const LoosePiece& piece : b->pieces) {
          if (!b2TestOverlap(fa->GetAABB(0), piece.box)) continue;
          if (b2TestOverlap(fa->GetShape(), 0, piece.Shape(), 0, xa, b->looseXf)) return true;
        }
        continue;
      }
      for (b2Fixture* fb : b->fixtures) {
        if (!b2TestOverlap(fa->GetAABB(0), fb->GetAABB(0))) continue;
        if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, xa, fb->GetBody()->GetTransform()))
          return true;
      }
    }
    return false;
  }

  std::vector<OverlapPair> FindOverlaps() {
    std::vector<OverlapPair> found;
    std::vector<ShapeRec*> candidates;
    Candidates query;
    query.out = &candidates;
    for (ShapeRec* s : owned) {
      if (!s->inWorld || s->fixtures.empty()) continue;
      b2AABB box;
      bool first = true;
      for (b2Fixture* f : s->fixtures) {
        b2AABB fb;
        f->GetShape()->ComputeAABB(&fb, f->GetBody()->GetTransform(), 0);
        if (first)
          box = fb;
        else
          box.Combine(fb);
        first = false;
      }
      candidates.clear();
      query.stamp = ++stamp;
      s->stamp = stamp;  // never its own candidate
      world.QueryAABB(&query, box);
      for (ShapeRec* o : candidates) {
        if (o->owner == s->owner) continue;               // same body
        if (!s->sensor && !o->sensor) continue;           // no trigger: a collision, not an overlap
        if (o->owner && o->serial < s->serial) continue;  // found from the other side
        if (!Touch(s, o)) continue;
        OverlapPair p;
        if (s->serial < o->serial)
          p = {s->serial, o->serial, s, o};
        else
          p = {o->serial, s->serial, o, s};
        found.push_back(p);
      }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  }

  void Deliver(const OverlapPair& p, bool begin) {
    Shape2D* a = p.a->shape.Get();
    Shape2D* b = p.b->shape.Get();
    if (!a || !b) return;
    engine.DeliverOverlap(a->Object(), b, begin);
    a = p.a->shape.Get();
    b = p.b->shape.Get();
    if (!a || !b) return;
    engine.DeliverOverlap(b->Object(), a, begin);
  }

  void Step(float dt) {
    if (delivering) return;  // a step asked for from inside an overlap event
    uint64_t syncsBefore = shapeSyncs;
    Sync();
    // With nothing but resting static shapes, Box2D's step would change nothing: skipped.
    bool still = bodies.empty() && springs.empty() && shapeSyncs == syncsBefore;
    if (dt > 0 && Finite(dt) && !still) world.Step(dt, kVelocityIterations, kPositionIterations);
    for (auto& r : bodies) {
      if (!r->active || !r->b) continue;
      Body2D* body = r->body.Get();
      if (!body) continue;
      WriteBack(r.get(), body->Object(), body->fixedAngle);
    }
    std::vector<OverlapPair> current = FindOverlaps();
    std::vector<OverlapPair> begins;
    std::set_difference(current.begin(), current.end(), previous.begin(), previous.end(),
                        std::back_inserter(begins));
    previous = current;
    delivering = true;
    for (const OverlapPair& p : begins) Deliver(p, true);
    for (const OverlapPair& p : current) Deliver(p, false);
    delivering = false;
  }
};

// ---- Physics2D ----

Physics2D::Physics2D(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

Physics2D::~Physics2D() = default;

void Physics2D::Step(float dt) { impl_->Step(dt); }

Vec2 Physics2D::Gravity() const { return FromB2(impl_->world.GetGravity()); }

void Physics2D::SetGravity(Vec2 g) {
  if (!Finite(g)) {
    impl_->engine.LogErrorLine("SetGravity: a gravity that is not a finite number is refused");
    return;
  }
  impl_->world.SetGravity(ToB2(g));
}

void Physics2D::ShapeChanged(Shape2D* shape, bool present) {
  if (!shape) return;
  ShapeRec* r = impl_->RecordOf(shape);
  if (r->present && !present) impl_->DropPairs(r);
  r->present = present;
  r->dirty = true;
  impl_->Mark(r);
}

void Physics2D::ShapeRemoved(Shape2D* shape) {
  auto* r = shape ? static_cast<ShapeRec*>(shape->physicsData) : nullptr;
  if (!r) return;
  if (r->present) impl_->DropPairs(r);
  r->present = false;
  r->gone = true;
  impl_->Mark(r);  // dropped at the next sync
  r->raw = nullptr;
  shape->physicsData = nullptr;
  impl_->shapesGone = true;
}

void Physics2D::ShapeMarked(Shape2D* shape) {
  if (shape) impl_->Mark(shape);
}

void Physics2D::ShapeEdited(Shape2D* shape) {
  auto* r = shape ? static_cast<ShapeRec*>(shape->physicsData) : nullptr;
  if (r) impl_->List(r);
}

void Physics2D::BodyChanged(Body2D* body, bool present) {
  if (!body || !body->Object()) return;
  BodyRec* r = impl_->RecordOf(body);
  if (r->present && !present)
    for (auto& s : impl_->shapes)
      if (s->owner == r) impl_->DropPairs(s.get());
  r->present = present;
}

void Physics2D::SpringChanged(SpringLink2D* spring, bool present) {
  if (!spring) return;
  impl_->RecordOf(spring)->present = present;
}

bool Physics2D::ShapeContainsPoint(const Shape2D* shape, Vec2 world) {
  if (!shape) return false;
  impl_->Sync();
  auto* r = static_cast<const ShapeRec*>(shape->physicsData);
  if (!r || !Finite(world)) return false;
  if (r->host) {
    for (const LoosePiece& piece : r->pieces)
      if (piece.Shape()->TestPoint(r->looseXf, ToB2(world))) return true;
    return false;
  }
  for (const b2Fixture* f : r->fixtures)
    if (f->TestPoint(ToB2(world))) return true;
  return false;
}

int Physics2D::ChunkCount(const Shape2D* shape) {
  if (!shape) return 0;
  impl_->Sync();
  auto* r = static_cast<const ShapeRec*>(shape->physicsData);
  return r ? static_cast<int>(r->fixtures.size()) : 0;
}

// ---- Body2D ----

namespace {
BodyRec* LiveRecord(const Body2D* b) {
  if (!b->IsLive()) return nullptr;
  return static_cast<BodyRec*>(b->physicsData);
}
}  // namespace

Vec2 Body2D::Velocity() const {
  BodyRec* r = LiveRecord(this);
  if (!r || !r->b) return {};
  return FromB2(r->b->GetLinearVelocity());
}

void Body2D::SetVelocity(Vec2 v) {
  BodyRec* r = LiveRecord(this);
  if (!r) return;
  if (!Finite(v)) {
    GetEngine().LogErrorLine("SetVelocity on '" + Object()->Path() + "': not a finite velocity");
    return;
  }
  auto& impl = GetEngine().Physics().GetImpl();
  impl.EnsureBody(r);
  if (!r->b) return;
  Physics2D::Impl::SyncProperties(r, this);
  r->b->SetLinearVelocity(ToB2(v));
}

void Body2D::AddForce(Vec2 force) {
  BodyRec* r = LiveRecord(this);
  if (!r) return;
  if (!Finite(force)) {
    GetEngine().LogErrorLine("AddForce on '" + Object()->Path() + "': not a finite force");
    return;
  }
  auto& impl = GetEngine().Physics().GetImpl();
  impl.EnsureBody(r);
  if (!r->b) return;
  Physics2D::Impl::SyncProperties(r, this);
  r->b->ApplyForceToCenter(ToB2(force), true);
}

float Body2D::Mass() const {
  BodyRec* r = LiveRecord(this);
  if (!r) return 0;
  GetEngine().Physics().GetImpl().Sync();
  if (!r->b) return 0;
  if (r->b->GetType() == b2_dynamicBody) return r->b->GetMass();
  float m = 0;
  for (const b2Fixture* f = r->b->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData md;
    f->GetMassData(&md);
    m += md.mass;
  }
  return m;
}

void Body2D::Describe(ClassBuilder<Body2D>& c) {
  c.Field("kinematic", &Body2D::kinematic)
      .Field("gravityScale", &Body2D::gravityScale)
      .Field("fixedAngle", &Body2D::fixedAngle);
}

void Body2D::OnAttach() {
  GetEngine().Physics().BodyChanged(this, Enabled() && Object()->IsActiveInTree());
}

void Body2D::OnDetach() { GetEngine().Physics().BodyChanged(this, false); }

void Body2D::OnEnabledChanged() {
  GetEngine().Physics().BodyChanged(this, Enabled() && Object()->IsActiveInTree());
}

// ---- SpringLink2D ----

void SpringLink2D::Describe(ClassBuilder<SpringLink2D>& c) {
  c.Field("connectedBody", &SpringLink2D::connectedBody)
      .Field("distance", &SpringLink2D::distance)
      .Field("frequency", &SpringLink2D::frequency)
      .Field("dampingRatio", &SpringLink2D::dampingRatio);
}

void SpringLink2D::OnAttach() {
  GetEngine().Physics().SpringChanged(this, Enabled() && Object()->IsActiveInTree());
}

void SpringLink2D::OnDetach() { GetEngine().Physics().SpringChanged(this, false); }

void SpringLink2D::OnEnabledChanged() {
  GetEngine().Physics().SpringChanged(this, Enabled() && Object()->IsActiveInTree());
}

}  // namespace mg
