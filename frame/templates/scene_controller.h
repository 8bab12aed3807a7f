// The scene controller template, in two layers.
//
// SceneControllerCore: the slots of Arrays ([0] Next button, [1] Back button, then the scene's
// buttons and items), one home marker per slot, the four edge containers, the Next button taken
// off screen and brought back (Complete_Scene, Complete_Scene1), the bursts. The step-framework
// controllers of the cooking scenes stand on it: they answer no Next or Back message.
//
// SceneController adds the way out: Button_Next and Button_Back (a burst at the button, then the
// neighbouring scene-list position 2 s later through Next_Scene and Back_Scene) and
// ImageEffects. The doctor controllers and the fixed cooking controllers stand on it.
#pragma once

#include <string>
#include <vector>

#include "frame/templates/clones.h"
#include "platform/script.h"
#include "platform/tween.h"

namespace frame {

class SceneControllerCore : public mg::ObjectScript {
  MG_CLASS(SceneControllerCore, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> Particles1;
  mg::Ref<mg::SceneObject> Particles2;  // the doctor controllers: burst at a pressed button
  mg::Ref<mg::SceneObject> Particles3;  // burst where the Next button lands (and doctor landings)
  mg::Ref<mg::SceneObject> Particles4;
  // [0] Next button, [1] Back button, then the scene's buttons and items.
  std::vector<mg::Ref<mg::SceneObject>> Arrays;
  std::vector<mg::Ref<mg::SceneObject>> ImageArray;      // not read
  std::vector<mg::Ref<mg::SceneObject>> LeftRighUpDown;  // left, right, top, bottom

 protected:
  std::vector<mg::Ref<mg::SceneObject>> ArrayPosition;  // one home marker per slot

 public:
  mg::Ref<mg::SceneObject> tempObjectUse;  // cloned for each home marker

  const std::vector<mg::Ref<mg::SceneObject>>& HomeMarkers() const { return ArrayPosition; }

  static void Describe(mg::ClassBuilder<SceneControllerCore>& c);

 protected:
  // The Next button slides to its home (1 s, easeOutBounce), then "Complete_Scene1".
  virtual void Complete_Scene();
  // Particles3 bursts at the Next button's home, drawn on top.
  void Complete_Scene1();

  // One home marker per slot, at the slot's world position when called; every slot and
  // tempObjectUse are required.
  void MakeHomeMarkers();
  // The edge containers to their fixed world points and the Next button off to x = 10.
  void PlaceEdgesAndNext();

  // Slot i of Arrays, required.
  mg::SceneObject* Slot(int i) const;
  // The world position of slot i's home marker, read now.
  mg::Vec3 Home(int i) const;
  // A burst of a required template at a point, drawn on top (order Top: the clone needs a
  // Drawable) or at the template's own order.
  void Burst(const mg::Ref<mg::SceneObject>& particleTemplate, mg::Vec3 at, BurstOrder order);
  // Switches on the (disabled, placed) component T of the object found by name; required.
  template <class T>
  void EnableOn(const char* objectName) {
    mg::SceneObject* obj = mg::Require(FindObject(objectName), objectName);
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

class SceneController : public SceneControllerCore {
  MG_CLASS(SceneController, SceneControllerCore)
 public:
  static void Describe(mg::ClassBuilder<SceneController>& c);

 protected:
  // Particles2 at the Next (Back) button, drawn on top; "Next_Scene" ("Back_Scene") in 2 s.
  void Button_Next();
  void Button_Back();
  // The scene-list position one after (before) the current one.
  void Next_Scene();
  void Back_Scene();
  // Rotation1 on "tire1" to "tire4".
  void ImageEffects();
};

}  // namespace frame
