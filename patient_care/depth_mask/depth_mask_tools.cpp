#include "patient_care/depth_mask/depth_mask_tools.h"

#include <cstdio>

#include "frame/effects.h"
#include "frame/game_manager.h"
#include "frame/scene_list.h"
#include "platform/media.h"
#include "platform/tween.h"

namespace patient_care {

namespace {

constexpr float kStampLife = 2;           // stamps and temporary objects go this long after a completion

// Returns a reference into the GameManager singleton, so an assignment through it reaches every
// tool that reads the gate. True means closed.
bool& DropGateClosed() { return frame::GameManager::Instance().depthMaskObjectNotInstansited; }

std::vector<mg::Ref<mg::SceneObject>> Refs(const std::vector<mg::SceneObject*>& objects) {
  return {objects.begin(), objects.end()};
}

// A copy of the mask at (x, y, 0); the copy's own drawing and draw order are the template's.
mg::SceneObject* Stamp(const mg::SceneObject* mask, mg::Vec3 at) {
  mg::Engine& engine = mask->GetEngine();
  return engine.CloneObject(mask, {at.x, at.y, 0}, mg::Quat::Identity());
}

}  // namespace

// ---- Tool8 ----

mg::Vec2 Tool8::setPosOnUP;

void Tool8::Describe(mg::ClassBuilder<Tool8>& c) {
  c.Field("OriginalDepthMask", &Tool8::OriginalDepthMask)
      .Field("OtherSceneObject", &Tool8::OtherSceneObject)
      .Field("cleaningSpeed", &Tool8::cleaningSpeed)
      .Field("Rects", &Tool8::Rects)
      .Field("rectIndex", &Tool8::rectIndex)
      .Field("animationName", &Tool8::animationName)
      .Field("colorValueTime", &Tool8::colorValueTime)
      .Field("colorValueDelay", &Tool8::colorValueDelay)
      .Field("Task", &Tool8::Task)
      .Field("ScaleEffectX", &Tool8::ScaleEffectX)
      .Field("ScaleEffectY", &Tool8::ScaleEffectY)
      .Field("RotateEffectZ", &Tool8::RotateEffectZ)
      .Field("time", &Tool8::time)
      .Method("ColorDown", &Tool8::ColorDown)
      .Method("ColorUp", &Tool8::ColorUp)
      .Method("Complete_Process", &Tool8::Complete_Process)
      .Method("RemoveCollissionObject", &Tool8::RemoveCollissionObject)
      .Method("NextTool", &Tool8::NextTool)
      .Method("Tween_Function", &Tool8::Tween_Function);
}

void Tool8::Arm() {
  soundsFound_ = FindAllByTag("Sounds").size();
  particlesFound_ = FindAllByTag("Particles").size();
  // The tag search replaces whatever the Rects field was given, so rectIndex counts in the order
  // of the search result.
  Rects = Refs(FindAllByTag("Rects"));
  // The size of this list is the number of contacts that completes the tool. An object tagged
  // "Finish" later would add a contact without raising that number.
  CollisionFakeObject = Refs(FindAllByTag("Finish"));
  DropGateClosed() = false;
  Tween_Function();
}

void Tool8::Tween_Function() { frame::StartJellyWobble(Self(), ScaleEffectX, ScaleEffectY, RotateEffectZ, time); }

void Tool8::LogTagCounts() {
  LogLine(soundsFound_ ? "Soundsyesssssss" : "SoundsNoooooooo");
  LogLine(particlesFound_ ? "Particlesyesssssss" : "ParticlesNoooooooo");
}

bool Tool8::InsideZone(mg::Vec3 n) const {
  const mg::SceneObject* zone = mg::Require(mg::At(Rects, rectIndex), "Rects[rectIndex]");
  const mg::Drawable* drawing = mg::Require(zone->FindComponent<mg::Drawable>(), "drawable of the zone");
  const mg::Bounds b = drawing->WorldBounds();
  // The borders are strict: with x bounds 1 and 3, a tool at 2.9 is inside and one at 3 is
  // outside. The gate is tested last, so the zone and its drawable are required even while it is
  // closed.
  return b.min.x < n.x && n.x < b.max.x && b.min.y < n.y && n.y < b.max.y && !DropGateClosed();
}

void Tool8::DragFrame() {
  const mg::Vec3 n = FollowPointer();
  if (InsideZone(n)) {
    WorkInside(n);
  } else if (Task == 3 && OtherSceneObject && mg::HasTweens(OtherSceneObject.Get())) {
    // Rubbing stopped: the fade waits until the tool is back inside.
    mg::PauseTweens(OtherSceneObject.Get());
  }
  ActionMoveEvent.Raise();
}

void Tool8::WorkInside(mg::Vec3 n) {
  // This runs on every drag frame inside the zone, so the emitter and the sound are started only
  // when idle and are not restarted each frame.
  if (auto* emitter = Self()->FindComponent<mg::ParticleEmitter>(); emitter && !emitter->IsPlaying()) {
    emitter->SetDrawOrder(100);
    emitter->Play();
  }
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>(); sound && !sound->IsPlaying()) sound->Play();
  if (auto* animator = Self()->FindComponent<mg::FrameAnimator>(); animator && animator->IsPlaying()) {
    // A negative clipIndex becomes a huge size_t here and fails the size test below, so it never
    // indexes clips.
    const size_t clip = static_cast<size_t>(animator->clipIndex);
    if (clip < animator->clips.size() && animator->clips[clip] && animator->clips[clip]->path == animationName)
      animator->Play();
  }
  switch (Task) {
    case 3:
      // The same fade on every frame inside: the running one goes on, and is resumed.
      ColorDown(mg::Require(OtherSceneObject, "OtherSceneObject"));
      // Undoes the pause that OnPressDrag set when the tool left the zone.
      mg::ResumeTweens(OtherSceneObject.Get());
      break;
    case 2:
      // The counter runs on across separate drags. With cleaningSpeed 3, counted frames 3, 6 and 9
      // leave a stamp and those between leave none.
      ++cleanUpCounter;
      // 0 never stamps (and is never a divisor); a negative speed stamps on its multiples.
      if (cleaningSpeed != 0 && cleanUpCounter % cleaningSpeed == 0)
        Stamp(mg::Require(OriginalDepthMask, "OriginalDepthMask"), n)->SetTag("depthMaskTag");
      break;
    case 1:
      Self()->SetLocalPosition(mg::Require(OtherSceneObject, "OtherSceneObject")->WorldPosition());
      // This closes the gate, so the next drag frame fails InsideZone and the snap is not
      // repeated.
      Complete_Process();
      break;
    default:
      LogLine("No task assigned.............");
      break;
  }
}

// The tween runs on the target, but its completion goes to the tool's own object, where
// Complete_Process lives.
void Tool8::ColorDown(mg::SceneObject* target) {
  mg::TweenColor(target, mg::TweenRequest()
                             .Alpha(0)
                             .Time(colorValueTime)
                             .Delay(colorValueDelay)
                             .OnComplete("Complete_Process", Self()));
}

void Tool8::ColorUp(mg::SceneObject* target) {
  mg::TweenColor(target, mg::TweenRequest()
                             .Alpha(1)
                             .Time(colorValueTime)
                             .Delay(colorValueDelay)
                             .OnComplete("CompleteProcess", Self()));
}

void Tool8::OnOverlapBegin(mg::Shape2D* other) {
  if (other->Object()->Tag() != "Finish") return;
  RemoveCollissionObject();
  mg::DestroyObject(other);  // the shape only: its object stays, and is not counted again
}

void Tool8::RemoveCollissionObject() {
  ++deleteCollisionFakeObjectCounter;
  // The test is for equality, so completion is asked once from here: with three "Finish" objects
  // the third contact triggers it and a fourth would not. With none found the first contact
  // already counts 1 against 0, and this path never completes.
  if (static_cast<size_t>(deleteCollisionFakeObjectCounter) == CollisionFakeObject.size()) Complete_Process();
}

void Tool8::Complete_Process() {
  DropGateClosed() = true;
  if (OtherSceneObject) {
    InstaiateDepthMaskObjects = Refs(FindAllByTag("depthMaskTag"));
    for (auto& stamp : InstaiateDepthMaskObjects) mg::DestroyLater(stamp.Get(), kStampLife);
    // Temporary objects are scheduled only if at least one stamp was found; the same list is then
    // reused for them.
    if (!InstaiateDepthMaskObjects.empty()) {
      InstaiateDepthMaskObjects = Refs(FindAllByTag("depthMaskTempObject"));
      for (auto& temp : InstaiateDepthMaskObjects) mg::DestroyLater(temp.Get(), kStampLife);
    }
  } else {
    LogLine("Pleaze Fill the otherObject filled.........");
  }
  // The tool leaves whether or not OtherSceneObject is set. After a delay of 1 and a move of 3,
  // NextTool follows at 4, while the stamps go at 2, during the slide.
  mg::TweenMove(Self(), mg::TweenRequest()
                            .X(10)
                            .Time(3)
                            .Delay(1)
                            .Ease(mg::Easing::EaseInOutBack)
                            .OnComplete("NextTool", Self()));
}

void Tool8::NextTool() { LogLine("NextTool call"); }

// ---- Drag_Cleaning ----

mg::Vec2 Drag_Cleaning::setPosOnUP;

void Drag_Cleaning::Describe(mg::ClassBuilder<Drag_Cleaning>& c) {
  c.Field("depth_mask", &Drag_Cleaning::depth_mask).Field("Rects", &Drag_Cleaning::Rects);
}

void Drag_Cleaning::PressEffects() {
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Play();
}

void Drag_Cleaning::DragFrame() {
  const mg::Vec3 n = FollowPointer();
  if (CurrentSceneIndex() == frame::scene_list::kSurgery && InsideDropZone(n))
    Stamp(mg::Require(depth_mask, "depth_mask"), n);
  ActionMoveEvent.Raise();
}

// ---- Drag1 ----

mg::Vec2 Drag1::setPosOnUP;

void Drag1::Describe(mg::ClassBuilder<Drag1>& c) { c.Field("Particles", &Drag1::Particles); }

void Drag1::Press() {
  const mg::Vec3 self = Self()->WorldPosition();
  setPosOnUP = {self.x, self.y};
  const mg::Vec3 p = PointerWorld();
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  LogLine(text);
  Stamp(mg::Require(FindObject("DepthMask").Get(), "DepthMask"), p);
  if (Particles) CloneObject(Particles.Get(), {p.x, p.y, 0}, mg::Quat::Identity());
  ActionDownEvent.Raise();
}

}  // namespace patient_care
