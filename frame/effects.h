// Looping decorative effects. Each acts on its own object only and starts on its first frame;
// the tween ones keep no state, so removing one leaves its tween running (StopTweens ends it).
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/physics2d.h"
#include "platform/routine.h"
#include "platform/script.h"

namespace frame {

// Bob 0.2 units down and back, 0.5 s each way, around the place the object has when it starts.
class DownArrowEffect : public mg::ObjectScript {
  MG_CLASS(DownArrowEffect, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
};

// Bob 0.2 units to the right and back.
class LeftArrowEffect : public mg::ObjectScript {
  MG_CLASS(LeftArrowEffect, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
};

// Width pulse to 0.98 at 0.1 scale units per second.
class ArrowEffect : public mg::ObjectScript {
  MG_CLASS(ArrowEffect, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
};

// Rocks between its start angle + 5 and -5 degrees.
class ButtonEffect : public mg::ObjectScript {
  MG_CLASS(ButtonEffect, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
};

// Springy pulse to scale 1.1 and back.
class ScaleBtnEffect : public mg::ObjectScript {
  MG_CLASS(ScaleBtnEffect, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
};

// The jelly wobble: from the object's scale and z angle now, a ping-pong of the scale by
// (scaleX, scaleY) and of the z angle by rotateZ degrees, each pass lasting time seconds.
void StartJellyWobble(mg::SceneObject* obj, float scaleX, float scaleY, float rotateZ, float time);

// Jelly wobble of the scale, with an optional tilt.
class JallyEffect : public mg::ObjectScript {
  MG_CLASS(JallyEffect, mg::ObjectScript)
 public:
  float ScaleEffectX = -0.15f;
  float ScaleEffectY = 0.2f;
  float RotateEffectZ = 0;  // degrees
  float time = 3;           // seconds per pass

  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<JallyEffect>& c);
};

// 400 turns clockwise and back, at 45 degrees per second.
class RotateBy : public mg::ObjectScript {
  MG_CLASS(RotateBy, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
};

// One long clockwise spin at 20 degrees per second.
class Rotation : public mg::ObjectScript {
  MG_CLASS(Rotation, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
};

// Hides and shows the object's toolkit sprite for random times of 0 to 1 s, starting hidden.
class BlinkEffect : public mg::ObjectScript {
  MG_CLASS(BlinkEffect, mg::ObjectScript)
 public:
  void OnFirstFrame() override;

 private:
  mg::Routine blinkEffect();
  float time = 0;  // length of the current phase
};

// Alternates its own sprite and its first child's: open seconds untouched, then own sprite for
// close seconds, then the child's for open seconds, and so on.
class Eyes_Script : public mg::ObjectScript {
  MG_CLASS(Eyes_Script, mg::ObjectScript)
 public:
  float open = 0.5f;
  float close = 1.5f;

  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<Eyes_Script>& c);

 private:
  mg::Routine Eye();
};

// Held by its spring until the first press anywhere; from then on it follows the pointer,
// kept within maxStretch of the catapult's starting point.
class Eyes_Mobility : public mg::ObjectScript {
  MG_CLASS(Eyes_Mobility, mg::ObjectScript)
 public:
  float maxStretch = 3;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  bool Following() const { return clickedOn; }
  static void Describe(mg::ClassBuilder<Eyes_Mobility>& c);

 private:
  void Dragging();

  mg::Ref<mg::SpringLink2D> spring;
  mg::Ref<mg::SceneObject> catapult;
  mg::PickRay rayToMouse;
  float maxStretchSqr = 0;
  bool clickedOn = false;
  mg::Vec2 prevVelocity;
  bool ready_ = false;  // set-up found everything it needs
};

// Follows the pointer, turned to point back along its own movement.
class PaticlesMobility : public mg::ObjectScript {
  MG_CLASS(PaticlesMobility, mg::ObjectScript)
 public:
  void OnPhysicsStep() override;
};

// A rotate-and-remove routine that nothing starts by itself.
class SlideEffect : public mg::ObjectScript {
  MG_CLASS(SlideEffect, mg::ObjectScript)
 public:
  SlideEffect() = default;
  SlideEffect(float angle, float time, float speed, std::string axis);

  static bool isSlideEffectDone;
  static void rotateDone();

  void OnFirstFrame() override {}
  // Turns the object's axis ("x", "y" or "z") to angle, then removes this component.
  mg::Routine slideEffect(float angle, float time, float speed, std::string axis);
  static void Describe(mg::ClassBuilder<SlideEffect>& c);

 private:
  float angle = 0;
  float time = 0;
  float speed = 0;
  std::string axis;
};

class Button_Rotation : public mg::ObjectScript {
  MG_CLASS(Button_Rotation, mg::ObjectScript)
 public:
  void OnFirstFrame() override {}
  void OnFrame() override {}
};

class colorChange : public mg::ObjectScript {
  MG_CLASS(colorChange, mg::ObjectScript)
 public:
  void OnFirstFrame() override {}
  void OnFrame() override {}
};

}  // namespace frame
