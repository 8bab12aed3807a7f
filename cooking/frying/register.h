// The frying scene's classes.
#pragma once

namespace cooking {

void RegisterFryingClasses();

}  // namespace cooking
