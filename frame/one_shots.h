// Members that act once, on their first frame, and then remove themselves or stay idle.
// A member removes only itself, and only once it has acted: a removal name that reaches every
// script of the object (a tween completion) leaves a sibling that has not acted yet in place.
#pragma once

#include <string>
#include <vector>

#include "platform/media.h"
#include "platform/script.h"
#include "platform/shapes.h"

namespace frame {

// Flies coming_out_obj (default: its own object) away; the tween ends with "Process" sent to
// its own object.
class Up : public mg::ObjectScript {
  MG_CLASS(Up, mg::ObjectScript)
 public:
  float tween_x = 0;
  float tween_y = 0;
  mg::Ref<mg::SceneObject> Tools_Position;  // set: a fixed end point, offsets unused
  float Tween_time = 2;                     // kept for the scene data; the flight lasts 1 s
  float Tween_delay = 1;
  float time_complete = 5;  // kept for the scene data
  mg::Ref<mg::SceneObject> coming_out_obj;
  mg::Ref<mg::SceneObject> Particles;
  mg::Ref<mg::SceneObject> Particles_Position;

  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<Up>& c);
};

// Spins its object to zRotation about z, then is removed 2 s after it acted.
class Rotation1 : public mg::ObjectScript {
  MG_CLASS(Rotation1, mg::ObjectScript)
 public:
  int time = 2;
  float zRotation = 2880;

  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<Rotation1>& c);
};

// Acts once, on its first frame; its removal methods remove it only once it has acted.
class OneShot : public mg::ObjectScript {
  MG_CLASS(OneShot, mg::ObjectScript)
 public:
  void OnFirstFrame() final;

 protected:
  OneShot() = default;
  virtual void Act() = 0;
  void RemoveActed();

 private:
  bool acted_ = false;
};

// Scale and colour setters: direct_tween 1 applies the end state at once, anything else tweens;
// either way the member then goes through its removal method.
class SetOrTween : public OneShot {
  MG_CLASS(SetOrTween, OneShot)
 public:
  int direct_tween = 1;
  float Tween_time = 0;
  float Tween_delay = 0;

  static void Describe(mg::ClassBuilder<SetOrTween>& c);

 protected:
  enum class Channel { Scale, Alpha };
  SetOrTween(Channel channel, float end, const char* removal)
      : channel_(channel), end_(end), removal_(removal) {}
  void Act() override;

 private:
  Channel channel_;
  float end_;
  const char* removal_;
};

class Scale_0 : public SetOrTween {
  MG_CLASS(Scale_0, SetOrTween)
 public:
  Scale_0() : SetOrTween(Channel::Scale, 0, "Destory_Complete") {}
  void Destory_Complete() { RemoveActed(); }
  static void Describe(mg::ClassBuilder<Scale_0>& c);
};

class Scale_1 : public SetOrTween {
  MG_CLASS(Scale_1, SetOrTween)
 public:
  Scale_1() : SetOrTween(Channel::Scale, 1, "Destory_Complete") {}
  void Destory_Complete() { RemoveActed(); }
  static void Describe(mg::ClassBuilder<Scale_1>& c);
};

class Color_0 : public SetOrTween {
  MG_CLASS(Color_0, SetOrTween)
 public:
  Color_0() : SetOrTween(Channel::Alpha, 0, "Destory_Complete1") {}
  void Destory_Complete1() { RemoveActed(); }
  static void Describe(mg::ClassBuilder<Color_0>& c);
};

class Color_1 : public SetOrTween {
  MG_CLASS(Color_1, SetOrTween)
 public:
  Color_1() : SetOrTween(Channel::Alpha, 1, "Destory_Complete") {}
  void Destory_Complete() { RemoveActed(); }
  static void Describe(mg::ClassBuilder<Color_1>& c);
};

// Scale pop-ups: a linear scale of x and y, removed when the tween ends.
class ScalePopUp : public OneShot {
  MG_CLASS(ScalePopUp, OneShot)
 public:
  float tween_x;
  float tween_y;
  float Tween_time = 2;
  float Tween_delay = 0.5f;

  void Complete_Process() { RemoveActed(); }
  static void Describe(mg::ClassBuilder<ScalePopUp>& c);

 protected:
  explicit ScalePopUp(float to) : tween_x(to), tween_y(to) {}
  void Act() override;
};

class Enable_PopUp : public ScalePopUp {
  MG_CLASS(Enable_PopUp, ScalePopUp)
 public:
  Enable_PopUp() : ScalePopUp(1) {}
};

class Disable_PopUp : public ScalePopUp {
  MG_CLASS(Disable_PopUp, ScalePopUp)
 public:
  Disable_PopUp() : ScalePopUp(0) {}
};

// Hides or shows its object, then goes in the same frame.
class ActiveSetter : public OneShot {
  MG_CLASS(ActiveSetter, OneShot)
 public:
  void Destory_Complete() { RemoveActed(); }
  static void Describe(mg::ClassBuilder<ActiveSetter>& c);

 protected:
  explicit ActiveSetter(bool active) : active_(active) {}
  void Act() override;

 private:
  bool active_;
};

class SetActive_0 : public ActiveSetter {
  MG_CLASS(SetActive_0, ActiveSetter)
 public:
  SetActive_0() : ActiveSetter(false) {}
};

class SetActive_1 : public ActiveSetter {
  MG_CLASS(SetActive_1, ActiveSetter)
 public:
  SetActive_1() : ActiveSetter(true) {}
};

// A burst cloned from Particles1 at Position1.
class Particles_Run : public OneShot {
  MG_CLASS(Particles_Run, OneShot)
 public:
  mg::Ref<mg::SceneObject> Particles1;
  mg::Ref<mg::SceneObject> Position1;

  void Destory_Object() { RemoveActed(); }
  static void Describe(mg::ClassBuilder<Particles_Run>& c);

 protected:
  void Act() override;
};

// Shape changers; each is removed 1 s after it acted.
class ShapeScript : public OneShot {
  MG_CLASS(ShapeScript, OneShot)
 public:
  void Destory_Script() { RemoveActed(); }
  static void Describe(mg::ClassBuilder<ShapeScript>& c);

 protected:
  ShapeScript() = default;
  void Act() final;
  virtual void ChangeShapes() = 0;
};

// Switch the 2D shapes of the object's tree on (enable_disable 1) or off (any other value).
class ShapeSwitch : public ShapeScript {
  MG_CLASS(ShapeSwitch, ShapeScript)
 public:
  std::vector<mg::Ref<mg::Shape2D>> Arrays;
  int enable_disable;

  static void Describe(mg::ClassBuilder<ShapeSwitch>& c);

 protected:
  explicit ShapeSwitch(int enable) : enable_disable(enable) {}
  void ChangeShapes() override;
};

class Enable_Collider : public ShapeSwitch {
  MG_CLASS(Enable_Collider, ShapeSwitch)
 public:
  Enable_Collider() : ShapeSwitch(1) {}
};

class Disable_Collider : public ShapeSwitch {
  MG_CLASS(Disable_Collider, ShapeSwitch)
 public:
  Disable_Collider() : ShapeSwitch(0) {}
};

class Add_Collider : public ShapeScript {
  MG_CLASS(Add_Collider, ShapeScript)
 protected:
  void ChangeShapes() override;
};

class Add_Collider_In_Component : public ShapeScript {
  MG_CLASS(Add_Collider_In_Component, ShapeScript)
 public:
  std::vector<mg::Ref<mg::SpriteImage>> Arrays;

  static void Describe(mg::ClassBuilder<Add_Collider_In_Component>& c);

 protected:
  void ChangeShapes() override;
};

class Add_Collider_Rigidbody : public ShapeScript {
  MG_CLASS(Add_Collider_Rigidbody, ShapeScript)
 protected:
  void ChangeShapes() override;
};

// Moves the hint arrow to arrowNext_position on its first frame.
class Arrow_Indication : public mg::ObjectScript {
  MG_CLASS(Arrow_Indication, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> Arrow;
  mg::Ref<mg::SceneObject> arrowNext_position;

  void OnFirstFrame() override;
  void downArrow(float pX, float pY);
  static void Describe(mg::ClassBuilder<Arrow_Indication>& c);
};

// Timed removers of their whole object.
class DestoryByTime : public mg::ObjectScript {
  MG_CLASS(DestoryByTime, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
};

class DestroyObjectByTime : public mg::ObjectScript {
  MG_CLASS(DestroyObjectByTime, mg::ObjectScript)
 public:
  float destory_object_by_time = 5;

  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<DestroyObjectByTime>& c);
};

// Sets the draw order of the object's particle emitter.
class SortingOrder : public mg::ObjectScript {
  MG_CLASS(SortingOrder, mg::ObjectScript)
 public:
  int sorting_Order = 100;

  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<SortingOrder>& c);
};

// Shows the sprite asset "1" on the object's sprite.
class Sprite_Change : public mg::ObjectScript {
  MG_CLASS(Sprite_Change, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
};

}  // namespace frame
