// The cooking controller template: the scene controller with no task buttons. Arrays holds the
// Next button, the Back button and then the items in the order of their steps. Creation makes
// the home markers and asks for "AdsShow" 4 s later; the first frame sends the edge objects and
// the Next button away and then starts the scene (BeginScene). Complete_Scene plays the
// controller object's own sound first, when it has one and the scene wants it.
//
// It comes on both layers of the scene controller template: CookingController on the upper one
// (Next and Back handlers) for the fixed cooking controllers, and CookingLayer of the lower one
// for the step-framework controllers (cooking/step_framework/step_controller.h), whose buttons
// carry their own component.
//
// A new fixed cooking controller: derive from CookingController, start the scene in BeginScene
// (usually T1_Coming), arm items with ArmSlot (or ArmItem), send finished ones home with
// SendHomeWithBurst (or SendHome and StepBurst); register every step reached by name in Describe.
#pragma once

#include <span>
#include <string>

#include "frame/templates/scene_controller.h"
#include "platform/shapes.h"

namespace cooking {

// What every cooking controller adds to a layer of the template (SceneControllerCore or
// SceneController). A class on it registers "AdsShow" in its Describe.
template <class Layer>
class CookingLayer : public Layer {
 protected:
  CookingLayer() = default;

  void OnCreated() override;
  void OnFirstFrame() final;
  void Complete_Scene() override;

  // What the first frame does once the edges and the Next button are placed.
  virtual void BeginScene() = 0;
  // Whether Complete_Scene plays the controller object's SoundPlayer (when it has one).
  virtual bool PlaysEndSound() const { return true; }

  // Arms an item: its drag Drag on, then its first shape of class Shape on.
  template <class Drag, class Shape = mg::Shape2D>
  void ArmItem(mg::SceneObject* item) {
    mg::SetComponentEnabled(mg::Require(item->template FindComponent<Drag>(), Drag::kClassName), true);
    mg::SetComponentEnabled(mg::Require(item->template FindComponent<Shape>(), Shape::kClassName), true);
  }
  // The same for the item of a slot.
  template <class Drag, class Shape = mg::Shape2D>
  void ArmSlot(int slot) {
    ArmItem<Drag, Shape>(this->Slot(slot));
  }
  // Component T of the active object of that name; both required.
  template <class T>
  T* ComponentOn(const char* objectName) const {
    mg::SceneObject* obj = mg::Require(this->FindObject(objectName), objectName);
    return mg::Require(obj->template FindComponent<T>(),
                       (std::string(T::kClassName) + " of " + objectName).c_str());
  }
  // The item of a slot back to its home marker: 1.5 s, easeInBack.
  void SendHome(int slot, const std::string& onComplete);
  // The same, with a Particles1 burst where the item starts from.
  void SendHomeWithBurst(int slot, const std::string& onComplete);
  // A Particles1 burst at a point, drawn at the template's own order.
  void StepBurst(mg::Vec3 at) { this->Burst(this->Particles1, at, frame::BurstOrder::Template); }
  // The mixing: each layer's own Color_0 on, in order, then the mixed layer fades in (3 s after
  // 1 s, the default ease) and sends "Tool44".
  void Mix(std::span<const char* const> layers, const char* mixed);

  void AdsShow() {}  // the advertising hook asked for at creation; empty

 private:
  int imgNumber = 2;  // read by nothing
};

extern template class CookingLayer<frame::SceneControllerCore>;
extern template class CookingLayer<frame::SceneController>;

class CookingController : public CookingLayer<frame::SceneController> {
  MG_CLASS(CookingController, frame::SceneController)
 public:
  static void Describe(mg::ClassBuilder<CookingController>& c);

 protected:
  CookingController() = default;
};

}  // namespace cooking
