#pragma once

namespace cooking {

// The classes only the cream and salt scene places.
void RegisterCreamSaltClasses();

}  // namespace cooking
