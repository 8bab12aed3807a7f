/*
 * Turns physics overlaps into the end of a step. An overlap callback lets IsSpot filter the
 * touched shape, then CountSpot removes it and raises collisionCounter; at CollisionCounterLimit a
 * delayed Process_Complete hands ScriptNumber to the subclass's Complete. Its table either runs a
 * washing row, which also destroys this finisher, or removes the tool's Drag, and then calls the
 * controller by class and method name.
 */
#include "patient_care/washing/finishers.h"

#include <string>
#include <string_view>

#include "frame/one_shots.h"
#include "frame/templates/clones.h"
#include "frame/templates/step_calls.h"
#include "patient_care/washing/zone_drags.h"
#include "platform/tween.h"

namespace patient_care {

using frame::Particles_Run;
using frame::Up;

namespace {

constexpr const char* kOutOfRange = "Script Number is out Of Range............";

// The rows of the cleaning scenes (CollissionScript and Collision_Color_Down).
struct CleaningRow {
  int scriptNumber;
  bool logs;
  const char* controller;
  const char* step;
};

constexpr CleaningRow kCleaningRows[] = {
    {4, true, "Five_Scene", "Tool2"},
    {5, false, "Five_Scene", "Tool3"},
    {6, true, "Five_Scene", "Tool4"},
    {7, true, "Eight_Scirpt", "Tool2"},
};

template <class T>
void EnableIfPresent(mg::SceneObject* tool) {
  if (!tool) return;
  if (auto* c = tool->FindComponent<T>()) mg::SetComponentEnabled(c, true);
}

}  // namespace

void CollisionFinisher::Describe(mg::ClassBuilder<CollisionFinisher>& c) {
  c.Field("OtherSceneObject", &CollisionFinisher::OtherSceneObject)
      .Field("Particles", &CollisionFinisher::Particles)
      .Field("Alpha_Value", &CollisionFinisher::Alpha_Value)
      .Field("tween_time", &CollisionFinisher::tween_time)
      .Field("tween_delay", &CollisionFinisher::tween_delay)
      .Field("CollisionCounterLimit", &CollisionFinisher::CollisionCounterLimit)
      .Field("ScriptNumber", &CollisionFinisher::ScriptNumber)
      .Field("call_to_fucntion_time", &CollisionFinisher::call_to_fucntion_time)
      .Field("check_component", &CollisionFinisher::check_component)
      .Field("remove_drag", &CollisionFinisher::remove_drag)
      .Method("Process_Complete", &CollisionFinisher::Process_Complete);
}

// ---- counting ----

void CollisionFinisher::OnFirstFrame() {
  // The limit counts shapes, not objects, because CountSpot removes one shape per count: a spot
  // with two shapes adds 2. A limit of 0 is never met, since the counter is compared only after it
  // has been raised to at least 1.
  CollisionCounterLimit =
      check_component ? static_cast<int>(check_component->FindComponentsInTree<mg::Shape2D>().size()) : 0;
  collisionCounter = 0;
}

bool CollisionFinisher::IsSpot(const mg::Shape2D* other) const {
  // A shape counted earlier in this physics step is on its way out and no spot any more.
  if (!other || other->IsDestroyed() || other->IsRemovalPending()) return false;
  return check_component && other->Object()->IsInSubtreeOf(check_component.Get());
}

void CollisionFinisher::FadeSpot(mg::SceneObject* spot) {
  mg::TweenColor(spot, mg::TweenRequest()
                           .Alpha(Alpha_Value)
                           .Time(tween_time)
                           .Delay(tween_delay)
                           .OnComplete("not", Self()));
}

void CollisionFinisher::CountSpot(mg::Shape2D* other) {
  // The burst reads the spot's position through the shape, so it comes before the removal. Only
  // the shape is destroyed: the object stays, and a fade begun on it can run on.
  frame::Burst(Particles, other->Object()->WorldPosition(), frame::BurstOrder::Top);
  mg::DestroyObject(other);
  collisionCounter += 1;
  // Equality schedules the completion once: with a limit of 3 the third count does it and a fourth
  // would not.
  if (collisionCounter == CollisionCounterLimit) CallLater("Process_Complete", call_to_fucntion_time);
}

void CollisionFinisher::LogCounter() const { LogLine(std::to_string(collisionCounter)); }

// ---- completion ----

void CollisionFinisher::Process_Complete() {
  if (!Complete(ScriptNumber)) LogLine(kOutOfRange);
}

// Rows 0 to 3 of the washing scene: the tool is returned, loses its drag, is sent away, and the
// washing controller takes its next step.
void CollisionFinisher::FinishZoneTool(int scriptNumber) {
  mg::SceneObject* tool = remove_drag.Get();
  // Calling OnPressEnd by hand makes the drag do its release work before it is destroyed, even if
  // the player still holds the tool.
  auto returnAndRemove = [&](auto* drag) {
    if (!drag) return;
    GetEngine().Guard("OnPressEnd", drag, [&] { drag->OnPressEnd(); });
    mg::DestroyObject(drag);
  };
  switch (scriptNumber) {
    case 0:
      LogLine("why?");
      if (tool) returnAndRemove(tool->FindComponent<Shower_Drag>());
      // The lines below still use this object's fields, OtherSceneObject in CallStep for one, so
      // they rely on the removal not taking effect at once.
      mg::DestroyObject(this);
      EnableIfPresent<Particles_Run>(tool);
      EnableIfPresent<Up>(tool);
      CallStep("Third_Scene", "Tool1");
      break;
    case 1:
    case 2:
      if (tool) {
        // Rows 1 and 2 differ only in the drag's class and the step called. Unlike rows 0 and 3
        // they also remove the tool's shape and attach a component to the parent of the spots.
        if (scriptNumber == 1)
          returnAndRemove(tool->FindComponent<Soup_Drag>());
        else
          returnAndRemove(tool->FindComponent<Shower_Drag>());
        if (auto* shape = tool->FindComponent<mg::Shape2D>()) mg::DestroyObject(shape);
      }
      mg::DestroyObject(this);
      if (check_component) mg::AttachComponent<frame::Add_Collider_In_Component>(check_component.Get());
      EnableIfPresent<Up>(tool);
      EnableIfPresent<Particles_Run>(tool);
      CallStep("Third_Scene", scriptNumber == 1 ? "Tool2" : "Tool3");
      break;
    case 3:
      if (tool) returnAndRemove(tool->FindComponent<frame::Cloth_Drag>());
      mg::DestroyObject(this);
      EnableIfPresent<Up>(tool);
      EnableIfPresent<Particles_Run>(tool);
      CallStep("Third_Scene", "Tool4");
      break;
    default:
      break;
  }
}

// The namespace is spelled out because the member of the same name hides the free function inside
// the class.
void CollisionFinisher::SwitchOffDrag() { patient_care::SwitchOffDrag(remove_drag.Get()); }

// The controllers are found by class name on OtherSceneObject, so the finishers need none of
// their headers; a missing one leaves the scene waiting.
void CollisionFinisher::CallStep(const char* controllerClass, const char* step) {
  frame::CallStepByName(OtherSceneObject, controllerClass, step, frame::IfMissing::Silent);
}

// ---- CollissionScript ----

void CollissionScript::OnOverlapBegin(mg::Shape2D* other) {
  if (IsSpot(other)) {
    FadeSpot(other->Object());
    CountSpot(other);
  }
  LogCounter();
}

// The table of CollissionScript and Collision_Color_Down: the washing rows, then the cleaning
// rows, whose controllers are found by class name.
bool CollisionFinisher::WashingOrCleaningRow(int scriptNumber) {
  if (scriptNumber >= 0 && scriptNumber <= 3) {
    FinishZoneTool(scriptNumber);
    return true;
  }
  for (const CleaningRow& row : kCleaningRows) {
    if (row.scriptNumber != scriptNumber) continue;
    if (row.logs) LogLine("why?");
    SwitchOffDrag();
    CallStep(row.controller, row.step);
    return true;
  }
  return false;
}

bool CollissionScript::Complete(int scriptNumber) { return WashingOrCleaningRow(scriptNumber); }

// ---- Collision_Color_Down ----

void Collision_Color_Down::OnOverlapStay(mg::Shape2D* other) {
  if (IsSpot(other)) {
    // A spot needs a SpriteImage on its own object; without one it is neither faded nor counted
    // here.
    if (auto* image = other->Object()->FindComponent<mg::SpriteImage>()) {
      const float a = image->GetColor().a;
      // With the default Alpha_Value of 0.02 an opaque spot takes about (1 - 0.3) / 0.02 = 35
      // steps before the other branch counts it. The comparison is made in double, so a float
      // alpha of 0.3f, a little above 0.3, is faded once more.
      if (static_cast<double>(a) > 0.3) {
        LogLine("colordown");
        image->SetColor({1, 1, 1, a - Alpha_Value});
      } else {
        image->SetColor({1, 1, 1, 0});
        CountSpot(other);
      }
    }
  }
  LogCounter();
}

bool Collision_Color_Down::Complete(int scriptNumber) { return WashingOrCleaningRow(scriptNumber); }

// ---- Collition_Tube ----

void Collition_Tube::OnOverlapBegin(mg::Shape2D* other) {
  if (!IsSpot(other)) return;
  mg::SceneObject* spot = other->Object();
  FadeSpot(spot);
  // A spot with no child or with several fades only itself. A single child fades over 2 s,
  // whatever tween_time says.
  if (spot->CountChildren() == 1) {
    mg::SceneObject* child = spot->ChildAt(0);
    if (auto* image = child->FindComponent<mg::SpriteImage>()) image->shown = true;
    mg::TweenColor(child, mg::TweenRequest().Alpha(Alpha_Value).Time(2).Delay(0).OnComplete("not", Self()));
  }
  CountSpot(other);
}

bool Collition_Tube::Complete(int scriptNumber) {
  // The numbers have their own meaning here: 0 ends a Five_Scene task, while in the shared table
  // it ends a shower. Only 3 does the same in both.
  switch (scriptNumber) {
    case 0:
      SwitchOffDrag();
      CallStep("Five_Scene", "Tool5");
      return true;
    case 1:
      SwitchOffDrag();
      CallStep("Eight_Scirpt", "Tool5");
      return true;
    case 2:
      SwitchOffDrag();
      CallStep("Five_Scene", "Tool3");
      return true;
    case 3:
      FinishZoneTool(3);
      return true;
    // Accepted with nothing to do: true keeps Process_Complete from logging the number as out of
    // range.
    case 4:
    case 5:
      return true;
    default:
      return false;
  }
}

}  // namespace patient_care
