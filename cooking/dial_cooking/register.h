// The dial cooking scene's classes: the wire panel's ends and the controller.
#pragma once

namespace cooking {

void RegisterDialCookingClasses();

}  // namespace cooking
