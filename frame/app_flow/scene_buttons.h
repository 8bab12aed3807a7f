// Self-wiring scene and link buttons.
#pragma once

#include <string>

#include "platform/ref.h"
#include "platform/script.h"

namespace frame {

// Loads a scene-list position a moment after it is pressed.
class NextBack_Buttons : public mg::ObjectScript {
  MG_CLASS(NextBack_Buttons, mg::ObjectScript)
 public:
  int sceneNumber = 1;
  float press_Delay = 0;
  mg::Ref<mg::SceneObject> Particles;

  void OnFirstFrame() override;
  void Press_Button();
  void Next_Scene();

  static void Describe(mg::ClassBuilder<NextBack_Buttons>& c);
};

// Opens a web address; left empty, the store search for the developer name.
class NextBack_Buttons2 : public mg::ObjectScript {
  MG_CLASS(NextBack_Buttons2, mg::ObjectScript)
 public:
  std::string sceneNumber;  // the address

  void OnCreated() override;
  void OnFirstFrame() override;
  void Press_Button();
  void Next_Scene() {}

  static void Describe(mg::ClassBuilder<NextBack_Buttons2>& c);
};

}  // namespace frame
