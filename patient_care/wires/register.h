// Makes every class of the wire puzzle known to the registry.
#pragma once

namespace patient_care {

void RegisterWireClasses();

}  // namespace patient_care
