#pragma once

namespace cooking {

// The classes of the two colour-cup scenes.
void RegisterColourCupClasses();

}  // namespace cooking
