#pragma once

namespace cooking {

// The classes of the four-colour scene.
void RegisterFourColourClasses();

}  // namespace cooking
