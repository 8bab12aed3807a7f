/*
 * Asks for the class info of the check-up scene's nine classes: three drags, two controllers and
 * four animations. Injection_Drag, which Forth_Script also enables, belongs to the shared drags
 * and is not among them.
 */
#include "patient_care/checkup/register.h"

#include "patient_care/checkup/checkup_drags.h"
#include "patient_care/checkup/forth_script.h"
#include "patient_care/checkup/tool_animations.h"

namespace patient_care {

void RegisterCheckupClasses() {
  // drag tools
  mg::ClassInfoOf<Thermater_Drag>();
  mg::ClassInfoOf<StetoScop_Drag>();
  mg::ClassInfoOf<Bp_Drag>();
  // controllers
  mg::ClassInfoOf<Forth_Script>();
  mg::ClassInfoOf<Six_Script>();
  // tool animations
  mg::ClassInfoOf<Thermater>();
  mg::ClassInfoOf<Heart_Script>();
  mg::ClassInfoOf<BloodPressure>();
  mg::ClassInfoOf<Injection_Animation>();
}

}  // namespace patient_care
