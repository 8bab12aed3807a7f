#include "patient_care/cleaning/scoop_tools.h"

#include "frame/one_shots.h"
#include "frame/templates/clones.h"
#include "frame/templates/step_calls.h"
#include "patient_care/washing/zone_drags.h"
#include "platform/tween.h"

namespace patient_care {

using frame::Disable_Collider;
using frame::Enable_Collider;

namespace {

constexpr const char* kOutOfRange = "Script Number is out Of Range............";

// A shape that an earlier overlap of this physics step has already taken is no longer there.
bool Gone(const mg::Shape2D* shape) { return !shape || shape->IsDestroyed() || shape->IsRemovalPending(); }

bool Within(const mg::Shape2D* shape, const mg::Ref<mg::SceneObject>& group) {
  return group && shape->Object()->IsInSubtreeOf(group.Get());
}

void Tilt(mg::SceneObject* spade, float z, const char* onComplete) {
  mg::TweenRotate(spade, mg::TweenRequest()
                             .Z(z)
                             .Time(1)
                             .Delay(0.5f)
                             .Ease(mg::Easing::EaseInBack)
                             .OnComplete(onComplete, spade));
}

}  // namespace

// ---- Spade_Clean ----

void Spade_Clean::Describe(mg::ClassBuilder<Spade_Clean>& c) {
  c.Field("OtherSceneObject", &Spade_Clean::OtherSceneObject)
      .Field("Particles", &Spade_Clean::Particles)
      .Field("CollisionCounterLimit", &Spade_Clean::CollisionCounterLimit)
      .Field("ScriptNumber", &Spade_Clean::ScriptNumber)
      .Field("check_component", &Spade_Clean::check_component)
      .Field("check_component1", &Spade_Clean::check_component1)
      .Field("dirty_fix_position", &Spade_Clean::dirty_fix_position)
      .Field("spade_fix_position", &Spade_Clean::spade_fix_position)
      .Method("Destory_Object", &Spade_Clean::Destory_Object)
      .Method("Again_Ready", &Spade_Clean::Again_Ready)
      .Method("Process_Complete", &Spade_Clean::Process_Complete);
}

void Spade_Clean::OnOverlapBegin(mg::Shape2D* other) {
  if (Gone(other)) return;
  if (Within(other, check_component)) Scoop(other);
  if (Within(other, check_component1)) Dump(other);
}

// The piece rides on the spade; the pile closes and the bin opens from the next frame.
void Spade_Clean::Scoop(mg::Shape2D* piece) {
  mg::SceneObject* dirt = piece->Object();
  dirt->Reparent(Self());
  dirt->SetWorldPosition(dirty_fix_position->WorldPosition());
  mg::AttachComponent<Disable_Collider>(check_component.Get());
  mg::AttachComponent<Enable_Collider>(check_component1.Get());
  frame::Burst(Particles, dirt->WorldPosition(), frame::BurstOrder::Top);
  mg::DestroyObject(piece);
}

// The spade is set over the bin, loses its drag (the child's hold ends with it) and its first
// own shape, and tips over; the pile opens and the bin closes from the next frame.
void Spade_Clean::Dump(mg::Shape2D* bin) {
  Self()->SetLocalPosition(spade_fix_position->LocalPosition());
  if (auto* drag = Self()->FindComponent<Drag>()) {
    if (drag->Arrow) arrow_ = drag->Arrow;
    mg::DestroyObject(drag);
  }
  if (auto* shape = Self()->FindComponent<mg::Shape2D>()) mg::DestroyObject(shape);
  frame::Burst(Particles, bin->Object()->WorldPosition(), frame::BurstOrder::Top);
  Tilt(Self(), 90, "Destory_Object");
  mg::AttachComponent<Enable_Collider>(check_component.Get());
  mg::AttachComponent<Disable_Collider>(check_component1.Get());
  collisionCounter += 1;
  if (collisionCounter == CollisionCounterLimit) CallLater("Process_Complete", 3);
}

// The tilt is over: the scooped piece (the spade's second child) goes, and the spade tilts back.
void Spade_Clean::Destory_Object() {
  if (Self()->CountChildren() > 1) mg::DestroyObject(Self()->ChildAt(1));
  Tilt(Self(), 0, "Again_Ready");
}

// Back upright: the shapes left on the spade switch on and a fresh Drag (no scene values) comes.
void Spade_Clean::Again_Ready() {
  if (ended_) return;
  mg::AttachComponent<Enable_Collider>(Self());
  mg::AttachComponent<Enable_Drag>(Self());
}

void Spade_Clean::Process_Complete() {
  switch (ScriptNumber) {
    case 0: {
      mg::SetObjectActive(mg::Require(FindObject("I1"), "I1"), false);
      ended_ = true;
      if (arrow_)
        if (auto* image = arrow_->FindComponent<mg::SpriteImage>()) image->SetColor({1, 1, 1, 0});
      mg::DestroyObject(this);
      if (auto* drag = Self()->FindComponent<Drag>()) mg::DestroyObject(drag);
      frame::CallStepByName(OtherSceneObject, "Five_Scene", "Tool1", frame::IfMissing::Silent);
      break;
    }
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      break;
    default:
      LogLine(kOutOfRange);
      break;
  }
}

// ---- DustBin_Script ----

void DustBin_Script::Describe(mg::ClassBuilder<DustBin_Script>& c) {
  c.Field("Particles", &DustBin_Script::Particles)
      .Field("CollisionCounterLimit", &DustBin_Script::CollisionCounterLimit)
      .Field("ScriptNumber", &DustBin_Script::ScriptNumber)
      .Field("check_component", &DustBin_Script::check_component)
      .Field("spade_fix_position", &DustBin_Script::spade_fix_position)
      .Method("Process_Complete", &DustBin_Script::Process_Complete);
}

void DustBin_Script::OnOverlapBegin(mg::Shape2D* other) {
  if (!other) return;
  collisionCounter += 1;
  const mg::Vec3 at = other->Object()->WorldPosition();
  if (Within(other, check_component)) {
    Self()->SetWorldPosition(spade_fix_position->WorldPosition());
    mg::TweenMove(Self(), mg::TweenRequest()
                              .Z(32.03f)
                              .Time(1)
                              .Delay(0.5f)
                              .Ease(mg::Easing::EaseInBack)
                              .OnComplete("Process", Self()));
    mg::AttachComponent<Enable_Collider>(check_component.Get());
    mg::DestroyObject(other);
  }
  frame::Burst(Particles, at, frame::BurstOrder::Top);
  if (collisionCounter == CollisionCounterLimit) CallLater("Process_Complete", 3);
}

void DustBin_Script::Process_Complete() {
  if (ScriptNumber == 0) {
    if (auto* drag = Self()->FindComponent<Drag>()) mg::DestroyObject(drag);
  } else if (ScriptNumber < 1 || ScriptNumber > 5) {
    LogLine(kOutOfRange);
  }
}

// ---- Paodeen_Script ----

mg::Vec2 Paodeen_Script::setPosOnUP;

void Paodeen_Script::Describe(mg::ClassBuilder<Paodeen_Script>& c) {
  c.Field("Rects", &Paodeen_Script::Rects)
      .Field("Dust", &Paodeen_Script::Dust)
      .Field("color_Value", &Paodeen_Script::color_Value)
      .Field("minus_value", &Paodeen_Script::minus_value)
      .Field("blore_particles", &Paodeen_Script::blore_particles);
}

void Paodeen_Script::PressEffects() {
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Play();
  Play(blore_particles);
}

void Paodeen_Script::StopEffects() {
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Stop();
  Stop(blore_particles);
}

void Paodeen_Script::OnInsideZone() {
  auto imageOf = [this](size_t i) {
    mg::SceneObject* dust = mg::Require(mg::At(Dust, static_cast<int>(i)), "Dust entry");
    return mg::Require(dust->FindComponent<mg::SpriteImage>(), "SpriteImage of a Dust entry");
  };
  if (imageOf(0)->GetColor().a < color_Value) {
    LogLine("yes");
    for (size_t i = 0; i < Dust.size(); ++i) {
      mg::SpriteImage* image = imageOf(i);
      image->SetColor({1, 1, 1, image->GetColor().a + minus_value});
    }
    return;
  }
  StopEffects();
  mg::DestroyObject(this);
  // A Drag on the powder would go on following the held pointer and put the used powder back
  // at its press position on release: the step ends its hold too.
  SwitchOffDrag(Self());
  frame::CallStepByName(GetEngine(), "5th_Scene", "Five_Scene", "Tool2", frame::IfMissing::Silent);
}

}  // namespace patient_care
