/*
 * Requests the class info of the cup drag and both concrete controllers; their abstract base is
 * not listed.
 */
#include "cooking/colour_cups/register.h"

#include "cooking/colour_cups/colour_cups.h"

namespace cooking {

void RegisterColourCupClasses() {
  // drag
  mg::ClassInfoOf<Tintarra_Drag>();
  // controllers
  mg::ClassInfoOf<Scene5>();
  mg::ClassInfoOf<Scene6>();
}

}  // namespace cooking
