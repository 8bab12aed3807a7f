/*
 * Carries out single jobs on scene objects in a script's first frame: a flight, spin, scale, fade,
 * burst, shape change, hint arrow or timed removal. Scripts built on OneShot share one path:
 * OnFirstFrame marks the script as acted and calls Act, and RemoveActed takes the script away,
 * either directly or through a method name given to a tween or timer. Such a name has to match one
 * registered in Describe. The other scripts override OnFirstFrame themselves and do without the
 * acted mark.
 */
#include "frame/one_shots.h"

#include "frame/arrow.h"
#include "frame/templates/clones.h"
#include "platform/physics2d.h"
#include "platform/tween.h"

namespace frame {

namespace {

// A missing sprite is only logged, so the caller carries on and still removes itself.
void SetSpriteColor(mg::ObjectScript& self, mg::SceneObject* obj, mg::Color color) {
  if (auto* image = obj->FindComponent<mg::SpriteImage>())
    image->SetColor(color);
  else
    self.GetEngine().LogErrorLine("no SpriteImage on " + obj->Path());
}

}  // namespace

// ---- Up ----

void Up::Describe(mg::ClassBuilder<Up>& c) {
  c.Field("tween_x", &Up::tween_x)
      .Field("tween_y", &Up::tween_y)
      .Field("Tools_Position", &Up::Tools_Position)
      .Field("Tween_time", &Up::Tween_time)
      .Field("Tween_delay", &Up::Tween_delay)
      .Field("time_complete", &Up::time_complete)
      .Field("coming_out_obj", &Up::coming_out_obj)
      .Field("Particles", &Up::Particles)
      .Field("Particles_Position", &Up::Particles_Position);
}

void Up::OnFirstFrame() {
  // The fallback is stored in the field, so from here on coming_out_obj is set.
  if (!coming_out_obj) coming_out_obj = Self();
  mg::SceneObject* mover = coming_out_obj.Get();
  // The burst comes before the tween request, so without Particles_Position it is placed from this
  // script's object before the flight starts.
  Burst(Particles, Particles_Position ? Particles_Position.Get() : Self(), BurstOrder::Template);
  mg::TweenRequest r;
  if (Tools_Position) {
    r.Position(Tools_Position->WorldPosition());
  } else {
    mg::Vec3 p = mover->WorldPosition();
    // The offsets are relative to where the mover is now: x 3 with tween_x -5 gives an end point
    // of -2. No z is requested on this path.
    r.X(p.x + tween_x).Y(p.y + tween_y);
  }
  // "Process" goes to this script's object even when coming_out_obj is a different one. With the
  // default delay of 1 the flight ends about 2 s after the first frame.
  r.Time(1).Delay(Tween_delay).Ease(mg::Easing::EaseInBack).OnComplete("Process", Self());
  mg::TweenMove(mover, r);
}

// ---- Rotation1 ----

void Rotation1::Describe(mg::ClassBuilder<Rotation1>& c) {
  c.Field("time", &Rotation1::time).Field("zRotation", &Rotation1::zRotation);
}

void Rotation1::OnFirstFrame() {
  mg::TweenRotate(Self(), mg::TweenRequest()
                              .Z(zRotation)
                              .Time(static_cast<float>(time))
                              .Delay(0)
                              .Ease(mg::Easing::EaseOutBack)
                              .Loop(mg::LoopMode::None));
  // The 2 s is fixed and does not follow time, though it equals its default. Passing this removes
  // just the script, while the timed removers further down pass Self() and take the whole object.
  mg::DestroyLater(this, 2);
}

// ---- OneShot ----

void OneShot::OnFirstFrame() {
  // Must be set before Act, because some Act overrides call RemoveActed straight away; with the
  // mark still false that call would do nothing and the script would stay.
  acted_ = true;
  Act();
}

// Removes this member (never a sibling of its class) after the frame.
void OneShot::RemoveActed() {
  // Example: Scale_0 and Scale_1 on one object share the name "Destory_Complete". If the first
  // one's tween ends before the second has had its first frame, the second gets the call too,
  // finds acted_ false and stays.
  if (acted_) mg::DestroyObject(this);
}

// ---- scalers and faders ----

void SetOrTween::Describe(mg::ClassBuilder<SetOrTween>& c) {
  c.Field("direct_tween", &SetOrTween::direct_tween)
      .Field("Tween_time", &SetOrTween::Tween_time)
      .Field("Tween_delay", &SetOrTween::Tween_delay);
}

void SetOrTween::Act() {
  if (direct_tween == 1) {
    if (channel_ == Channel::Scale)
      Self()->SetLocalScale({end_, end_, end_});
    else
      SetSpriteColor(*this, Self(), {1, 1, 1, end_});
    // No tween runs on this path, so no completion would arrive to remove the script.
    RemoveActed();
    return;
  }
  // removal_ is kept as a bare pointer, so subclasses must pass text that outlives the script, as
  // their string literals do.
  mg::TweenRequest r =
      mg::TweenRequest().Time(Tween_time).Delay(Tween_delay).OnComplete(removal_, Self());
  if (channel_ == Channel::Scale)
    mg::TweenScale(Self(), r.Scale({end_, end_, end_}));
  else
    mg::TweenColor(Self(), r.Alpha(end_));
}

void Scale_0::Describe(mg::ClassBuilder<Scale_0>& c) {
  c.Method("Destory_Complete", &Scale_0::Destory_Complete);
}
void Scale_1::Describe(mg::ClassBuilder<Scale_1>& c) {
  c.Method("Destory_Complete", &Scale_1::Destory_Complete);
}
// This name differs from the one the other three setters use, so the string in the constructor and
// the one here must change together.
void Color_0::Describe(mg::ClassBuilder<Color_0>& c) {
  c.Method("Destory_Complete1", &Color_0::Destory_Complete1);
}
void Color_1::Describe(mg::ClassBuilder<Color_1>& c) {
  c.Method("Destory_Complete", &Color_1::Destory_Complete);
}

// ---- pop-ups ----

void ScalePopUp::Describe(mg::ClassBuilder<ScalePopUp>& c) {
  c.Field("tween_x", &ScalePopUp::tween_x)
      .Field("tween_y", &ScalePopUp::tween_y)
      .Field("Tween_time", &ScalePopUp::Tween_time)
      .Field("Tween_delay", &ScalePopUp::Tween_delay)
      .Method("Complete_Process", &ScalePopUp::Complete_Process);
}

// Only x and y are requested. With the defaults the script goes about 2.5 s after its first frame:
// 0.5 s of delay plus 2 s of scaling.
void ScalePopUp::Act() {
  mg::TweenScale(Self(), mg::TweenRequest()
                             .X(tween_x)
                             .Y(tween_y)
                             .Time(Tween_time)
                             .Delay(Tween_delay)
                             .Ease(mg::Easing::Linear)
                             .OnComplete("Complete_Process", Self()));
}

// ---- show / hide ----

void ActiveSetter::Describe(mg::ClassBuilder<ActiveSetter>& c) {
  c.Method("Destory_Complete", &ActiveSetter::Destory_Complete);
}

void ActiveSetter::Act() {
  mg::SetObjectActive(Self(), active_);
  // Called directly, so removal does not depend on a timer or tween of an object that may just
  // have been hidden.
  RemoveActed();
}

// ---- Particles_Run ----

void Particles_Run::Describe(mg::ClassBuilder<Particles_Run>& c) {
  c.Field("Particles1", &Particles_Run::Particles1)
      .Field("Position1", &Particles_Run::Position1)
      .Method("Destory_Object", &Particles_Run::Destory_Object);
}

void Particles_Run::Act() {
  Burst(Particles1, Position1 ? Position1.Get() : Self(), BurstOrder::Template);
  RemoveActed();
}

// ---- shape switches and adders ----

void ShapeScript::Describe(mg::ClassBuilder<ShapeScript>& c) {
  c.Method("Destory_Script", &ShapeScript::Destory_Script);
}

// Subclasses supply only ChangeShapes; the removal timer is started here for all of them, even
// when ChangeShapes finds nothing to do.
void ShapeScript::Act() {
  ChangeShapes();
  CallLater("Destory_Script", 1);
}

void ShapeSwitch::Describe(mg::ClassBuilder<ShapeSwitch>& c) {
  c.Field("Arrays", &ShapeSwitch::Arrays).Field("enable_disable", &ShapeSwitch::enable_disable);
}

// Every listed shape is switched, so an object carrying several shapes ends with all of them in
// the same state.
void ShapeSwitch::ChangeShapes() {
  if (!Self()->FindComponentInTree<mg::Shape2D>()) return;
  // The list is rebuilt from the tree, so entries set beforehand are dropped. With no shape in the
  // tree the early return leaves them as they were.
  Arrays.clear();
  for (mg::Shape2D* s : Self()->FindComponentsInTree<mg::Shape2D>()) Arrays.emplace_back(s);
  for (auto& s : Arrays)
    if (s) mg::SetComponentEnabled(s.Get(), enable_disable == 1);
}

void Add_Collider::ChangeShapes() {
  // Looks at the object itself, not its children, and any kind of 2D shape blocks the addition.
  // The lookup below therefore finds the polygon just attached, as there was none before.
  if (!Self()->FindComponent<mg::Shape2D>()) {
    mg::AttachComponent<mg::PolygonShape2D>(Self());
    Self()->FindComponent<mg::PolygonShape2D>()->SetTrigger(true);
  }
}

void Add_Collider_In_Component::Describe(mg::ClassBuilder<Add_Collider_In_Component>& c) {
  c.Field("Arrays", &Add_Collider_In_Component::Arrays);
}

void Add_Collider_In_Component::ChangeShapes() {
  // One shape anywhere in the tree stops the whole step: with five sprites and a single shape,
  // none of the sprites gets an outline.
  if (Self()->FindComponentInTree<mg::Shape2D>()) return;
  Arrays.clear();
  for (mg::SpriteImage* image : Self()->FindComponentsInTree<mg::SpriteImage>())
    Arrays.emplace_back(image);
  // Each sprite gets its own trigger outline (the shape just added, even when its object
  // carries more than one sprite).
  for (auto& image : Arrays)
    if (image) mg::AttachComponent<mg::PolygonShape2D>(image->Object())->SetTrigger(true);
}

void Add_Collider_Rigidbody::ChangeShapes() {
  // Body and shape are checked separately. A body that is already there keeps its own gravity and
  // rotation settings.
  if (!Self()->FindComponent<mg::Body2D>()) {
    auto* body = mg::AttachComponent<mg::Body2D>(Self());
    body->gravityScale = 0;
    body->fixedAngle = true;
  }
  // Only a polygon counts here, so an object with another kind of shape gets a polygon as well.
  // Unlike the other two adders, this one does not make it a trigger.
  if (!Self()->FindComponent<mg::PolygonShape2D>()) mg::AttachComponent<mg::PolygonShape2D>(Self());
}

// ---- Arrow_Indication ----

void Arrow_Indication::Describe(mg::ClassBuilder<Arrow_Indication>& c) {
  c.Field("Arrow", &Arrow_Indication::Arrow).Field("arrowNext_position", &Arrow_Indication::arrowNext_position);
}

void Arrow_Indication::OnFirstFrame() {
  if (!arrowNext_position) return;
  mg::Vec3 p = arrowNext_position->WorldPosition();
  downArrow(p.x, p.y);
}

void Arrow_Indication::downArrow(float pX, float pY) {
  // Checked here rather than in OnFirstFrame, so direct callers of this public method are covered
  // too.
  if (!Arrow) return;
  MoveHintArrow(Arrow.Get(), pX, pY);
}

// ---- timed removers and setters ----

void DestoryByTime::OnFirstFrame() { mg::DestroyLater(Self(), 2); }

void DestroyObjectByTime::Describe(mg::ClassBuilder<DestroyObjectByTime>& c) {
  c.Field("destory_object_by_time", &DestroyObjectByTime::destory_object_by_time);
}

void DestroyObjectByTime::OnFirstFrame() { mg::DestroyLater(Self(), destory_object_by_time); }

void SortingOrder::Describe(mg::ClassBuilder<SortingOrder>& c) {
  c.Field("sorting_Order", &SortingOrder::sorting_Order);
}

// The order is applied once; changing sorting_Order afterwards has no effect on the emitter.
void SortingOrder::OnFirstFrame() {
  mg::Require(Self()->FindComponent<mg::ParticleEmitter>(), "ParticleEmitter")->SetDrawOrder(sorting_Order);
}

void Sprite_Change::OnFirstFrame() {
  mg::Require(Self()->FindComponent<mg::SpriteImage>(), "SpriteImage")->SetSprite(mg::LoadAsset(GetEngine(), "1"));
}

}  // namespace frame
