/*
 * Offers one step, callable by name, that finds the object "Bowl" and switches on its Result_img;
 * both are required.
 */
#include "cooking/frying/scene_fry.h"

#include "cooking/step_framework/result_reveal.h"

namespace cooking {

void Scene_Fry::Describe(mg::ClassBuilder<Scene_Fry>& c) {
  c.Method("Function1", &Scene_Fry::Function1);
}

void Scene_Fry::Function1() {
  mg::SceneObject* bowl = mg::Require(FindObject("Bowl"), "Bowl");
  mg::SetComponentEnabled(mg::Require(bowl->FindComponent<Result_img>(), "Result_img of Bowl"), true);
}

}  // namespace cooking
