// The mixing station's controller (object "Spoon"): four bowl sets stirred one after another.
// A spoon drop calls the set's start step; from there tween completions chain the swap, the
// approach, the stirring and the hand-over to the next set. No progress is kept: every object
// is found by name, and every target read, when its step runs.
#pragma once

#include "platform/script.h"
#include "platform/tween.h"

namespace stations {

class Spoon : public mg::ObjectScript {
  MG_CLASS(Spoon, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> next_button;           // slides in at the end
  mg::Ref<mg::SceneObject> next_button_position;  // where it comes to rest

  void OnFirstFrame() override;

  // Start steps of sets 1 to 4 (the spoon drag calls them).
  void A() { Start(0); }
  void A11() { Start(1); }
  void A22() { Start(2); }
  void A33() { Start(3); }
  // Swap: the dragged spoon vanishes, the stirring spoon and the raw mix appear.
  void D() { Swap(0); }
  void D11() { Swap(1); }
  void D22() { Swap(2); }
  void D33() { Swap(3); }
  // The stirring spoon goes to its stirring point.
  void F() { Approach(0); }
  void F11() { Approach(1); }
  void F22() { Approach(2); }
  void F33() { Approach(3); }
  // The stirring: the spoon turns, the raw mix shrinks and the stirred mix grows.
  void M() { Stir(0); }
  void M11() { Stir(1); }
  void M22() { Stir(2); }
  void M33() { Stir(3); }
  // Hand-over from set 1 to 2, 2 to 3, 3 to 4; Z44 ends set 4.
  void Z11() { HandOver(0); }
  void Z22() { HandOver(1); }
  void Z33() { HandOver(2); }
  void Z44();
  void Complete_Process();
  void AdsShow() {}

  static void Describe(mg::ClassBuilder<Spoon>& c);

 private:
  void Start(int set);
  void Swap(int set);
  void Approach(int set);
  void Stir(int set);
  void HandOver(int finished);
  // Moves obj to the world position that `to` has now.
  void MoveTo(const char* obj, const char* to, float time, float delay, mg::Easing ease, const char* onComplete);
};

}  // namespace stations
