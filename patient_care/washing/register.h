// Makes every class of the washing scene (and the generic Drag tools) known to the registry.
// Part of RegisterPatientCareClasses.
#pragma once

namespace patient_care {

void RegisterWashingClasses();

}  // namespace patient_care
