// The tools of the five-task cleaning scene that decide themselves when their task is done:
//
//   Spade_Clean     on the spade: touching a piece of the pile puts it on the spade; touching
//                   the bin then sets the spade over the bin, tips the piece in and tilts back
//                   with a fresh Drag. The dump that reaches CollisionCounterLimit ends the
//                   task 3 s later (ScriptNumber 0: "I1" hidden, Five_Scene.Tool1).
//   DustBin_Script  a reduced sister: counts every overlap, moves its own object to a set place
//                   when it touches the watched group, and at the limit removes its Drag.
//   Paodeen_Script  the powder: dragged strictly inside its zone with the drop gate open, it
//                   fades the powder sprites in; once Dust[0] is visible enough it removes
//                   itself (and switches off a Drag on its object, so the used powder is not
//                   carried on or returned) and calls Tool2 of the Five_Scene on "5th_Scene".
#pragma once

#include <vector>

#include "frame/templates/drag_core.h"
#include "platform/media.h"
#include "platform/script.h"
#include "platform/shapes.h"

namespace patient_care {

class Spade_Clean : public mg::ObjectScript {
  MG_CLASS(Spade_Clean, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> OtherSceneObject;  // whose Five_Scene gets Tool1 at the end
  mg::Ref<mg::SceneObject> Particles;         // burst at each scoop and dump, drawn at 100
  int CollisionCounterLimit = 0;              // dumps that end the task
  int ScriptNumber = 1;                       // 0 ends task 1; 1 to 5 nothing; else a log line

 private:
  int collisionCounter = 0;

 public:
  mg::Ref<mg::SceneObject> check_component;     // the pile: its pieces carry their own shapes
  mg::Ref<mg::SceneObject> check_component1;    // the bin
  mg::Ref<mg::SceneObject> dirty_fix_position;  // where a scooped piece sits (world position)
  mg::Ref<mg::SceneObject> spade_fix_position;  // the spade's pose over the bin (local position)

  int Dumps() const { return collisionCounter; }

  void OnFirstFrame() override { collisionCounter = 0; }
  void OnOverlapBegin(mg::Shape2D* other) override;
  static void Describe(mg::ClassBuilder<Spade_Clean>& c);

 private:
  void Scoop(mg::Shape2D* piece);
  void Dump(mg::Shape2D* bin);
  void Destory_Object();
  void Again_Ready();
  void Process_Complete();

  // Set once the end has removed this component: a tilt-back completing in the same frame
  // (completions run after delayed calls) must not re-arm the spade.
  bool ended_ = false;
  // The hint arrow of the scene's Drag that the first dump removed (the fresh drags have none):
  // hidden when the task ends, so it does not stay on the emptied pile.
  mg::Ref<mg::SceneObject> arrow_;
};

class DustBin_Script : public mg::ObjectScript {
  MG_CLASS(DustBin_Script, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> Particles;  // burst at every overlap, drawn at 100
  int CollisionCounterLimit = 0;
  int ScriptNumber = 1;  // 0 removes the object's Drag at the end; 1 to 5 nothing

 private:
  int collisionCounter = 0;

 public:
  mg::Ref<mg::SceneObject> check_component;     // the watched group
  mg::Ref<mg::SceneObject> spade_fix_position;  // where the object goes (world position)

  int Counter() const { return collisionCounter; }

  void OnFirstFrame() override { collisionCounter = 0; }
  void OnOverlapBegin(mg::Shape2D* other) override;
  static void Describe(mg::ClassBuilder<DustBin_Script>& c);

 private:
  void Process_Complete();
};

class Paodeen_Script : public frame::DragTool {
  MG_CLASS(Paodeen_Script, frame::DragTool)
 public:
  static mg::Vec2 setPosOnUP;  // shared by every powder tool
  std::vector<mg::Ref<mg::SceneObject>> Dust;  // powder sprites; Dust[0]'s alpha decides
  float color_Value = 0;                       // alpha of Dust[0] that ends the step
  float minus_value = 0.008f;                  // alpha added per drag frame inside the zone
  mg::Ref<mg::ParticleEmitter> blore_particles;  // plays while the tool is held

  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Paodeen_Script>& c);

 protected:
  void PressEffects() override;
  void OnInsideZone() override;
  void ReleaseEffects() override { StopEffects(); }

 private:
  void StopEffects();
};

}  // namespace patient_care
