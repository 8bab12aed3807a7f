// The first cooking scene's classes.
#pragma once

namespace cooking {

void RegisterFirstCookingClasses();

}  // namespace cooking
