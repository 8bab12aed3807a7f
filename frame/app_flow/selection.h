// The selection screens: the picture carousel, the single-image picker and the selection button.
#pragma once

#include <vector>

#include "platform/ref.h"
#include "platform/script.h"

namespace frame {

// Pages through pictures with next and back; a picked picture loads scene-list position 2.
class Selection_Script : public mg::ObjectScript {
  MG_CLASS(Selection_Script, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> Particles1;  // second burst at an arrived picture
  mg::Ref<mg::SceneObject> Particles2;  // next / back press
  mg::Ref<mg::SceneObject> Particles4;  // first burst at an arrived picture, and at a pick
  std::vector<mg::Ref<mg::SceneObject>> Arrays;  // the pictures; 0 to 3 can be picked
  mg::Ref<mg::SceneObject> tempObjectUse;
  int imgCounter = 0;

  void OnCreated() override;
  void ImageIndexPlus();
  void ImageIndexMinus();
  void Image_Change();
  void Image_Change_Sound();
  void Image1() { Pick(1); }
  void Image2() { Pick(2); }
  void Image3() { Pick(3); }
  void Image4() { Pick(4); }
  void Next_Scene();

  const std::vector<mg::Ref<mg::SceneObject>>& Markers() const { return ArrayPosition; }
  static void Describe(mg::ClassBuilder<Selection_Script>& c);

 private:
  void FlyOut(const char* button);
  void Pick(int k);
  std::vector<mg::Ref<mg::SceneObject>> ArrayPosition;
};

// One image paged through the sprites img1 to img9; sprite n loads scene-list position n + 1.
class SelectionScene : public mg::ObjectScript {
  MG_CLASS(SelectionScene, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> img;  // carries an AtlasSprite whose set holds img1..img9
  int imgCounter = 1;

  void OnFirstFrame() override;
  void SpriteChangePlus();
  void SpriteChangeMinus();
  void SpriteChange();
  void NextScene();

  static void Describe(mg::ClassBuilder<SelectionScene>& c);

 private:
  void FlyOut();
};

// A self-wiring button that stores its number in the shared state and loads its scene.
class Selection_Scrip : public mg::ObjectScript {
  MG_CLASS(Selection_Scrip, mg::ObjectScript)
 public:
  int sceneNumber = 1;
  float press_Delay = 0;
  mg::Ref<mg::SceneObject> Particles;
  int selection_number = 1;

  void OnFirstFrame() override;
  void Press_Button();
  void Next_Scene();

  static void Describe(mg::ClassBuilder<Selection_Scrip>& c);
};

}  // namespace frame
