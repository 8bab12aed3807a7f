// The frying scene's one step (object "Scene_Fry"): "Function1", sent by the stove knob, reveals
// the result in "Bowl". The bowls and bottles pour by themselves and report nothing; the scene's
// Next and Back buttons carry their own component.
#pragma once

#include "platform/script.h"

namespace cooking {

class Scene_Fry : public mg::ObjectScript {
  MG_CLASS(Scene_Fry, mg::ObjectScript)
 public:
  void Function1();
  static void Describe(mg::ClassBuilder<Scene_Fry>& c);
};

}  // namespace cooking
