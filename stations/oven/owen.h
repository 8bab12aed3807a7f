// The oven station's controller (object "Owen"): four plates baked one after another by a chain
// of delayed calls and tween completions. It holds no plate: every object is found by name when
// a step runs, the plate's number ("plat" + n, "h" + n, "layer" + n) taken from palte_number.
#pragma once

#include <string>

#include "platform/media.h"
#include "platform/script.h"
#include "platform/tween.h"

namespace stations {

class Owen : public mg::ObjectScript {
  MG_CLASS(Owen, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> next_button;           // slides in at the end
  mg::Ref<mg::SceneObject> next_button_position;  // where it comes to rest
  mg::Ref<mg::SceneObject> Particles;             // optional burst when the oven switches off
  int palte_number = 1;                           // the plate being baked

  void OnCreated() override { palte_number = 1; }
  void OnFirstFrame() override;

  // The bake chain of plate palte_number: A at the drop, A1 at 3 s, A22 at 12 s, A2 at 13 s.
  void A();
  void A1();
  void A22();
  void A2();
  // Completions of the bounce out of plates 1 to 4; Next5 ends the scene.
  void Next1();
  void Next2();
  void Next3();
  void Next4();
  void Next5();
  // Completions of a plate's arrival at the loading point: its shape, then its drag.
  void enable_drag1();
  void enable_drag2();
  void enable_drag3();
  void enable_drag4();
  void enable_drag11();  // nothing calls it: the shape of "plat1", the drag of "plat11"
  void Complete_Process();
  // One-call bakes of plates 2 to 5 without the oven's effects.
  void B();
  void C();
  void D();
  void E();
  void AdsShow() {}

  static void Describe(mg::ClassBuilder<Owen>& c);

 private:
  void Arm(int plate);
  // The baked plate leaves; the next one comes to the loading point and is armed.
  void HandOver(int baked);
  void OneCallBake(int plate, const std::string& endStep);
  void ShowOven(const char* name, bool shown);
  mg::SoundPlayer* SoundOf(const std::string& name) const;  // required
  void Move(mg::SceneObject* what, const std::string& to, float time, float delay, mg::Easing ease,
            const std::string& onComplete);
};

}  // namespace stations
