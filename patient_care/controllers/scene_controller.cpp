/*
 * Brings a scene's objects into place at its start and leads out of it at its end. MakeHomeMarkers
 * records where each slot stands, PlaceEdgesAndNext then takes the Next button aside, and
 * Complete_Scene slides it back to its recorded home. The later steps of the ending and of the two
 * buttons are reached by method name, through a tween completion or a delayed call, so the names
 * given in Describe are part of the control flow.
 */
#include "patient_care/controllers/scene_controller.h"

#include <string>

#include "frame/one_shots.h"
#include "platform/media.h"

void SceneController::Describe(mg::ClassBuilder<SceneController>& c) {
  c.Field("Particles1", &SceneController::Particles1)
      .Field("Particles2", &SceneController::Particles2)
      .Field("Particles3", &SceneController::Particles3)
      .Field("Particles4", &SceneController::Particles4)
      .Field("Arrays", &SceneController::Arrays)
      .Field("ImageArray", &SceneController::ImageArray)
      .Field("LeftRighUpDown", &SceneController::LeftRighUpDown)
      .Field("tempObjectUse", &SceneController::tempObjectUse)
      .Method("Complete_Scene", &SceneController::Complete_Scene)
      .Method("Complete_Scene1", &SceneController::Complete_Scene1)
      .Method("Button_Next", &SceneController::Button_Next)
      .Method("Button_Back", &SceneController::Button_Back)
      .Method("Next_Scene", &SceneController::Next_Scene)
      .Method("Back_Scene", &SceneController::Back_Scene)
      .Method("ImageEffects", &SceneController::ImageEffects);
}

// ---- helpers ----

mg::SceneObject* SceneController::Slot(int i) const {
  return mg::Require(mg::At(Arrays, i), ("Arrays[" + std::to_string(i) + "]").c_str());
}

mg::Vec3 SceneController::Home(int i) const {
  const mg::Ref<mg::SceneObject>& marker = mg::At(ArrayPosition, i);
  return mg::Require(marker, "home marker")->WorldPosition();
}

void SceneController::Burst(const mg::Ref<mg::SceneObject>& particleTemplate, mg::Vec3 at) {
  mg::SceneObject* clone =
      CloneObject(mg::Require(particleTemplate, "particle template"), at, mg::Quat::Identity()).operator->();
  mg::Require(clone->FindComponent<mg::Drawable>(), "Drawable of the burst")->SetDrawOrder(100);
}

void SceneController::MoveTo(mg::SceneObject* obj, mg::Vec3 to, float time, float delay,
                             mg::Easing ease, const std::string& onComplete) {
  mg::TweenMove(obj,
                mg::TweenRequest().Position(to).Time(time).Delay(delay).Ease(ease).OnComplete(onComplete, Self()));
}

void SceneController::MakeHomeMarkers() {
  // The list is sized to Arrays first, so index i means the same slot in both. Each marker is an
  // object of its own and stays put when its slot is moved or tweened.
  ArrayPosition.assign(Arrays.size(), {});
  for (size_t i = 0; i < Arrays.size(); ++i) {
    mg::Vec3 at = Slot(static_cast<int>(i))->WorldPosition();
    ArrayPosition[i] = CloneObject(mg::Require(tempObjectUse, "tempObjectUse"), at, mg::Quat::Identity());
  }
}

void SceneController::PlaceEdgesAndNext() {
  static constexpr mg::Vec3 kEdges[4] = {{-10, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, -10, 0}};
  for (int i = 0; i < 4; ++i)
    mg::Require(mg::At(LeftRighUpDown, i), "LeftRighUpDown")->SetWorldPosition(kEdges[i]);
  mg::SceneObject* next = Slot(0);
  // MakeHomeMarkers has to run before this: a marker made afterwards would stand at x = 10, and
  // Complete_Scene would tween the button to where it already is. Only y survives; z becomes 0.
  next->SetWorldPosition({10, next->WorldPosition().y, 0});
}

// ---- end of the scene and the way out ----

void SceneController::Complete_Scene() {
  MoveTo(Slot(0), Home(0), 1, 0, mg::Easing::EaseOutBounce, "Complete_Scene1");
}

void SceneController::Complete_Scene1() { Burst(Particles3, Home(0)); }

void SceneController::Button_Next() {
  // The burst appears at the button's present position, not at its home marker, and the scene
  // changes only after the delay of 2, so it can be seen.
  Burst(Particles2, Slot(0)->WorldPosition());
  CallLater("Next_Scene", 2);
}

void SceneController::Button_Back() {
  Burst(Particles2, Slot(1)->WorldPosition());
  CallLater("Back_Scene", 2);
}

void SceneController::Next_Scene() { SwitchScene(CurrentSceneIndex() + 1); }

void SceneController::Back_Scene() { SwitchScene(CurrentSceneIndex() - 1); }

void SceneController::ImageEffects() {
  for (const char* name : {"tire1", "tire2", "tire3", "tire4"})
    mg::AttachComponent<Rotation1>(FindObject(name).operator->());
}
