// The main menu: the intro that brings the three buttons in, Play and the two store links.
#pragma once

#include <vector>

#include "platform/ref.h"
#include "platform/script.h"

namespace frame {

class Main_Manue : public mg::ObjectScript {
  MG_CLASS(Main_Manue, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> Particles1;  // second title burst
  mg::Ref<mg::SceneObject> Particles2;  // Play press
  mg::Ref<mg::SceneObject> Particles3;  // each landing
  mg::Ref<mg::SceneObject> Particles4;  // first title burst
  // [0] Play (from above), [1] from the left, [2] from the right.
  std::vector<mg::Ref<mg::SceneObject>> Arrays;
  mg::Ref<mg::SceneObject> tempObjectUse;  // the home marker template

  void OnFirstFrame() override;
  void Coming_Buttons1();
  void Coming_Buttons2();
  void Coming_Buttons3();
  void Coming_Buttons4();
  void PlayGame();
  void NextScene();
  void MoreGame();
  void RateGame();

  const std::vector<mg::Ref<mg::SceneObject>>& Markers() const { return ArrayPosition; }
  static void Describe(mg::ClassBuilder<Main_Manue>& c);

 private:
  void BringIn(int index, const char* next);
  std::vector<mg::Ref<mg::SceneObject>> ArrayPosition;
};

}  // namespace frame
