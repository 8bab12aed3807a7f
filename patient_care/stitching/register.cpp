/*
 * Registers the controller of the stitching scene and the script that runs its needle.
 */
#include "patient_care/stitching/register.h"

#include "patient_care/stitching/needle_script.h"
#include "patient_care/stitching/six_stitching.h"

namespace patient_care {

void RegisterStitchingClasses() {
  mg::ClassInfoOf<Six_Stitching>();
  mg::ClassInfoOf<Needle_Script>();
}

}  // namespace patient_care
