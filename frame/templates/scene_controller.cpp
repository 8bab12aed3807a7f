/*
 * Runs the parts common to many scenes: slots of Arrays are looked up with a required check, their
 * starting places are kept as marker objects, and the Next button is parked off screen and later
 * tweened back to its marker. Steps chain by method name through a tween's completion or
 * CallLater, so the names given in Describe link one step to the next. MakeHomeMarkers has to run
 * before PlaceEdgesAndNext, which moves slot 0; in the other order its marker would record x = 10.
 */
#include "frame/templates/scene_controller.h"

#include <string>

#include "frame/one_shots.h"
#include "platform/media.h"

namespace frame {

// ---- SceneControllerCore ----

void SceneControllerCore::Describe(mg::ClassBuilder<SceneControllerCore>& c) {
  c.Field("Particles1", &SceneControllerCore::Particles1)
      .Field("Particles2", &SceneControllerCore::Particles2)
      .Field("Particles3", &SceneControllerCore::Particles3)
      .Field("Particles4", &SceneControllerCore::Particles4)
      .Field("Arrays", &SceneControllerCore::Arrays)
      .Field("ImageArray", &SceneControllerCore::ImageArray)
      .Field("LeftRighUpDown", &SceneControllerCore::LeftRighUpDown)
      .Field("tempObjectUse", &SceneControllerCore::tempObjectUse)
      .Method("Complete_Scene", &SceneControllerCore::Complete_Scene)
      .Method("Complete_Scene1", &SceneControllerCore::Complete_Scene1);
}

mg::SceneObject* SceneControllerCore::Slot(int i) const {
  // The index goes into the message, so an unset slot 6 is reported as Arrays[6].
  return mg::Require(mg::At(Arrays, i), ("Arrays[" + std::to_string(i) + "]").c_str());
}

mg::Vec3 SceneControllerCore::Home(int i) const {
  const mg::Ref<mg::SceneObject>& marker = mg::At(ArrayPosition, i);
  return mg::Require(marker, "home marker")->WorldPosition();
}

void SceneControllerCore::Burst(const mg::Ref<mg::SceneObject>& particleTemplate, mg::Vec3 at,
                                BurstOrder order) {
  mg::SceneObject* clone =
      frame::Burst(mg::Require(particleTemplate, "particle template"), at, order);
  if (order == BurstOrder::Top)
    mg::Require(clone->FindComponent<mg::Drawable>(), "Drawable of the burst");
}

void SceneControllerCore::MoveTo(mg::SceneObject* obj, mg::Vec3 to, float time, float delay,
                                 mg::Easing ease, const std::string& onComplete) {
  mg::TweenMove(obj, mg::TweenRequest().Position(to).Time(time).Delay(delay).Ease(ease).OnComplete(
                         onComplete, Self()));
}

void SceneControllerCore::MakeHomeMarkers() {
  PlaceMarkers(ArrayPosition, Arrays, tempObjectUse, Needed::Required);
}

void SceneControllerCore::PlaceEdgesAndNext() {
  // Same order as LeftRighUpDown: left, right, top, bottom, each 10 units from the origin.
  static constexpr mg::Vec3 kEdges[4] = {{-10, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, -10, 0}};
  for (int i = 0; i < 4; ++i)
    mg::Require(mg::At(LeftRighUpDown, i), "LeftRighUpDown")->SetWorldPosition(kEdges[i]);
  mg::SceneObject* next = Slot(0);
  // The height is kept, so a button at (3, -4, 0) waits at (10, -4, 0) and later slides in level.
  next->SetWorldPosition({10, next->WorldPosition().y, 0});
}

void SceneControllerCore::Complete_Scene() {
  // The burst hangs on the tween's completion, not on a timer, so it follows the landing even if
  // the time here changes.
  MoveTo(Slot(0), Home(0), 1, 0, mg::Easing::EaseOutBounce, "Complete_Scene1");
}

void SceneControllerCore::Complete_Scene1() { Burst(Particles3, Home(0), BurstOrder::Top); }

// ---- SceneController ----

void SceneController::Describe(mg::ClassBuilder<SceneController>& c) {
  c.Method("Button_Next", &SceneController::Button_Next)
      .Method("Button_Back", &SceneController::Button_Back)
      .Method("Next_Scene", &SceneController::Next_Scene)
      .Method("Back_Scene", &SceneController::Back_Scene)
      .Method("ImageEffects", &SceneController::ImageEffects);
}

void SceneController::Button_Next() {
  Burst(Particles2, Slot(0)->WorldPosition(), BurstOrder::Top);
  CallLater("Next_Scene", 2);
}

void SceneController::Button_Back() {
  Burst(Particles2, Slot(1)->WorldPosition(), BurstOrder::Top);
  CallLater("Back_Scene", 2);
}

// The index is read when the delayed call runs, not at the press: at position 3 this asks for 4,
// and Back_Scene would ask for 2.
void SceneController::Next_Scene() { SwitchScene(CurrentSceneIndex() + 1); }

void SceneController::Back_Scene() { SwitchScene(CurrentSceneIndex() - 1); }

void SceneController::ImageEffects() {
  for (const char* name : {"tire1", "tire2", "tire3", "tire4"})
    mg::AttachComponent<Rotation1>(mg::Require(FindObject(name), name));
}

}  // namespace frame
