/*
 * Requests the class info of the cutting controller, its only class.
 */
#include "cooking/cutting/register.h"

#include "cooking/cutting/cutting_scene.h"

namespace cooking {

void RegisterCuttingClasses() { mg::ClassInfoOf<Cutting_Scene>(); }

}  // namespace cooking
