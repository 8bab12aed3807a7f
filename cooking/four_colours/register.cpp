/*
 * Registers the four item drags, one class per turn, and the controller whose steps they call.
 */
#include "cooking/four_colours/register.h"

#include "cooking/four_colours/scene8.h"

namespace cooking {

void RegisterFourColourClasses() {
  // drags
  mg::ClassInfoOf<B1_Drag>();
  mg::ClassInfoOf<B1_Drag1>();
  mg::ClassInfoOf<B1_Drag2>();
  mg::ClassInfoOf<B1_Drag3>();
  // controller
  mg::ClassInfoOf<Scene8>();
}

}  // namespace cooking
