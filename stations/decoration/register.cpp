/*
 * Registers the decoration screen's two script classes by requesting their class info.
 */
#include "stations/decoration/register.h"

#include "stations/decoration/final.h"

namespace stations {

void RegisterDecorationClasses() {
  mg::ClassInfoOf<Final>();
  mg::ClassInfoOf<Ballon_Script>();
}

}  // namespace stations
