/*
 * Drives three selection components: a carousel of scene objects, a picker that swaps the sprite
 * of one image, and a button that records its number and loads a scene. In the first two, a step
 * press changes the counter and starts a fly-out tween, whose end calls back by name to bring in
 * whatever the counter then points at. The carousel and the button store the choice in the
 * GameManager before their delayed switch; the picker expresses it through the scene number
 * instead.
 */
#include "frame/app_flow/selection.h"

#include "frame/app_flow/own_button.h"
#include "frame/templates/clones.h"
#include "frame/game_manager.h"
#include "platform/media.h"
#include "platform/tween.h"

namespace frame {

namespace {
constexpr float kFlyOutY = 20;
// Highest image number of the picker: its counter runs from 1 to 9 and selects the sprites img1 to
// img9.
constexpr int kPickerSprites = 9;
}  // namespace

// ---- Selection_Script ----

void Selection_Script::Describe(mg::ClassBuilder<Selection_Script>& c) {
  c.Field("Particles1", &Selection_Script::Particles1)
      .Field("Particles2", &Selection_Script::Particles2)
      .Field("Particles4", &Selection_Script::Particles4)
      .Field("Arrays", &Selection_Script::Arrays)
      .Field("tempObjectUse", &Selection_Script::tempObjectUse)
      .Field("imgCounter", &Selection_Script::imgCounter)
      .Method("ImageIndexPlus", &Selection_Script::ImageIndexPlus)
      .Method("ImageIndexMinus", &Selection_Script::ImageIndexMinus)
      .Method("Image_Change", &Selection_Script::Image_Change)
      .Method("Image_Change_Sound", &Selection_Script::Image_Change_Sound)
      .Method("Image1", &Selection_Script::Image1)
      .Method("Image2", &Selection_Script::Image2)
      .Method("Image3", &Selection_Script::Image3)
      .Method("Image4", &Selection_Script::Image4)
      .Method("Next_Scene", &Selection_Script::Next_Scene);
}

void Selection_Script::OnCreated() {
  // Must come before any tween moves a slot, because marker 0 later serves as the landing place
  // for the whole carousel.
  PlaceMarkers(ArrayPosition, Arrays, tempObjectUse, Needed::Optional);
  imgCounter = 0;
  GameManager::Instance().imageNumber = 0;
  mg::SceneObject* first = mg::Require(mg::At(Arrays, 0), "Arrays[0]");
  Burst(Particles4, first, BurstOrder::Top);
  Burst(Particles1, first, BurstOrder::Top);
}

// Sends out the slot that imgCounter points at now, so callers change the counter only afterwards.
// Image_Change runs when the 1 s tween ends and by then reads the new value.
void Selection_Script::FlyOut(const char* button) {
  Burst(Particles2, mg::Require(FindObject(button), button), BurstOrder::Top);
  mg::TweenMove(mg::Require(mg::At(Arrays, imgCounter), "Arrays slot"),
                mg::TweenRequest()
                    .Y(kFlyOutY)
                    .Time(1)
                    .Delay(0)
                    .Ease(mg::Easing::EaseInBack)
                    .OnComplete("Image_Change", Self()));
}

void Selection_Script::ImageIndexPlus() {
  FlyOut("button_Next");
  // With 4 slots and the counter at 3, slot 3 flies out, the counter goes to 4 and wraps to 0, and
  // slot 0 comes in.
  imgCounter += 1;
  if (imgCounter >= static_cast<int>(Arrays.size())) imgCounter = 0;
}

void Selection_Script::ImageIndexMinus() {
  FlyOut("button_Back");
  imgCounter -= 1;
  // Stepping back from slot 0 gives -1, which wraps to the last slot, index 3 when there are 4.
  if (imgCounter < 0) imgCounter = static_cast<int>(Arrays.size()) - 1;
}

void Selection_Script::Image_Change() {
  // The incoming slot goes to marker 0 whatever its own index, so each picture is displayed in the
  // same spot.
  mg::SceneObject* display = mg::Require(mg::At(ArrayPosition, 0), "display marker");
  mg::TweenMove(mg::Require(mg::At(Arrays, imgCounter), "Arrays slot"),
                mg::TweenRequest()
                    .Position(display->WorldPosition())
                    .Time(1)
                    .Delay(0)
                    .Ease(mg::Easing::EaseOutBounce)
                    .OnComplete("Image_Change_Sound", Self()));
}

void Selection_Script::Image_Change_Sound() {
  mg::SceneObject* current = mg::Require(mg::At(Arrays, imgCounter), "Arrays slot");
  Burst(Particles4, current, BurstOrder::Top);
  Burst(Particles1, current, BurstOrder::Top);
}

// k counts from 1 while Arrays counts from 0: k = 3 bursts at slot 2 and stores 3 as imageNumber.
// The store happens at once, 2 s before the scene switch.
void Selection_Script::Pick(int k) {
  Burst(Particles4, mg::Require(mg::At(Arrays, k - 1), "Arrays slot"), BurstOrder::Top);
  GameManager::Instance().imageNumber = k;
  CallLater("Next_Scene", 2);
}

void Selection_Script::Next_Scene() { SwitchScene(2); }

// ---- SelectionScene ----

void SelectionScene::Describe(mg::ClassBuilder<SelectionScene>& c) {
  c.Field("img", &SelectionScene::img)
      .Field("imgCounter", &SelectionScene::imgCounter)
      .Method("SpriteChangePlus", &SelectionScene::SpriteChangePlus)
      .Method("SpriteChangeMinus", &SelectionScene::SpriteChangeMinus)
      .Method("SpriteChange", &SelectionScene::SpriteChange)
      .Method("NextScene", &SelectionScene::NextScene);
}

// Replaces any value the scene gave the field, so the picker starts at image 1.
void SelectionScene::OnFirstFrame() { imgCounter = 1; }

void SelectionScene::SpriteChangePlus() {
  imgCounter += 1;
  if (imgCounter > kPickerSprites) imgCounter = 1;
  FlyOut();
}

void SelectionScene::SpriteChangeMinus() {
  // Values 2 to 9 step down by one; 1, like any value outside the range, goes to 9.
  if (imgCounter >= 2 && imgCounter <= kPickerSprites)
    imgCounter -= 1;
  else
    imgCounter = kPickerSprites;
  FlyOut();
}

void SelectionScene::FlyOut() {
  mg::TweenMove(mg::Require(img, "img"), mg::TweenRequest()
                                   .X(0)
                                   .Y(kFlyOutY)
                                   .Time(1)
                                   .Delay(0)
                                   .Ease(mg::Easing::EaseInBack)
                                   .OnComplete("SpriteChange", Self()));
}

void SelectionScene::SpriteChange() {
  mg::SceneObject* image = mg::Require(img, "img");
  auto* sprite = mg::Require(image->FindComponent<mg::AtlasSprite>(), "AtlasSprite of img");
  // The counter is read only now, with the image at the end of its fly-out, so the swap does not
  // happen in the display position. A counter of 4 selects img4.
  sprite->ChooseSprite(sprite->SpriteIdByName("img" + std::to_string(imgCounter)));
  // "not" names no method: the image just lands.
  mg::TweenMove(image, mg::TweenRequest()
                           .X(0)
                           .Y(0)
                           .Time(1)
                           .Delay(0)
                           .Ease(mg::Easing::EaseOutBounce)
                           .OnComplete("not", Self()));
}

// The scene number carries the choice: image 1 loads scene 2 and image 9 loads scene 10, so the
// scene list must keep the order of the images.
void SelectionScene::NextScene() { SwitchScene(imgCounter + 1); }

// ---- Selection_Scrip ----

void Selection_Scrip::Describe(mg::ClassBuilder<Selection_Scrip>& c) {
  c.Field("sceneNumber", &Selection_Scrip::sceneNumber)
      .Field("press_Delay", &Selection_Scrip::press_Delay)
      .Field("Particles", &Selection_Scrip::Particles)
      .Field("selection_number", &Selection_Scrip::selection_number)
      .Method("Press_Button", &Selection_Scrip::Press_Button)
      .Method("Next_Scene", &Selection_Scrip::Next_Scene);
}

void Selection_Scrip::OnFirstFrame() { WireOwnButton(Self(), "Press_Button"); }

void Selection_Scrip::Press_Button() {
  // Stored at the press rather than in Next_Scene, so the number is already set while the switch
  // waits press_Delay.
  GameManager::Instance().selection_number = selection_number;
  Burst(Particles, Self(), BurstOrder::Template);
  CallLater("Next_Scene", press_Delay);
}

void Selection_Scrip::Next_Scene() { SwitchScene(sceneNumber); }

}  // namespace frame
