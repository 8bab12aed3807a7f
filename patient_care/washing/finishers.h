// Collision finishers: a step ends once the tool has touched every spot under check_component.
// Each counted spot is faded, burst at and loses its shape; when the count reaches the limit,
// Process_Complete runs call_to_fucntion_time later and, chosen by ScriptNumber, finishes the
// tool and calls the next step of the controller on OtherSceneObject.
//
// The finishers react to overlaps whether or not they are enabled; one placed disabled never
// runs its first frame, so the limit from the scene data stands.
#pragma once

#include "platform/media.h"
#include "platform/script.h"
#include "platform/shapes.h"

namespace patient_care {

class CollisionFinisher : public mg::ObjectScript {
  MG_CLASS(CollisionFinisher, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> OtherSceneObject;  // the controller's object
  mg::Ref<mg::SceneObject> Particles;         // burst at each counted spot, drawn at 100
  float Alpha_Value = 0;
  float tween_time = 2;
  float tween_delay = 0;
  int CollisionCounterLimit = 0;  // set on the first frame
  int ScriptNumber = 1;

 private:
  int collisionCounter = 0;

 public:
  float call_to_fucntion_time = 3;
  mg::Ref<mg::SceneObject> check_component;  // parent of the spots
  mg::Ref<mg::SceneObject> remove_drag;      // the tool the completion finishes

  int Counter() const { return collisionCounter; }

  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<CollisionFinisher>& c);

 protected:
  CollisionFinisher() = default;

  // Whether the other shape is a spot of this finisher's tree that has not been counted yet.
  bool IsSpot(const mg::Shape2D* other) const;
  // The tint fade of a touched spot (alpha Alpha_Value, tween_time, tween_delay).
  void FadeSpot(mg::SceneObject* spot);
  // Burst, removal of the touched shape, and the count (the completion at the limit).
  void CountSpot(mg::Shape2D* other);
  void LogCounter() const;

  // One completion, by ScriptNumber; false when the number is not in the class's table.
  virtual bool Complete(int scriptNumber) = 0;

  // The steps the completion tables are made of.
  void FinishZoneTool(int scriptNumber);  // the washing rows 0 to 3
  void SwitchOffDrag();                   // Functionality_Off and removal of the tool's Drag
  void CallStep(const char* controllerClass, const char* step);
  // The table shared by CollissionScript and Collision_Color_Down.
  bool WashingOrCleaningRow(int scriptNumber);

 private:
  void Process_Complete();
};

// Fades a spot when an overlap with it begins; counts it at once.
class CollissionScript : public CollisionFinisher {
  MG_CLASS(CollissionScript, CollisionFinisher)
 public:
  void OnOverlapBegin(mg::Shape2D* other) override;

 protected:
  bool Complete(int scriptNumber) override;
};

// Takes Alpha_Value off a spot's sprite alpha on every physics step of an overlap; clears and
// counts the spot once the alpha is at or below 0.3.
class Collision_Color_Down : public CollisionFinisher {
  MG_CLASS(Collision_Color_Down, CollisionFinisher)
 public:
  Collision_Color_Down() { Alpha_Value = 0.02f; }
  void OnOverlapStay(mg::Shape2D* other) override;

 protected:
  bool Complete(int scriptNumber) override;
};

// As CollissionScript, and a spot's single child is revealed and faded too. Writes no log lines.
class Collition_Tube : public CollisionFinisher {
  MG_CLASS(Collition_Tube, CollisionFinisher)
 public:
  void OnOverlapBegin(mg::Shape2D* other) override;

 protected:
  bool Complete(int scriptNumber) override;
};

}  // namespace patient_care
