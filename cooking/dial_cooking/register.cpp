/*
 * Requests the class info of the wire end and the dial scene's controller.
 */
#include "cooking/dial_cooking/register.h"

#include "cooking/dial_cooking/scene33.h"
#include "cooking/dial_cooking/wire_drag_latest.h"

namespace cooking {

void RegisterDialCookingClasses() {
  mg::ClassInfoOf<Wire_Drag_Latest>();
  mg::ClassInfoOf<Scene33>();
}

}  // namespace cooking
