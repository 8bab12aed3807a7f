/*
 * Plays two delayed egg steps that differ only in slot and layer. Each public step just starts a 2
 * s wait, and the private step called by name afterwards swaps the sprite, shows the layer and
 * starts the move home. With the move's own 1 s delay and 1.5 s length, an egg is home about 4.5 s
 * after the message.
 */
#include "cooking/controllers/egg_steps.h"

#include "platform/media.h"

namespace cooking {

void EggStepsController::Describe(mg::ClassBuilder<EggStepsController>& c) {
  c.Method("Tool5", &EggStepsController::Tool5)
      .Method("Tool55", &EggStepsController::Tool55)
      .Method("Tool6", &EggStepsController::Tool6)
      .Method("Tool66", &EggStepsController::Tool66);
}

void EggStepsController::Tool5() { CallLater("Tool55", 2); }
void EggStepsController::Tool6() { CallLater("Tool66", 2); }

void EggStepsController::Tool55() {
  ShowWholeEgg(6);
  ShowLayer("egg22");
  EggHome(6);
}

void EggStepsController::Tool66() {
  ShowLayer("egg33");
  ShowWholeEgg(7);
  EggHome(7);
}

void EggStepsController::ShowWholeEgg(int slot) {
  auto* image = mg::Require(Slot(slot)->FindComponent<mg::SpriteImage>(), "SpriteImage of the egg");
  image->SetSprite(mg::LoadAsset(GetEngine(), "Egg/1"));
}

void EggStepsController::ShowLayer(const char* name) {
  // Shows the layer by scale alone; its active flag is not touched.
  mg::Require(FindObject(name), name)->SetLocalScale({1, 1, 1});
}

void EggStepsController::EggHome(int slot) {
  MoveTo(Slot(slot), Home(slot), 1.5f, 1, mg::Easing::EaseInBack, "not");
}

}  // namespace cooking
