#include "patient_care/register.h"

#include "patient_care/checkup/register.h"
#include "patient_care/drag/snapping_tools.h"
#include "patient_care/washing/register.h"

namespace patient_care {

void RegisterPatientCareClasses() {
  // drag tools that several scenes place
  mg::ClassInfoOf<Pen_Drag>();
  mg::ClassInfoOf<Soof_Drag>();
  mg::ClassInfoOf<Knife_Drag>();
  mg::ClassInfoOf<Needle_Drag>();
  mg::ClassInfoOf<Bandage_Drag>();
  mg::ClassInfoOf<Injection_Drag>();
  mg::ClassInfoOf<Sicer_Capture_Drag>();
  mg::ClassInfoOf<Sicer_Drag>();
  // the scenes
  RegisterCheckupClasses();
  RegisterWashingClasses();
}

}  // namespace patient_care
