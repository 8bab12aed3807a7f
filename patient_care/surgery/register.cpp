/*
 * Asks for the class info of Five, making it known to the registry.
 */
#include "patient_care/surgery/register.h"

#include "patient_care/surgery/five.h"

namespace patient_care {

void RegisterSurgeryClasses() { mg::ClassInfoOf<Five>(); }

}  // namespace patient_care
