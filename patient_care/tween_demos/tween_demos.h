// Two small tween scripts that scene data can place and bind by name; nothing in the game
// calls them.
//
//   Test  Test1 moves other_Obj to (tween_x, tween_y), then Test2 to (tween_x_down,
//         tween_y_down), each after Tween_delay.
//   it    keeps "tyre1" turning and growing to and fro from its first frame; player1 sends it
//         to where "tyre3" is.
#pragma once

#include "platform/script.h"

namespace patient_care {

class Test : public mg::ObjectScript {
  MG_CLASS(Test, mg::ObjectScript)
 public:
  float tween_x = 1;
  float tween_y = 1;
  float tween_x_down = 1;
  float tween_y_down = 1;
  float Tween_delay = 0.5f;
  mg::Ref<mg::SceneObject> other_Obj;  // the object that is moved

  static void Describe(mg::ClassBuilder<Test>& c);

 private:
  void Test1();
  void Test2();
  void MoveOther(float x, float y, const char* onComplete);
};

class it : public mg::ObjectScript {
  MG_CLASS(it, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
  static void Describe(mg::ClassBuilder<it>& c);

 private:
  void player1();
};

}  // namespace patient_care
