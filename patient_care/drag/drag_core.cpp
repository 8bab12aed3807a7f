/*
 * Lets an object be carried by the pointer and tells subscribers about press, drag and release. A
 * press stores the grab offset and the start position, each drag frame adds the offset to the
 * pointer's world point and tests the drop zone, and release puts the tool back, so RecordPress
 * has to come before FollowPointer and ReturnToPressPosition. Derived tools add their behaviour
 * through the hooks called between these steps. CallControllerStep is the separate way to a
 * controller, by object, class and method name.
 */
#include "patient_care/drag/drag_core.h"

#include <algorithm>
#include <string>

#include "frame/arrow.h"
#include "frame/game_manager.h"
#include "platform/camera.h"
#include "platform/registry.h"

// ---- DragEvent ----

DragEvent::Token DragEvent::Subscribe(std::function<void()> handler) {
  Token t = next_++;
  handlers_.emplace_back(t, std::move(handler));
  return t;
}

void DragEvent::Unsubscribe(Token token) {
  std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

void DragEvent::Raise() const {
  if (handlers_.empty()) return;
  // Handlers may subscribe or unsubscribe while they run, which would invalidate a loop over
  // handlers_ itself. One removed during the round is still called in it; one added waits for the
  // next Raise.
  auto snapshot = handlers_;
  for (auto& h : snapshot)
    if (h.second) h.second();
}

// ---- controller steps by name ----

bool CallControllerStep(mg::Engine& engine, std::string_view objectName,
                        std::string_view className, std::string_view method) {
  // No controller object: the scene waits, silently.
  mg::SceneObject* obj = engine.FindObject(objectName);
  if (!obj) return false;
  const mg::ClassInfo* cls = mg::Registry::Get().Find(className);
  // Only an unregistered class name is logged here; a missing object or component just returns
  // false.
  if (!cls) {
    engine.LogErrorLine("no controller class '" + std::string(className) + "' for '" +
                        std::string(objectName) + "'");
    return false;
  }
  mg::Component* controller = obj->FindComponentOfClass(*cls);
  if (!controller) return false;
  return engine.InvokeMethod(controller, method);
}

// ---- DragTool: pointer hooks ----

void DragTool::OnPressBegin() {
  RecordPress();
  PressEffects();
  ActionDownEvent.Raise();
}

void DragTool::OnPressDrag() {
  const mg::Vec3 n = FollowPointer();
  if (InsideDropZone(n)) OnInsideZone();
  ActionMoveEvent.Raise();
}

void DragTool::OnPressEnd() {
  SetCursorVisible(true);
  // The tool is back at its start before the release effects and subscribers run, so they see the
  // returned position.
  ReturnToPressPosition();
  ReleaseEffects();
  ActionUpEvent.Raise();
}

void DragTool::downArrow(float pX, float pY) {
  if (!Arrow) return;
  MoveHintArrow(Arrow.Get(), pX, pY);
}

// ---- helpers ----

mg::Vec3 DragTool::PointerWorld() const {
  mg::Vec3 p = PointerPosition();
  return mg::ScreenToWorld(MainCamera().Get(), {p.x, p.y, screenPoint.z});
}

void DragTool::RecordPress() {
  mg::Vec3 p = Self()->WorldPosition();
  // Keeps the tool from jumping to the pointer: grabbed at x = 2.5 while standing at 3, it gets
  // offset 0.5, and a pointer at 4 then puts it at 4.5.
  offset = p - PointerWorld();
  PressPosition() = {p.x, p.y};
}

mg::Vec3 DragTool::FollowPointer() {
  const mg::Vec3 n = PointerWorld() + offset;
  Self()->SetWorldPosition(n);
  return n;
}

bool DragTool::InsideDropZone(mg::Vec3 n) const {
  if (Rects.empty()) return false;
  mg::SceneObject* zone = mg::Require(Rects[0], "Rects[0]");
  const mg::Drawable* drawing = mg::Require(zone->FindComponent<mg::Drawable>(), "drawable of Rects[0]");
  const mg::Bounds b = drawing->WorldBounds();
  const bool inside = b.min.x < n.x && n.x < b.max.x && b.min.y < n.y && n.y < b.max.y;
  if (!inside) return false;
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
  // Removes the component, not the object: the tool stays visible in the pose but can no longer be
  // dragged by it.
  mg::DestroyObject(Self()->FindComponentOfClass(Class()));
}

void DragTool::Burst() {
  if (Particles) CloneObject(Particles.Get(), Self()->WorldPosition(), mg::Quat::Identity());
}

void DragTool::ArrowTo(const mg::Ref<mg::SceneObject>& place) {
  if (!place) return;
  const mg::Vec3 p = place->WorldPosition();
  downArrow(p.x, p.y);
}

void DragTool::HideArrow() {
  if (!Arrow) return;
  // Hides by zero opacity alone; the arrow object stays in the scene.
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
