#include "cooking/register.h"

namespace cooking {

void RegisterCookingClasses() {}

}  // namespace cooking
