// Makes every class of the patient-care scenes known to the class registry: the tools that
// several scenes place, and each scene's own classes. The one call the runner and the test
// fixtures make for this family.
#pragma once

namespace patient_care {

void RegisterPatientCareClasses();

}  // namespace patient_care
