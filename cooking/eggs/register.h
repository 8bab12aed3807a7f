#pragma once

namespace cooking {

// The egg drags, which any cooking scene may place.
void RegisterEggClasses();

}  // namespace cooking
