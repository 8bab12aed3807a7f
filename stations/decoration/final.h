// The decoration screen: five buttons ("B1" to "B5") each reveal up to two decorations, one per
// press, with a burst on every press; balloons burst when pressed ("Balloon").
#pragma once

#include "platform/script.h"

namespace stations {

class Final : public mg::ObjectScript {
  MG_CLASS(Final, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> Particles1;  // burst of every decoration press
  mg::Ref<mg::SceneObject> Particles2;  // where that burst goes
  mg::Ref<mg::SceneObject> Particles3;  // burst of Balloon
  mg::Ref<mg::SceneObject> Particles4;  // not read

  void OnFirstFrame() override { CallLater("AdsShow", 4); }
  void B1() { Reveal(0, Cap_Counter); }
  void B2() { Reveal(1, Cap_Counter2); }
  void B3() { Reveal(2, Cap_Counter3); }
  void B4() { Reveal(3, Cap_Counter4); }
  void B5() { Reveal(4, Cap_Counter5); }
  // A burst at this screen's object; the balloon that asked stays.
  void Balloon();
  void AdsShow() {}

  static void Describe(mg::ClassBuilder<Final>& c);

 private:
  // Counts the press, shows the button's first or second decoration, then the burst.
  void Reveal(int button, int& counter);

  // Presses of B1 to B5; they count every press and never go down.
  int Cap_Counter = 0;
  int Cap_Counter2 = 0;
  int Cap_Counter3 = 0;
  int Cap_Counter4 = 0;
  int Cap_Counter5 = 0;
};

// A balloon that bursts with its own particles and removes its object.
class Ballon_Script : public mg::ObjectScript {
  MG_CLASS(Ballon_Script, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> Particles1;  // the burst
  mg::Ref<mg::SceneObject> Particles2;  // not read
  mg::Ref<mg::SceneObject> Particles3;  // not read
  mg::Ref<mg::SceneObject> Particles4;  // not read

  void Balloon();

  static void Describe(mg::ClassBuilder<Ballon_Script>& c);
};

}  // namespace stations
