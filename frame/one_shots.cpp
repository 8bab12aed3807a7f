#include "frame/one_shots.h"

#include "frame/arrow.h"
#include "platform/physics2d.h"
#include "platform/tween.h"

namespace {

// Removes the member that acted (never a sibling of its class) after the frame.
void RemoveActed(mg::Component* self, bool acted) {
  if (acted) mg::DestroyObject(self);
}

void TweenScaleTo(mg::SceneObject* obj, mg::Vec3 scale, float time, float delay,
                  const char* onComplete) {
  mg::TweenScale(obj, mg::TweenRequest().Scale(scale).Time(time).Delay(delay).OnComplete(onComplete, obj));
}

void TweenAlphaTo(mg::SceneObject* obj, float alpha, float time, float delay, const char* onComplete) {
  mg::TweenColor(obj, mg::TweenRequest().Alpha(alpha).Time(time).Delay(delay).OnComplete(onComplete, obj));
}

void SetSpriteColor(mg::ObjectScript& self, mg::SceneObject* obj, mg::Color color) {
  if (auto* image = obj->FindComponent<mg::SpriteImage>())
    image->SetColor(color);
  else
    self.GetEngine().LogErrorLine("no SpriteImage on " + obj->Path());
}

// The shared body of Enable_Collider and Disable_Collider. Every listed shape is switched, so an
// object carrying several shapes ends with all of them in the same state.
void SwitchShapesInTree(mg::SceneObject* self, std::vector<mg::Ref<mg::Shape2D>>& arrays,
                        int enable_disable) {
  if (!self->FindComponentInTree<mg::Shape2D>()) return;
  arrays.clear();
  for (mg::Shape2D* s : self->FindComponentsInTree<mg::Shape2D>()) arrays.emplace_back(s);
  for (auto& s : arrays)
    if (s) mg::SetComponentEnabled(s.Get(), enable_disable == 1);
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
  if (!coming_out_obj) coming_out_obj = Self();
  mg::SceneObject* mover = coming_out_obj.Get();
  if (Particles) {
    mg::SceneObject* at = Particles_Position ? Particles_Position.Get() : Self();
    CloneObject(Particles.Get(), at->WorldPosition(), mg::Quat::Identity());
  }
  mg::TweenRequest r;
  if (Tools_Position) {
    r.Position(Tools_Position->WorldPosition());
  } else {
    mg::Vec3 p = mover->WorldPosition();
    r.X(p.x + tween_x).Y(p.y + tween_y);
  }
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
  mg::DestroyLater(this, 2);
}

// ---- scalers and faders ----

#define MG_SCALER_FIELDS(Cls)                         \
  c.Field("direct_tween", &Cls::direct_tween)         \
      .Field("Tween_time", &Cls::Tween_time)          \
      .Field("Tween_delay", &Cls::Tween_delay)

void Scale_0::Describe(mg::ClassBuilder<Scale_0>& c) {
  MG_SCALER_FIELDS(Scale_0).Method("Destory_Complete", &Scale_0::Destory_Complete);
}

void Scale_0::OnFirstFrame() {
  acted_ = true;
  if (direct_tween == 1) {
    Self()->SetLocalScale({0, 0, 0});
    Destory_Complete();
  } else {
    TweenScaleTo(Self(), {0, 0, 0}, Tween_time, Tween_delay, "Destory_Complete");
  }
}

void Scale_0::Destory_Complete() { RemoveActed(this, acted_); }

void Scale_1::Describe(mg::ClassBuilder<Scale_1>& c) {
  MG_SCALER_FIELDS(Scale_1).Method("Destory_Complete", &Scale_1::Destory_Complete);
}

void Scale_1::OnFirstFrame() {
  acted_ = true;
  if (direct_tween == 1) {
    Self()->SetLocalScale({1, 1, 1});
    Destory_Complete();
  } else {
    TweenScaleTo(Self(), {1, 1, 1}, Tween_time, Tween_delay, "Destory_Complete");
  }
}

void Scale_1::Destory_Complete() { RemoveActed(this, acted_); }

void Color_0::Describe(mg::ClassBuilder<Color_0>& c) {
  MG_SCALER_FIELDS(Color_0).Method("Destory_Complete1", &Color_0::Destory_Complete1);
}

void Color_0::OnFirstFrame() {
  acted_ = true;
  if (direct_tween == 1) {
    SetSpriteColor(*this, Self(), {1, 1, 1, 0});
    Destory_Complete1();
  } else {
    TweenAlphaTo(Self(), 0, Tween_time, Tween_delay, "Destory_Complete1");
  }
}

void Color_0::Destory_Complete1() { RemoveActed(this, acted_); }

void Color_1::Describe(mg::ClassBuilder<Color_1>& c) {
  MG_SCALER_FIELDS(Color_1).Method("Destory_Complete", &Color_1::Destory_Complete);
}

void Color_1::OnFirstFrame() {
  acted_ = true;
  if (direct_tween == 1) {
    SetSpriteColor(*this, Self(), {1, 1, 1, 1});
    Destory_Complete();
  } else {
    TweenAlphaTo(Self(), 1, Tween_time, Tween_delay, "Destory_Complete");
  }
}

void Color_1::Destory_Complete() { RemoveActed(this, acted_); }

#undef MG_SCALER_FIELDS

// ---- pop-ups ----

void Enable_PopUp::Describe(mg::ClassBuilder<Enable_PopUp>& c) {
  c.Field("tween_x", &Enable_PopUp::tween_x)
      .Field("tween_y", &Enable_PopUp::tween_y)
      .Field("Tween_time", &Enable_PopUp::Tween_time)
      .Field("Tween_delay", &Enable_PopUp::Tween_delay)
      .Method("Complete_Process", &Enable_PopUp::Complete_Process);
}

void Enable_PopUp::OnFirstFrame() {
  acted_ = true;
  mg::TweenScale(Self(), mg::TweenRequest()
                             .X(tween_x)
                             .Y(tween_y)
                             .Time(Tween_time)
                             .Delay(Tween_delay)
                             .Ease(mg::Easing::Linear)
                             .OnComplete("Complete_Process", Self()));
}

void Enable_PopUp::Complete_Process() { RemoveActed(this, acted_); }

void Disable_PopUp::Describe(mg::ClassBuilder<Disable_PopUp>& c) {
  c.Field("tween_x", &Disable_PopUp::tween_x)
      .Field("tween_y", &Disable_PopUp::tween_y)
      .Field("Tween_time", &Disable_PopUp::Tween_time)
      .Field("Tween_delay", &Disable_PopUp::Tween_delay)
      .Method("Complete_Process", &Disable_PopUp::Complete_Process);
}

void Disable_PopUp::OnFirstFrame() {
  acted_ = true;
  mg::TweenScale(Self(), mg::TweenRequest()
                             .X(tween_x)
                             .Y(tween_y)
                             .Time(Tween_time)
                             .Delay(Tween_delay)
                             .Ease(mg::Easing::Linear)
                             .OnComplete("Complete_Process", Self()));
}

void Disable_PopUp::Complete_Process() { RemoveActed(this, acted_); }

// ---- show / hide ----

void SetActive_0::Describe(mg::ClassBuilder<SetActive_0>& c) {
  c.Method("Destory_Complete", &SetActive_0::Destory_Complete);
}

void SetActive_0::OnFirstFrame() {
  acted_ = true;
  mg::SetObjectActive(Self(), false);
  Destory_Complete();
}

void SetActive_0::Destory_Complete() { RemoveActed(this, acted_); }

void SetActive_1::Describe(mg::ClassBuilder<SetActive_1>& c) {
  c.Method("Destory_Complete", &SetActive_1::Destory_Complete);
}

void SetActive_1::OnFirstFrame() {
  acted_ = true;
  mg::SetObjectActive(Self(), true);
  Destory_Complete();
}

void SetActive_1::Destory_Complete() { RemoveActed(this, acted_); }

// ---- Particles_Run ----

void Particles_Run::Describe(mg::ClassBuilder<Particles_Run>& c) {
  c.Field("Particles1", &Particles_Run::Particles1)
      .Field("Position1", &Particles_Run::Position1)
      .Method("Destory_Object", &Particles_Run::Destory_Object);
}

void Particles_Run::OnFirstFrame() {
  acted_ = true;
  if (Particles1) {
    mg::SceneObject* at = Position1 ? Position1.Get() : Self();
    CloneObject(Particles1.Get(), at->WorldPosition(), mg::Quat::Identity());
  }
  Destory_Object();
}

void Particles_Run::Destory_Object() { RemoveActed(this, acted_); }

// ---- shape switches and adders ----

void Enable_Collider::Describe(mg::ClassBuilder<Enable_Collider>& c) {
  c.Field("Arrays", &Enable_Collider::Arrays)
      .Field("enable_disable", &Enable_Collider::enable_disable)
      .Method("Destory_Script", &Enable_Collider::Destory_Script);
}

void Enable_Collider::OnFirstFrame() {
  acted_ = true;
  SwitchShapesInTree(Self(), Arrays, enable_disable);
  CallLater("Destory_Script", 1);
}

void Enable_Collider::Destory_Script() { RemoveActed(this, acted_); }

void Disable_Collider::Describe(mg::ClassBuilder<Disable_Collider>& c) {
  c.Field("Arrays", &Disable_Collider::Arrays)
      .Field("enable_disable", &Disable_Collider::enable_disable)
      .Method("Destory_Script", &Disable_Collider::Destory_Script);
}

void Disable_Collider::OnFirstFrame() {
  acted_ = true;
  SwitchShapesInTree(Self(), Arrays, enable_disable);
  CallLater("Destory_Script", 1);
}

void Disable_Collider::Destory_Script() { RemoveActed(this, acted_); }

void Add_Collider::Describe(mg::ClassBuilder<Add_Collider>& c) {
  c.Method("Destory_Script", &Add_Collider::Destory_Script);
}

void Add_Collider::OnFirstFrame() {
  acted_ = true;
  if (!Self()->FindComponent<mg::Shape2D>()) {
    mg::AttachComponent<mg::PolygonShape2D>(Self());
    Self()->FindComponent<mg::PolygonShape2D>()->SetTrigger(true);
  }
  CallLater("Destory_Script", 1);
}

void Add_Collider::Destory_Script() { RemoveActed(this, acted_); }

void Add_Collider_In_Component::Describe(mg::ClassBuilder<Add_Collider_In_Component>& c) {
  c.Field("Arrays", &Add_Collider_In_Component::Arrays)
      .Method("Destory_Script", &Add_Collider_In_Component::Destory_Script);
}

void Add_Collider_In_Component::OnFirstFrame() {
  acted_ = true;
  if (!Self()->FindComponentInTree<mg::Shape2D>()) {
    Arrays.clear();
    for (mg::SpriteImage* image : Self()->FindComponentsInTree<mg::SpriteImage>())
      Arrays.emplace_back(image);
    // Each sprite gets its own trigger outline (the shape just added, even when its object
    // carries more than one sprite).
    for (auto& image : Arrays)
      if (image) mg::AttachComponent<mg::PolygonShape2D>(image->Object())->SetTrigger(true);
  }
  CallLater("Destory_Script", 1);
}

void Add_Collider_In_Component::Destory_Script() { RemoveActed(this, acted_); }

void Add_Collider_Rigidbody::Describe(mg::ClassBuilder<Add_Collider_Rigidbody>& c) {
  c.Method("Destory_Script", &Add_Collider_Rigidbody::Destory_Script);
}

void Add_Collider_Rigidbody::OnFirstFrame() {
  acted_ = true;
  if (!Self()->FindComponent<mg::Body2D>()) {
    auto* body = mg::AttachComponent<mg::Body2D>(Self());
    body->gravityScale = 0;
    body->fixedAngle = true;
  }
  if (!Self()->FindComponent<mg::PolygonShape2D>()) mg::AttachComponent<mg::PolygonShape2D>(Self());
  CallLater("Destory_Script", 1);
}

void Add_Collider_Rigidbody::Destory_Script() { RemoveActed(this, acted_); }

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

void SortingOrder::OnFirstFrame() {
  mg::Require(Self()->FindComponent<mg::ParticleEmitter>(), "ParticleEmitter")->SetDrawOrder(sorting_Order);
}

void Sprite_Change::OnFirstFrame() {
  mg::Require(Self()->FindComponent<mg::SpriteImage>(), "SpriteImage")->SetSprite(mg::LoadAsset(GetEngine(), "1"));
}
