// The scene controller template shared by the doctor and the cooking controllers: the slots,
// their home markers, the edge containers, the Next placement, the end of the scene and the
// way out. The doctor controllers add the task buttons (DoctorController).
#pragma once

#include <string>
#include <vector>

#include "platform/script.h"
#include "platform/tween.h"

class SceneController : public mg::ObjectScript {
  MG_CLASS(SceneController, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> Particles1;  // not read
  mg::Ref<mg::SceneObject> Particles2;  // burst at a pressed button
  mg::Ref<mg::SceneObject> Particles3;  // burst at landings and at the Next button's arrival
  mg::Ref<mg::SceneObject> Particles4;  // not read
  // [0] Next button, [1] Back button, then the scene's buttons and items.
  std::vector<mg::Ref<mg::SceneObject>> Arrays;
  std::vector<mg::Ref<mg::SceneObject>> ImageArray;      // not read
  std::vector<mg::Ref<mg::SceneObject>> LeftRighUpDown;  // left, right, top, bottom

 protected:
  std::vector<mg::Ref<mg::SceneObject>> ArrayPosition;  // one home marker per slot

 public:
  mg::Ref<mg::SceneObject> tempObjectUse;  // cloned for each home marker

  const std::vector<mg::Ref<mg::SceneObject>>& HomeMarkers() const { return ArrayPosition; }

  static void Describe(mg::ClassBuilder<SceneController>& c);

 protected:
  // The Next button arrives at its home (1 s, easeOutBounce), then "Complete_Scene1".
  virtual void Complete_Scene();
  void Complete_Scene1();
  void Button_Next();
  void Button_Back();
  void Next_Scene();
  void Back_Scene();
  void ImageEffects();

  // One home marker per slot, at the slot's world position when called.
  void MakeHomeMarkers();
  // The edge containers to their fixed world points and the Next button off to x = 10.
  void PlaceEdgesAndNext();

  // Slot i of Arrays, required.
  mg::SceneObject* Slot(int i) const;
  // The world position of slot i's home marker, read now.
  mg::Vec3 Home(int i) const;
  // A clone of the template at the point, identity rotation, drawn at order 100.
  void Burst(const mg::Ref<mg::SceneObject>& particleTemplate, mg::Vec3 at);
  // Switches on the (disabled, placed) component T of the object found by name; required.
  template <class T>
  void EnableOn(const char* objectName) {
    mg::SceneObject* obj = FindObject(objectName).operator->();
    mg::SetComponentEnabled(mg::Require(obj->FindComponent<T>(), T::kClassName), true);
  }
  template <class T>
  void EnableOnSlot(int slot) {
    mg::SetComponentEnabled(mg::Require(Slot(slot)->FindComponent<T>(), T::kClassName), true);
  }
  // A tween move of obj to a point whose completion goes to this controller's object.
  void MoveTo(mg::SceneObject* obj, mg::Vec3 to, float time, float delay, mg::Easing ease,
              const std::string& onComplete);
};
