#include "patient_care/cleaning/register.h"

#include "patient_care/cleaning/cleaning_controllers.h"
#include "patient_care/cleaning/scoop_tools.h"

namespace patient_care {

void RegisterCleaningClasses() {
  // controllers
  mg::ClassInfoOf<Five_Scene>();
  mg::ClassInfoOf<Eight_Scirpt>();
  // tools that end their own task
  mg::ClassInfoOf<Spade_Clean>();
  mg::ClassInfoOf<DustBin_Script>();
  mg::ClassInfoOf<Paodeen_Script>();
}

}  // namespace patient_care
