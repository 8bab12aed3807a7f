/*
 * Keeps each object's placement relative to its parent and derives world values by walking up the
 * tree. World setters convert into the parent's space, store local values and report the change
 * through PlacementChanged. Angles are stored as given, and chains that turn about z only are
 * handled by adding degrees, which preserves full turns that a quaternion would lose.
 */
#include "platform/object.h"

#include <algorithm>

#include "platform/engine.h"

namespace mg {

Engine& Component::GetEngine() const {
  if (!object_) ThrowScriptError("component is not attached to an object");
  return object_->GetEngine();
}

bool Component::IsLive() const { return object_ && object_->IsLive() && !IsDestroyed(); }

SceneObject::SceneObject(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

// Stopping at an unchanged flag is right only while the subtree already agrees with it, so the
// parent's flag must be up to date first. Switching off a child of an inactive parent changes
// nothing below it.
void SceneObject::RefreshActiveInTree() {
  bool now = active_ && (!parent_ || parent_->activeInTree_);
  if (now == activeInTree_) return;
  activeInTree_ = now;
  for (auto& ch : children_) ch->RefreshActiveInTree();
}

SceneObject* SceneObject::ChildAt(int index) const {
  if (index < 0 || index >= CountChildren())
    ThrowScriptError("child " + std::to_string(index) + " of '" + name_ + "' out of range");
  return children_[static_cast<size_t>(index)].get();
}

// An object counts as inside its own subtree, which lets Reparent refuse the object itself as its
// parent.
bool SceneObject::IsInSubtreeOf(const SceneObject* other) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == other) return true;
  return false;
}

Component* SceneObject::FindComponentOfClass(const ClassInfo& cls) const {
  for (auto& c : components_)
    if (!c->IsDestroyed() && c->Class().IsA(cls)) return c.get();
  return nullptr;
}

// ---- placement ----

void SceneObject::NotePlacement() { engine_->NotePlacement(this); }

void SceneObject::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  PlacementChanged();
}

// Scale, then turn, then move, then the same for the parent. Scale 2, 90 degrees about z and
// position (1, 0, 0) take (1, 0, 0) to (1, 2, 0).
Vec3 SceneObject::TransformPoint(Vec3 local) const {
  Vec3 p = localPosition_ + Rotation().Rotate(localScale_.Scaled(local));
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first. An axis with zero scale cannot
// be undone and gives 0.
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 q = Rotation().Inverse().Rotate(p - localPosition_);
  auto div = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
  return {div(q.x, localScale_.x), div(q.y, localScale_.y), div(q.z, localScale_.z)};
}

Vec3 SceneObject::WorldPosition() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::SetWorldPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  PlacementChanged();
}

void SceneObject::SetLocalRotation(Quat q) {
  localRotation_ = q;
  // The given quaternion is kept as it is; leaving the flag set would rebuild it from the angles.
  rotationStale_ = false;
  localAngles_ = AnglesFromRotation(q);
  PlacementChanged();
}

void SceneObject::SetLocalAngles(Vec3 d) {
  localAngles_ = d;
  rotationStale_ = true;
  PlacementChanged();
}

Quat SceneObject::WorldRotation() const {
  return parent_ ? parent_->WorldRotation() * Rotation() : Rotation();
}

void SceneObject::SetWorldRotation(Quat q) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? parent_->WorldRotation().Inverse() * q : q);
}

bool SceneObject::ParentChainTurnsAboutZOnly() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o->localAngles_.x != 0 || o->localAngles_.y != 0) return false;
  return true;
}

Vec3 SceneObject::WorldAngles() const {
  if (ParentChainTurnsAboutZOnly()) {
    float z = 0;
    for (const SceneObject* o = this; o; o = o->parent_) z += o->localAngles_.z;
    return {0, 0, z};
  }
  return AnglesFromRotation(WorldRotation());
}

// Under a parent at 30, asking for z = 370 stores 340 and WorldAngles reads 370 again; the
// quaternion path would read back 10.
void SceneObject::SetWorldAngles(Vec3 d) {
  if (d.x == 0 && d.y == 0 && (!parent_ || parent_->ParentChainTurnsAboutZOnly())) {
    float parentZ = parent_ ? parent_->WorldAngles().z : 0;
    SetLocalAngles({0, 0, d.z - parentZ});
    return;
  }
  SetWorldRotation(RotationFromAngles(d));
}

void SceneObject::SetLocalScale(Vec3 s) {
  localScale_ = s;
  PlacementChanged();
}

Vec3 SceneObject::WorldScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* o = parent_; o; o = o->parent_) s = s.Scaled(o->localScale_);
  return s;
}

Vec3 SceneObject::UpDirection() const { return WorldRotation().Rotate({0, 1, 0}); }

// Adding z keeps the turn count, 350 + 20 giving 370. Otherwise the turn is multiplied on the
// right, which applies it about the object's own axes.
void SceneObject::TurnObject(Vec3 d) {
  if (d.x == 0 && d.y == 0 && localAngles_.x == 0 && localAngles_.y == 0) {
    SetLocalAngles({0, 0, localAngles_.z + d.z});
    return;
  }
  SetLocalRotation(Rotation() * RotationFromAngles(d));
}

void SceneObject::Reparent(SceneObject* newParent) {
  if (newParent == parent_) return;
  // Checked before anything changes, so a refused move leaves the tree as it was.
  if (newParent && newParent->IsInSubtreeOf(this)) ThrowScriptError("reparenting would make a cycle");
  // These must be read while the old parent is still in place, since each of them walks up the
  // parent chain.
  Vec3 wp = WorldPosition();
  Quat wr = WorldRotation();
  Vec3 wa = WorldAngles();
  bool zOnly = ParentChainTurnsAboutZOnly();
  Vec3 ws = WorldScale();
  engine_->Reparent(this, newParent);
  SetWorldPosition(wp);
  if (zOnly && (!parent_ || parent_->ParentChainTurnsAboutZOnly()))
    SetWorldAngles(wa);
  else
    SetWorldRotation(wr);
  Vec3 ps = parent_ ? parent_->WorldScale() : Vec3{1, 1, 1};
  // Under a parent scale of 2 a world scale of 3 becomes 1.5; where the parent's is 0, the world
  // number is kept as the local one.
  auto div = [](float a, float s) { return s != 0 ? a / s : a; };
  localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  PlacementChanged();  // under another parent even where the numbers came out the same
}

}  // namespace mg
