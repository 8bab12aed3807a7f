#include "frame/templates/drag_core.h"

#include "frame/arrow.h"
#include "frame/game_manager.h"
#include "frame/templates/clones.h"
#include "platform/camera.h"
#include "platform/tween.h"

namespace frame {

// ---- DragTool: pointer hooks ----

void DragTool::OnPressBegin() {
  // Taking hold of a tool its tween is moving would fight the tween: a drop mid-flight is carried
  // off by the arrival, and a release stops the tool's tweens, so the arrival never arms it.
  pressRefused_ = InFlight();
  if (pressRefused_) return;
  Press();
}

void DragTool::OnPressDrag() {
  if (pressRefused_) return;
  DragFrame();
}

void DragTool::OnPressEnd() {
  if (pressRefused_) {
    pressRefused_ = false;
    return;
  }
  Release();
}

void DragTool::Press() {
  RecordPress();
  PressEffects();
  ActionDownEvent.Raise();
}

void DragTool::DragFrame() {
  DropTest(FollowPointer());
  ActionMoveEvent.Raise();
}

void DragTool::DropTest(mg::Vec3 n) {
  if (InsideDropZone(n)) OnInsideZone();
}

void DragTool::Release() {
  SetCursorVisible(true);
  ReturnToPressPosition();
  ReleaseEffects();
  ActionUpEvent.Raise();
}

void DragTool::downArrow(float pX, float pY) {
  if (!Arrow) return;
  MoveHintArrow(Arrow.Get(), pX, pY);
}

// ---- helpers ----

bool DragTool::InFlight() const { return mg::HasTweens(Self(), mg::TweenKind::Move); }

mg::Vec3 DragTool::PointerWorld() const {
  mg::Vec3 p = PointerPosition();
  return mg::ScreenToWorld(MainCamera().Get(), {p.x, p.y, screenPoint.z});
}

void DragTool::RecordPress() {
  mg::Vec3 p = Self()->WorldPosition();
  // Keeps the grip point, so the tool does not jump to the pointer. With the tool at x 5 and the
  // pointer at 3 the offset is 2, and moving the pointer to 4 puts the tool at 6.
  offset = p - PointerWorld();
  PressPosition() = {p.x, p.y};
}

mg::Vec3 DragTool::FollowPointer() {
  const mg::Vec3 n = PointerWorld() + offset;
  Self()->SetWorldPosition(n);
  return n;
}

bool DragTool::InsideZone(size_t slot, mg::Vec3 n) const {
  // An empty list means no zone and is no error, but once it has entries the asked slot must be
  // filled and have a Drawable.
  if (Rects.empty()) return false;
  static const char* const kNames[] = {"Rects[0]", "Rects[1]", "Rects[...]"};
  static const char* const kDrawings[] = {"drawable of Rects[0]", "drawable of Rects[1]",
                                          "drawable of Rects[...]"};
  const size_t name = slot < 2 ? slot : 2;
  mg::SceneObject* zone = mg::Require(mg::At(Rects, static_cast<long long>(slot)), kNames[name]);
  const mg::Drawable* drawing = mg::Require(zone->FindComponent<mg::Drawable>(), kDrawings[name]);
  const mg::Bounds b = drawing->WorldBounds();
  // Edges count as outside: for a zone from 0 to 2, an x of 2 fails. Depth is not compared.
  const bool inside = b.min.x < n.x && n.x < b.max.x && b.min.y < n.y && n.y < b.max.y;
  if (!inside) return false;
  // While the shared flag is set, a tool that reads the gate is treated as outside.
  return !ReadsDropGate() || !GameManager::Instance().depthMaskObjectNotInstansited;
}

void DragTool::ReturnToPressPosition() {
  const mg::Vec2 p = PressPosition();
  Self()->SetWorldPosition({p.x, p.y, 0});
}

void DragTool::SnapAndRemove(mg::SceneObject* pose) {
  Self()->SetWorldPosition(pose->WorldPosition());
  Self()->SetLocalRotation(pose->LocalRotation());
  Self()->SetLocalScale(pose->LocalScale());
  mg::DestroyObject(Self()->FindComponentOfClass(Class()));
}

// The namespace is spelled out because the plain name would find this member, which takes no
// arguments.
void DragTool::Burst() { frame::Burst(Particles, Self()->WorldPosition(), BurstOrder::Template); }

void DragTool::ArrowTo(const mg::Ref<mg::SceneObject>& place) {
  if (!place) return;
  const mg::Vec3 p = place->WorldPosition();
  downArrow(p.x, p.y);
}

void DragTool::HideArrow() {
  if (!Arrow) return;
  // Hidden by zero alpha only; the arrow object stays active.
  if (auto* image = Arrow->FindComponent<mg::SpriteImage>()) image->SetColor({1, 1, 1, 0});
}

void DragTool::Play(const mg::Ref<mg::SoundPlayer>& s) {
  if (s) s->Play();
}
void DragTool::Stop(const mg::Ref<mg::SoundPlayer>& s) {
  if (s) s->Stop();
}
void DragTool::Play(const mg::Ref<mg::ParticleEmitter>& e) {
  if (e) e->Play();
}
void DragTool::Stop(const mg::Ref<mg::ParticleEmitter>& e) {
  if (e) e->Stop();
}

}  // namespace frame
