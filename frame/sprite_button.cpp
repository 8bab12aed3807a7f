/*
 * Turns a touch or pointer press on a 3D shape into sounds, sprite changes, events and messages
 * sent by name to targetObject. The first frame finds the camera and supplies missing parts, then
 * OnFrame watches for a new press and hands it to the routine coHandleButtonPress, which follows
 * that one press until it is lifted. Both sides share state_: while its buttonDown is set, OnFrame
 * takes no other press, and PressGuard clears it when the routine ends. The small scripts at the
 * end switch a button on or make it pulse.
 */
#include "frame/sprite_button.h"

#include <algorithm>

#include "platform/shapes.h"
#include "platform/tween.h"

namespace frame {

// ---- SpriteButton ----

namespace {
constexpr float kPressRayLength = 100000000.0f;
constexpr float kOcclusionMargin = 0.01f;
}  // namespace

// Counts a running press and clears the busy flag however the routine ends: at its normal end
// (Finish), or when the routine is cut off with its object and destroyed.
struct SpriteButton::PressGuard {
  // Held by shared pointer because the guard may be destroyed after the button itself, and it
  // still writes to the state then.
  std::shared_ptr<PressState> s;
  bool finished = false;
  explicit PressGuard(std::shared_ptr<PressState> state) : s(std::move(state)) {
    ++s->running;
    s->buttonDown = true;
  }
  void Finish() {
    // The destructor runs after an explicit Finish too. Without this test running would drop from
    // 0 to -1, and OnEachEnable, which compares it with 0, would no longer clear the flag.
    if (finished) return;
    finished = true;
    --s->running;
    s->buttonDown = false;
  }
  ~PressGuard() { Finish(); }
  // A copy would count the same press down twice.
  PressGuard(const PressGuard&) = delete;
  PressGuard& operator=(const PressGuard&) = delete;
};

void SpriteButton::Describe(mg::ClassBuilder<SpriteButton>& c) {
  c.Field("viewCamera", &SpriteButton::viewCamera)
      .Field("buttonDownSprite", &SpriteButton::buttonDownSprite)
      .Field("buttonUpSprite", &SpriteButton::buttonUpSprite)
      .Field("buttonPressedSprite", &SpriteButton::buttonPressedSprite)
      .Field("itemNumber", &SpriteButton::itemNumber)
      .Field("buttonDownSound", &SpriteButton::buttonDownSound)
      .Field("buttonUpSound", &SpriteButton::buttonUpSound)
      .Field("buttonPressedSound", &SpriteButton::buttonPressedSound)
      .Field("targetObject", &SpriteButton::targetObject)
      .Field("ActionDown", &SpriteButton::ActionDown)
      .Field("ActionUp", &SpriteButton::ActionUp)
      .Field("targetScale", &SpriteButton::targetScale)
      .Field("scaleTime", &SpriteButton::scaleTime)
      .Field("pressedWaitTime", &SpriteButton::pressedWaitTime);
}

void SpriteButton::OnEachEnable() {
  // A press cut off with its object never locks the button; a press still running keeps it.
  if (state_->running == 0) state_->buttonDown = false;
}

void SpriteButton::OnFirstFrame() {
  // A camera set beforehand wins. Otherwise the search goes from the button's own object up
  // through its parents, then to the toolkit camera's object, and last to the main camera. If all
  // of these fail, PressHits and PointerOver return false and the button takes no press.
  if (!viewCamera) {
    for (mg::SceneObject* o = Self(); o && !viewCamera; o = mg::ParentOf(o))
      if (auto* cam = o->FindComponent<mg::SceneCamera>()) viewCamera = cam;
  }
  if (!viewCamera) {
    if (mg::ToolkitCamera* tk = GetEngine().FindToolkitCamera())
      if (auto* cam = tk->Object()->FindComponent<mg::SceneCamera>()) viewCamera = cam;
  }
  if (!viewCamera) viewCamera = MainCamera().Get();

  sprite = Self()->FindComponent<mg::AtlasSprite>();
  if (sprite) UpdateSpriteIds();

  // The press rays need a shape to hit, so a box is added when the object has none. A shape that
  // is already there keeps its size.
  if (!Self()->FindComponent<mg::Shape3D>()) {
    auto* box = mg::AttachComponent<mg::BoxShape>(Self());
    box->size.z = 0.2f;
  }

  if ((buttonDownSound || buttonPressedSound || buttonUpSound) &&
      !Self()->FindComponent<mg::SoundPlayer>()) {
    // PlaySound looks this player up on each call and stays silent without one. PlayOnStart is off
    // so that the player is heard only through PlaySound.
    auto* player = mg::AttachComponent<mg::SoundPlayer>(Self());
    player->PlayOnStart = false;
  }
}

// Looks the three names up once and keeps the ids, so a name changed later has no effect until
// this runs again. An empty name or a missing sprite gives -1, which ShowSprite skips, leaving the
// current picture.
void SpriteButton::UpdateSpriteIds() {
  auto id = [this](const std::string& name) {
    if (name.empty() || !sprite) return -1;
    return sprite->SpriteIdByName(name);
  };
  buttonDownSpriteId = id(buttonDownSprite);
  buttonUpSpriteId = id(buttonUpSprite);
  buttonPressedSpriteId = id(buttonPressedSprite);
}

void SpriteButton::OnFrame() {
  if (state_->buttonDown) return;
  const mg::Input& input = GetInput();
  // Touches are tried first, and the first new one that hits the button wins and ends the search.
  // The pointer is tried only when no touch started a press; its id of -1 tells the routine to
  // follow the pointer instead of a finger.
  if (input.MultiTouchEnabled() && input.TouchCount() >= 1) {
    for (int i = 0; i < input.TouchCount(); ++i) {
      mg::Touch touch = input.TouchAt(i);
      if (touch.phase != mg::TouchPhase::Began) continue;
      if (PressHits({touch.position.x, touch.position.y, 0})) {
        StartRoutine(coHandleButtonPress(touch.fingerId));
        return;
      }
    }
  }
  if (input.PointerWentDown() && PressHits(input.PointerPosition()))
    StartRoutine(coHandleButtonPress(-1));
}

// The press ray hits the button's own 3D shape and no other 3D shape lies in front of it.
bool SpriteButton::PressHits(mg::Vec3 screen) const {
  const mg::SceneCamera* cam = viewCamera.Get();
  const mg::Shape3D* shape = Self()->FindComponent<mg::Shape3D>();
  if (!cam || !shape) return false;
  mg::PickRay ray = mg::ScreenRay(cam, screen);
  float distance = 0;
  if (!mg::RayHitsShape(shape, ray, kPressRayLength, &distance)) return false;
  // The search stops just short of the button's own shape, which would otherwise count as its own
  // obstacle. With a hit at distance 5, only shapes up to 4.99 block the press.
  return !GetEngine().RayHitsScene(ray, distance - kOcclusionMargin);
}

// Unlike PressHits, this ignores shapes in front, so something that moves over the button during a
// hold does not count as sliding off it.
bool SpriteButton::PointerOver(mg::Vec3 screen) const {
  const mg::SceneCamera* cam = viewCamera.Get();
  const mg::Shape3D* shape = Self()->FindComponent<mg::Shape3D>();
  if (!cam || !shape) return false;
  return mg::RayHitsShape(shape, mg::ScreenRay(cam, screen), mg::kInfinity);
}

void SpriteButton::PlaySound(const mg::SoundClip* clip) {
  if (!clip) return;
  if (auto* player = Self()->FindComponent<mg::SoundPlayer>()) player->PlayOnce(clip);
}

void SpriteButton::ShowSprite(int id) {
  if (id != -1 && sprite) sprite->ChooseSprite(id);
}

mg::Routine SpriteButton::coScale(mg::Vec3 defaultScale, float startScale, float endScale) {
  const double t0 = RealTimeSeconds();
  double elapsed = 0;
  // The factor follows real elapsed time, not a frame count. With a scaleTime of 0.05, going from
  // 1 to 1.1, 0.025 s gives f = 0.5 and a scale of 1.05. A scaleTime of 0 skips the loop, and the
  // line after it sets the end scale at once.
  while (elapsed < scaleTime) {
    float f = std::clamp(static_cast<float>(elapsed / scaleTime), 0.0f, 1.0f);
    Self()->SetLocalScale(defaultScale * (startScale + (endScale - startScale) * f));
    co_await mg::NextFrame{};
    elapsed = RealTimeSeconds() - t0;
  }
  Self()->SetLocalScale(defaultScale * endScale);
}

mg::Routine SpriteButton::LocalWaitForSeconds(float seconds) {
  const double t0 = RealTimeSeconds();
  // Zero or less returns without giving up a frame, while any positive time waits for at least
  // one.
  if (seconds <= 0) co_return;
  do {
    co_await mg::NextFrame{};
  } while (RealTimeSeconds() - t0 < seconds);
}

mg::Routine SpriteButton::coHandleButtonPress(int fingerId) {
  PressGuard guard(state_);
  bool buttonPressed = true;
  // Taken before any scaling, and each later scale is computed from it, so repeated slides on and
  // off never add up.
  const mg::Vec3 defaultScale = Self()->LocalScale();
  const bool scales = targetScale != 1.0f;

  if (scales) co_await coScale(defaultScale, 1, targetScale);

  PlaySound(buttonDownSound);
  ShowSprite(buttonDownSpriteId);
  if (targetObject && !ActionDown.empty()) SendByName(targetObject.Get(), ActionDown);
  ButtonDownEvent.Raise(this);

  for (;;) {
    // A finger no longer in the touch list leaves down false and counts as lifted. A tap that ends
    // during the opening scale therefore leaves the loop on its first pass with buttonPressed
    // still true, and is handled as a full press.
    bool down = false;
    mg::Vec3 position;
    const mg::Input& input = GetInput();
    if (fingerId != -1) {
      for (int i = 0; i < input.TouchCount(); ++i) {
        mg::Touch touch = input.TouchAt(i);
        if (touch.fingerId != fingerId) continue;
        down = touch.phase != mg::TouchPhase::Ended && touch.phase != mg::TouchPhase::Cancelled;
        position = {touch.position.x, touch.position.y, 0};
        break;
      }
    } else {
      down = input.PointerIsDown();
      position = input.PointerPosition();
    }
    if (!down) break;

    const bool hit = PointerOver(position);
    // Sliding off shows the button as up but keeps following the same press, so sliding back on
    // can resume it. The lift is judged by the last state recorded here, not by a new hit test.
    if (buttonPressed && !hit) {
      if (scales) co_await coScale(defaultScale, targetScale, 1);
      PlaySound(buttonUpSound);
      ShowSprite(buttonUpSpriteId);
      ButtonUpEvent.Raise(this);
      buttonPressed = false;
    } else if (!buttonPressed && hit) {
      if (scales) co_await coScale(defaultScale, 1, targetScale);
      // Sliding back repeats the sound, sprite and event, but the ActionDown message is sent only
      // once per press.
      PlaySound(buttonDownSound);
      ShowSprite(buttonDownSpriteId);
      ButtonDownEvent.Raise(this);
      buttonPressed = true;
      ButtonAutoFireEvent.Raise(this);
    } else if (buttonPressed) {
      // Raised on each frame the press stays on the button, so its rate follows the frame rate.
      ButtonAutoFireEvent.Raise(this);
    }
    co_await mg::NextFrame{};
  }

  // The slide off has already restored the scale and the up sprite, so nothing is left to undo.
  if (!buttonPressed) {  // lifted away from the button: nothing happens
    guard.Finish();
    co_return;
  }

  if (scales) co_await coScale(defaultScale, targetScale, 1);
  PlaySound(buttonPressedSound);
  ShowSprite(buttonPressedSpriteId);
  if (targetObject && !ActionUp.empty()) {
    // The target gets its message before the up and pressed events are raised. An itemNumber of 0
    // means a call without an argument, so 0 itself cannot be passed.
    if (itemNumber != 0)
      SendByName(targetObject.Get(), ActionUp, itemNumber);
    else
      SendByName(targetObject.Get(), ActionUp);
  }
  ButtonUpEvent.Raise(this);
  ButtonPressedEvent.Raise(this);
  // The message or a handler may have switched the object off, and then the wait is skipped.
  // Otherwise the button stays locked with its pressed sprite for pressedWaitTime, 0.3 s by
  // default.
  if (Self()->IsActiveInTree()) co_await LocalWaitForSeconds(pressedWaitTime);
  ShowSprite(buttonUpSpriteId);
  guard.Finish();
}

// ---- companions ----

void Enable_SpriteButton::OnFirstFrame() {
  if (auto* button = Self()->FindComponent<SpriteButton>()) mg::SetComponentEnabled(button, true);
  // Attached only when absent, so the object does not get a second pulse on top of the first.
  if (!Self()->FindComponent<PlayButtonTween>()) mg::AttachComponent<PlayButtonTween>(Self());
}

void Enable_Button::Describe(mg::ClassBuilder<Enable_Button>& c) {
  c.Method("Destory_Complete", &Enable_Button::Destory_Complete);
}

void Enable_Button::OnFirstFrame() {
  acted_ = true;
  if (auto* button = Self()->FindComponent<SpriteButton>()) mg::SetComponentEnabled(button, true);
  Destory_Complete();
}

void Enable_Button::Destory_Complete() {
  // Can also be called by name; a call that comes before the first frame does nothing, so the
  // button is switched on before this script goes.
  if (acted_) mg::DestroyObject(this);
}

void PlayButtonTween::OnFirstFrame() {
  mg::Vec3 s = Self()->LocalScale();
  // The 0.06 is added, not multiplied: a scale of 1 grows by 6 percent, a scale of 2 by only 3.
  mg::TweenScale(Self(), mg::TweenRequest()
                             .Scale({s.x + 0.06f, s.y + 0.06f, 0})
                             .Time(0.5f)
                             .Ease(mg::Easing::Linear)
                             .Loop(mg::LoopMode::PingPong));
}

}  // namespace frame
