/*
 * Plays one cut as a timed chain: the knife's landing calls Function2, which after 2 s leads to
 * Function3, which after another 2 s calls the shared follow-up step. From Function1 to that step
 * is about 5 s. Which slots are cut, and which names are called, come from GameManager and are
 * read afresh at each step, so those values must hold until the chain ends.
 */
#include "cooking/cutting/cutting_scene.h"

#include "frame/app_flow/sprite_cycler.h"
#include "frame/game_manager.h"
#include "frame/one_shots.h"
#include "platform/media.h"

namespace cooking {

void Cutting_Scene::Describe(mg::ClassBuilder<Cutting_Scene>& c) {
  c.Method("Function1", &Cutting_Scene::Function1)
      .Method("Function2", &Cutting_Scene::Function2)
      .Method("Function3", &Cutting_Scene::Function3)
      .Method("Function4", &Cutting_Scene::Function4);
}

const std::string& Cutting_Scene::HomeCompletion() const {
  return frame::GameManager::Instance().oil_rotate_function2;
}

void Cutting_Scene::Function1() {
  MoveTo(Slot(kKnife), Home(kChopSpot), 1, 0, mg::Easing::EaseOutBounce, "Function2");
}

void Cutting_Scene::Function2() {
  mg::SceneObject* chop = mg::Require(FindObject("cutting_sound"), "cutting_sound");
  mg::Require(chop->FindComponent<mg::SoundPlayer>(), "SoundPlayer of cutting_sound")->Play();
  EnableOnSlot<frame::Sprite_Change_Best>(frame::GameManager::Instance().sprite_change_index);
  MoveTo(Slot(kKnife), Home(kKnife), 1, 0, mg::Easing::EaseOutBounce, "not");
  // The knife needs 1 s to get home, so it has been back for about 1 s when the pieces appear.
  CallLater("Function3", 2);
}

void Cutting_Scene::Function3() {
  const frame::GameManager& shared = frame::GameManager::Instance();
  EnableOnSlot<frame::SetActive_0>(shared.sprite_change_index);
  // The pieces must be the first child of their slot's object; reordering the children would
  // change what is revealed.
  mg::SceneObject* pieces = Slot(shared.index_array)->ChildAt(0);
  mg::SetComponentEnabled(
      mg::Require(pieces->FindComponent<frame::Sprite_Change_Best>(), "Sprite_Change_Best"), true);
  mg::SetComponentEnabled(mg::Require(pieces->FindComponent<frame::Scale_1>(), "Scale_1"), true);
  CallLater(shared.oil_rotate_function3, 2);
}

}  // namespace cooking
