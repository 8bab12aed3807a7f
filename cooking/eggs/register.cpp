/*
 * Registers each egg drag class, so that scene data can name it.
 */
#include "cooking/eggs/register.h"

#include "cooking/eggs/egg_drags.h"

namespace cooking {

void RegisterEggClasses() {
  mg::ClassInfoOf<Egg1_Drag>();
  mg::ClassInfoOf<Egg2_Drag>();
  mg::ClassInfoOf<Egg3_Drag>();
}

}  // namespace cooking
