/*
 * Registers the step cooking scene's controller by requesting its class info.
 */
#include "cooking/step_cooking/register.h"

#include "cooking/step_cooking/scene_latest.h"

namespace cooking {

void RegisterStepCookingClasses() { mg::ClassInfoOf<Scene_Latest>(); }

}  // namespace cooking
