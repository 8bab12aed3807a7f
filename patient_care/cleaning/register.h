// Makes every class of the two cleaning scenes known to the registry. Part of
// RegisterPatientCareClasses.
#pragma once

namespace patient_care {

void RegisterCleaningClasses();

}  // namespace patient_care
