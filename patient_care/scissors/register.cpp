/*
 * Registers the scissors scene's controller; its two drag tools are registered in
 * patient_care/register.cpp.
 */
#include "patient_care/scissors/register.h"

#include "patient_care/scissors/seven_script.h"

namespace patient_care {

void RegisterScissorsClasses() { mg::ClassInfoOf<Seven_Script>(); }

}  // namespace patient_care
