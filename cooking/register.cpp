#include "cooking/register.h"

#include "cooking/drags/ingredient_drag.h"
#include "cooking/first_cooking/register.h"
#include "cooking/mixer/register.h"
#include "cooking/pour/oil_rotate.h"

namespace cooking {

void RegisterCookingClasses() {
  // placed in several scenes
  mg::ClassInfoOf<Oil_Rotate>();
  mg::ClassInfoOf<Machine_Drag>();
  // one function per scene
  RegisterFirstCookingClasses();
  RegisterMixerClasses();
}

}  // namespace cooking
