/*
 * Makes both oven scripts known to the registry by requesting their class info.
 */
#include "stations/oven/register.h"

#include "stations/oven/owen.h"
#include "stations/oven/owen_drag.h"

namespace stations {

void RegisterOvenClasses() {
  mg::ClassInfoOf<Owen>();
  mg::ClassInfoOf<Owen_Drag>();
}

}  // namespace stations
