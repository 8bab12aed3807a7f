// The game's button: a tap on its sprite becomes calls by method name on a target object.
// Also its companions: Enable_SpriteButton, Enable_Button and the hint pulse PlayButtonTween.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/event.h"
#include "platform/camera.h"
#include "platform/media.h"
#include "platform/routine.h"
#include "platform/script.h"

namespace frame {

class SpriteButton;

// What the button's events call: the button that raised them is passed.
using ButtonHandlerDelegate = Event<SpriteButton*>::Handler;

class SpriteButton : public mg::ObjectScript {
  MG_CLASS(SpriteButton, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneCamera> viewCamera;  // unset: found on the first frame
  std::string buttonDownSprite;
  std::string buttonUpSprite;
  std::string buttonPressedSprite;
  int itemNumber = 0;  // not 0: the argument of the ActionUp message

 private:
  int buttonDownSpriteId = -1;
  int buttonUpSpriteId = -1;
  int buttonPressedSpriteId = -1;

 public:
  const mg::SoundClip* buttonDownSound = nullptr;
  const mg::SoundClip* buttonUpSound = nullptr;
  const mg::SoundClip* buttonPressedSound = nullptr;
  mg::Ref<mg::SceneObject> targetObject;
  std::string ActionDown;
  std::string ActionUp;
  Event<SpriteButton*> ButtonPressedEvent;
  Event<SpriteButton*> ButtonAutoFireEvent;
  Event<SpriteButton*> ButtonDownEvent;
  Event<SpriteButton*> ButtonUpEvent;

 private:
  mg::Ref<mg::AtlasSprite> sprite;

 public:
  float targetScale = 1.1f;  // exactly 1: no scale animation
  float scaleTime = 0.05f;
  float pressedWaitTime = 0.3f;

  void OnEachEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void UpdateSpriteIds();
  // True while a press is being handled (no new press is taken).
  bool IsPressing() const { return state_->buttonDown; }

  static void Describe(mg::ClassBuilder<SpriteButton>& c);

 private:
  // Shared with the press routine, so a routine cut off with its object still clears it.
  struct PressState {
    bool buttonDown = false;
    int running = 0;
  };
  struct PressGuard;

  void PlaySound(const mg::SoundClip* clip);
  void ShowSprite(int id);
  bool PressHits(mg::Vec3 screen) const;
  bool PointerOver(mg::Vec3 screen) const;
  mg::Routine coScale(mg::Vec3 defaultScale, float startScale, float endScale);
  mg::Routine LocalWaitForSeconds(float seconds);
  mg::Routine coHandleButtonPress(int fingerId);

  std::shared_ptr<PressState> state_ = std::make_shared<PressState>();
};

// Switches the button of its object on and starts the hint pulse once.
class Enable_SpriteButton : public mg::ObjectScript {
  MG_CLASS(Enable_SpriteButton, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
};

// Switches the button of its object on, then removes itself.
class Enable_Button : public mg::ObjectScript {
  MG_CLASS(Enable_Button, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
  void Destory_Complete();
  static void Describe(mg::ClassBuilder<Enable_Button>& c);

 private:
  bool acted_ = false;
};

// Endless pulse: the scale runs to (x + 0.06, y + 0.06, 0) and back, 0.5 s each way.
class PlayButtonTween : public mg::ObjectScript {
  MG_CLASS(PlayButtonTween, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
};

}  // namespace frame
