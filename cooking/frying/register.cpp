#include "cooking/frying/register.h"

#include "cooking/frying/bowl_bottle_drags.h"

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
}

}  // namespace cooking
