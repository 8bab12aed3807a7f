#include "patient_care/register.h"

#include "patient_care/checkup/tool_animations.h"
#include "patient_care/controllers/checkup.h"
#include "patient_care/drag/snapping_tools.h"

void RegisterPatientCareClasses() {
  // drag tools
  mg::ClassInfoOf<Pen_Drag>();
  mg::ClassInfoOf<Soof_Drag>();
  mg::ClassInfoOf<Knife_Drag>();
  mg::ClassInfoOf<Needle_Drag>();
  mg::ClassInfoOf<Bandage_Drag>();
  mg::ClassInfoOf<Thermater_Drag>();
  mg::ClassInfoOf<StetoScop_Drag>();
  mg::ClassInfoOf<Bp_Drag>();
  mg::ClassInfoOf<Injection_Drag>();
  mg::ClassInfoOf<Sicer_Capture_Drag>();
  mg::ClassInfoOf<Sicer_Drag>();
  // controllers
  mg::ClassInfoOf<Forth_Script>();
  mg::ClassInfoOf<Six_Script>();
  // check-up tool animations
  mg::ClassInfoOf<Thermater>();
  mg::ClassInfoOf<Heart_Script>();
  mg::ClassInfoOf<BloodPressure>();
  mg::ClassInfoOf<Injection_Animation>();
}
