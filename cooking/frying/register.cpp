/*
 * Registers the frying scene's pouring drags and its script; a new drag class needs its own line
 * here before scene data can name it.
 */
#include "cooking/frying/register.h"

#include "cooking/frying/bowl_bottle_drags.h"
#include "cooking/frying/scene_fry.h"

namespace cooking {

void RegisterFryingClasses() {
  // pouring drags
  mg::ClassInfoOf<Bottle1_Drag>();
  mg::ClassInfoOf<Bottle2_Drag>();
  mg::ClassInfoOf<Bottle3_Drag>();
  mg::ClassInfoOf<Bottle4_Drag>();
  mg::ClassInfoOf<Bowl1_Drag>();
  mg::ClassInfoOf<Bowl2_Drag>();
  mg::ClassInfoOf<Bowl3_Drag>();
  // the reveal step
  mg::ClassInfoOf<Scene_Fry>();
}

}  // namespace cooking
