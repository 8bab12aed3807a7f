/*
 * Changes the egg's picture after the inherited press and release effects have run, looking the
 * sprite up by path on the egg's own SpriteImage.
 */
#include "cooking/eggs/egg_drags.h"

#include "platform/media.h"

namespace cooking {

void EggDrag::PressEffects() {
  PouringDrag::PressEffects();
  ShowEgg("Egg/3");
}

void EggDrag::ReleaseEffects() {
  PouringDrag::ReleaseEffects();
  ShowEgg("Egg/2");
}

void EggDrag::ShowEgg(const char* path) {
  auto* image = mg::Require(Self()->FindComponent<mg::SpriteImage>(), "SpriteImage of the egg");
  image->SetSprite(mg::LoadAsset(GetEngine(), path));
}

}  // namespace cooking
