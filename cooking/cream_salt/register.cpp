/*
 * Requests the class info of the three drags and the controller that belong to the cream and salt
 * scene.
 */
#include "cooking/cream_salt/register.h"

#include "cooking/cream_salt/scene4.h"

namespace cooking {

void RegisterCreamSaltClasses() {
  // drags
  mg::ClassInfoOf<Cream_Drag>();
  mg::ClassInfoOf<Salt_Drag>();
  mg::ClassInfoOf<Machine1_Drag>();
  // controller
  mg::ClassInfoOf<Scene4>();
}

}  // namespace cooking
