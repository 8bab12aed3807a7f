/*
 * Registers the four script classes of the germ scene by asking for their class info.
 */
#include "patient_care/germs/register.h"

#include "patient_care/germs/germ_shooting.h"

namespace patient_care {

void RegisterGermClasses() {
  mg::ClassInfoOf<Scene_9>();
  mg::ClassInfoOf<GunMobility>();
  mg::ClassInfoOf<Fire_Collision>();
  mg::ClassInfoOf<DestoryGermByTime>();
}

}  // namespace patient_care
