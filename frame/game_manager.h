// The process-wide shared state of the game, and a few tween, sound, particle and scene helpers.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ref.h"

namespace mg {
class Engine;
}

namespace frame {

// A plain object, not on any scene object. Instance() makes it on first use with the defaults
// below; it lives for the rest of the process and is never cleared or stored.
class GameManager {
 public:
  static GameManager& Instance();

  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  bool b_FirstTimeGame = false;
  bool b_IsFirstTime = false;
  bool b_ratingDialogShown = false;
  bool b_OneDirtDone = false;
  bool b_TwoDirtDone = false;
  bool b_ThreeDirtDone = false;
  bool b_FourDirtDone = false;
  bool b_FiveDirtDone = false;
  bool b_SixDirtDone = false;
  bool b_DirstCompleted = false;
  bool b_SecondTyreDone = false;
  bool b_ThirdTyreDone = false;
  bool b_FirstTyreDone = false;
  bool b_AllTyreDone = false;
  bool b_SoapFirstPos = false;
  bool b_SoapCompleted = false;
  bool b_SoapUpdateStopper = false;
  bool b_WaterShowerDone = false;
  bool b_WaterShowerFirst = false;
  bool b_WaterCompleted = false;
  bool b_TowelDone = false;
  bool b_TowelCompleted = false;
  bool b_ShinerDone = false;
  bool b_ShinerCompleted = false;
  bool b_CrackFirstDone = false;
  bool b_CrackSecondDone = false;
  bool b_AllCrackDone = false;
  bool b_ExitDialogEnable = false;
  bool b_BtnEnabled = false;
  mg::Vec3 v_LastPosition{0, 0, 0};
  mg::Vec3 v_CurrentPosition{0, 0, 0};
  // Drop gate: drags accept a drop only while this is false.
  bool depthMaskObjectNotInstansited = false;
  // Wire puzzle.
  bool isBlackWire = false;
  bool isBlackWireDone = false;
  bool isBlueWire = false;
  bool isBlueWireDone = false;
  bool isGreenWire = false;
  bool isGreenwireDone = false;
  bool isRedWire = false;
  bool isRedWireDone = false;
  bool isYellowWire = false;
  bool isYellowWireDone = false;
  int i_TruckNo = 1;
  int i_TruckColorNo = 3;
  int i_SelectedCar = 1;
  int i_SelectedColor = 1;
  int i_SelectedSticker = 0;
  int i_SelectedAddon = 0;
  int i_SelectedLight = 0;
  int i_SelectedTyre = 1;
  int i_SelectedSmiley = 0;
  int i_SelectedBg = 0;
  int holeNumber = 0;
  int imageNumber = 0;
  int index_array = 0;
  int selection_number = 1;
  int sprite_change_index = 1;
  float f_StickerX = 0;
  float f_StickerY = 0;
  float f_SmileyX = 0;
  float f_SmileyY = 0;
  float f_AddonX = 0;
  float f_AddonY = 0;
  float f_SoapDummyValue = 0;
  float f_ShowerDummyValue = 0;
  std::string s_DialogObjectName;
  std::string Enable_Drag_function;
  std::string oil_rotate_function1;
  std::string oil_rotate_function2;
  std::string oil_rotate_function3;
  int Enable_Drag_Index = 2;
  int drag_couting = 0;
  bool isCarrotEnabled = false;
  mg::Ref<mg::SceneObject> HandObject;
  // Germ scene.
  int target_score = 0;
  int germs_home_value = 20;
  int germs_home1_value = 30;
  int germs_home2_value = 15;

  // ---- helpers: they act on the objects passed in and leave the fields alone ----
  // Ease and loop are names ("easeOutBounce", "pingPong"); an unknown name falls back to the
  // tween defaults with an error line. A null completeTarget means the moved object itself.
  void MoveToValue(mg::SceneObject* moveObject, float xValue, float yValue, float timeValue,
                   float delayValue, const std::string& easeType, const std::string& loopType,
                   const std::string& functionName, mg::SceneObject* completeTarget);
  void MoveToObject(mg::SceneObject* moveObject, mg::SceneObject* destinationObject, float timeValue,
                    float delayValue, const std::string& easeType, const std::string& loopType,
                    const std::string& functionName, mg::SceneObject* completeTarget);
  void MoveToValueParams(mg::SceneObject* moveObject, float xValue, float yValue, float timeValue,
                         float delayValue, const std::string& easeType, const std::string& loopType,
                         const std::string& functionName, mg::SceneObject* completeTarget,
                         mg::SceneObject* parameter);
  void MoveToObjectParams(mg::SceneObject* moveObject, mg::SceneObject* destinationObject,
                          float timeValue, float delayValue, const std::string& easeType,
                          const std::string& loopType, const std::string& functionName,
                          mg::SceneObject* completeTarget, mg::SceneObject* parameter);
  void RotateToValue(mg::SceneObject* moveObject, float xValue, float yValue, float zValue,
                     float timeValue, float delayValue, const std::string& easeType,
                     const std::string& loopType, const std::string& functionName,
                     mg::SceneObject* completeTarget);
  void RotateToObject(mg::SceneObject* moveObject, mg::SceneObject* destinationObject,
                      float timeValue, float delayValue, const std::string& easeType,
                      const std::string& loopType, const std::string& functionName,
                      mg::SceneObject* completeTarget);
  void RotateToValueBy(mg::SceneObject* moveObject, float xValue, float yValue, float zValue,
                       float timeValue, float delayValue, const std::string& easeType,
                       const std::string& loopType, const std::string& functionName,
                       mg::SceneObject* completeTarget);
  void RotateToObjectBy(mg::SceneObject* moveObject, mg::SceneObject* destinationObject,
                        float timeValue, float delayValue, const std::string& easeType,
                        const std::string& loopType, const std::string& functionName,
                        mg::SceneObject* completeTarget);
  void ScaleToValue(mg::SceneObject* moveObject, float xValue, float yValue, float zValue,
                    float timeValue, float delayValue, const std::string& easeType,
                    const std::string& loopType, const std::string& StartFunction,
                    mg::SceneObject* startTarget, const std::string& functionName,
                    mg::SceneObject* completeTarget);
  void ScaleToObject(mg::SceneObject* moveObject, mg::SceneObject* destinationObject, float timeValue,
                     float delayValue, const std::string& easeType, const std::string& loopType,
                     const std::string& functionName, mg::SceneObject* completeTarget);
  void ShakeToValuePosition(mg::SceneObject* moveObject, float xValue, float yValue, float zValue,
                            float timeValue, float delayValue, const std::string& easeType,
                            const std::string& loopType, const std::string& functionName,
                            mg::SceneObject* completeTarget);
  void ShakeToValueRotation(mg::SceneObject* moveObject, float xValue, float yValue, float zValue,
                            float timeValue, float delayValue, const std::string& easeType,
                            const std::string& loopType, const std::string& functionName,
                            mg::SceneObject* completeTarget);
  void ShakeToValueScale(mg::SceneObject* moveObject, float xValue, float yValue, float zValue,
                         float timeValue, float delayValue, const std::string& easeType,
                         const std::string& loopType, const std::string& functionName,
                         mg::SceneObject* completeTarget);

  void ParticlesPlay(mg::SceneObject* playParticles);
  void PartilcesStop(mg::SceneObject* playParticles);
  void AudioPlay(mg::SceneObject* soundPlay);
  void AudioStop(mg::SceneObject* soundPlay);
  void TweenStop(mg::SceneObject* objectTweenStop);
  void TweenResume(mg::SceneObject* objectTweenStop);
  // Clones tempObject at each object of array, naming the clones "object0", "object1", ...
  // positionStore is accepted for callers and not read.
  void CreateObject(const std::vector<mg::Ref<mg::SceneObject>>& array,
                    const std::vector<mg::Vec3>& positionStore, mg::SceneObject* tempObject);
  // These two have no object to reach the engine through, so they take it.
  void NewScene(mg::Engine& engine, int index);
  void Buttons_Coming(mg::Engine& engine);
  void AddPlayButtonScript(mg::SceneObject* buttonObject);
  // Shows the sprite of that name from the object's own sprite set; an unknown name leaves the
  // sprite as it is (with an error line).
  void SpriteChange(mg::SceneObject* spriteObject, const std::string& spriteName);

 private:
  GameManager() = default;
  static GameManager* instance;
};

}  // namespace frame
