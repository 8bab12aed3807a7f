// Makes every class of the check-up scene known to the registry. Part of
// RegisterPatientCareClasses.
#pragma once

namespace patient_care {

void RegisterCheckupClasses();

}  // namespace patient_care
