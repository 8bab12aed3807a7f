/*
 * Registers the three name-matched drag classes by requesting their class info.
 */
#include "stations/drags/register.h"

#include "stations/drags/name_matched.h"

namespace stations {

void RegisterStationDragClasses() {
  mg::ClassInfoOf<Drag10>();
  mg::ClassInfoOf<Drag11>();
  mg::ClassInfoOf<Drag12>();
}

}  // namespace stations
