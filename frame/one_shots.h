// Members that act once, on their first frame, and then remove themselves or stay idle.
// A member removes only itself, and only once it has acted: a removal name that reaches every
// script of the object (a tween completion) leaves a sibling that has not acted yet in place.
#pragma once

#include <string>
#include <vector>

#include "platform/media.h"
#include "platform/script.h"
#include "platform/shapes.h"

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

// Scale and colour setters: direct_tween 1 applies the end state at once, anything else tweens.
class Scale_0 : public mg::ObjectScript {
  MG_CLASS(Scale_0, mg::ObjectScript)
 public:
  int direct_tween = 1;
  float Tween_time = 0;
  float Tween_delay = 0;

  void OnFirstFrame() override;
  void Destory_Complete();
  static void Describe(mg::ClassBuilder<Scale_0>& c);

 private:
  bool acted_ = false;
};

class Scale_1 : public mg::ObjectScript {
  MG_CLASS(Scale_1, mg::ObjectScript)
 public:
  int direct_tween = 1;
  float Tween_time = 0;
  float Tween_delay = 0;

  void OnFirstFrame() override;
  void Destory_Complete();
  static void Describe(mg::ClassBuilder<Scale_1>& c);

 private:
  bool acted_ = false;
};

class Color_0 : public mg::ObjectScript {
  MG_CLASS(Color_0, mg::ObjectScript)
 public:
  int direct_tween = 1;
  float Tween_time = 0;
  float Tween_delay = 0;

  void OnFirstFrame() override;
  void Destory_Complete1();
  static void Describe(mg::ClassBuilder<Color_0>& c);

 private:
  bool acted_ = false;
};

class Color_1 : public mg::ObjectScript {
  MG_CLASS(Color_1, mg::ObjectScript)
 public:
  int direct_tween = 1;
  float Tween_time = 0;
  float Tween_delay = 0;

  void OnFirstFrame() override;
  void Destory_Complete();
  static void Describe(mg::ClassBuilder<Color_1>& c);

 private:
  bool acted_ = false;
};

// Scale pop-ups: a linear scale of x and y, removed when the tween ends.
class Enable_PopUp : public mg::ObjectScript {
  MG_CLASS(Enable_PopUp, mg::ObjectScript)
 public:
  float tween_x = 1;
  float tween_y = 1;
  float Tween_time = 2;
  float Tween_delay = 0.5f;

  void OnFirstFrame() override;
  void Complete_Process();
  static void Describe(mg::ClassBuilder<Enable_PopUp>& c);

 private:
  bool acted_ = false;
};

class Disable_PopUp : public mg::ObjectScript {
  MG_CLASS(Disable_PopUp, mg::ObjectScript)
 public:
  float tween_x = 0;
  float tween_y = 0;
  float Tween_time = 2;
  float Tween_delay = 0.5f;

  void OnFirstFrame() override;
  void Complete_Process();
  static void Describe(mg::ClassBuilder<Disable_PopUp>& c);

 private:
  bool acted_ = false;
};

class SetActive_0 : public mg::ObjectScript {
  MG_CLASS(SetActive_0, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
  void Destory_Complete();
  static void Describe(mg::ClassBuilder<SetActive_0>& c);

 private:
  bool acted_ = false;
};

class SetActive_1 : public mg::ObjectScript {
  MG_CLASS(SetActive_1, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
  void Destory_Complete();
  static void Describe(mg::ClassBuilder<SetActive_1>& c);

 private:
  bool acted_ = false;
};

// A burst cloned from Particles1 at Position1.
class Particles_Run : public mg::ObjectScript {
  MG_CLASS(Particles_Run, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> Particles1;
  mg::Ref<mg::SceneObject> Position1;

  void OnFirstFrame() override;
  void Destory_Object();
  static void Describe(mg::ClassBuilder<Particles_Run>& c);

 private:
  bool acted_ = false;
};

// Switch the 2D shapes of the object's tree on (enable_disable 1) or off (any other value);
// removed 1 s after they acted.
class Enable_Collider : public mg::ObjectScript {
  MG_CLASS(Enable_Collider, mg::ObjectScript)
 public:
  std::vector<mg::Ref<mg::Shape2D>> Arrays;
  int enable_disable = 1;

  void OnFirstFrame() override;
  void Destory_Script();
  static void Describe(mg::ClassBuilder<Enable_Collider>& c);

 private:
  bool acted_ = false;
};

class Disable_Collider : public mg::ObjectScript {
  MG_CLASS(Disable_Collider, mg::ObjectScript)
 public:
  std::vector<mg::Ref<mg::Shape2D>> Arrays;
  int enable_disable = 0;

  void OnFirstFrame() override;
  void Destory_Script();
  static void Describe(mg::ClassBuilder<Disable_Collider>& c);

 private:
  bool acted_ = false;
};

// Shape adders; each is removed 1 s after it acted.
class Add_Collider : public mg::ObjectScript {
  MG_CLASS(Add_Collider, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
  void Destory_Script();
  static void Describe(mg::ClassBuilder<Add_Collider>& c);

 private:
  bool acted_ = false;
};

class Add_Collider_In_Component : public mg::ObjectScript {
  MG_CLASS(Add_Collider_In_Component, mg::ObjectScript)
 public:
  std::vector<mg::Ref<mg::SpriteImage>> Arrays;

  void OnFirstFrame() override;
  void Destory_Script();
  static void Describe(mg::ClassBuilder<Add_Collider_In_Component>& c);

 private:
  bool acted_ = false;
};

class Add_Collider_Rigidbody : public mg::ObjectScript {
  MG_CLASS(Add_Collider_Rigidbody, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
  void Destory_Script();
  static void Describe(mg::ClassBuilder<Add_Collider_Rigidbody>& c);

 private:
  bool acted_ = false;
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
