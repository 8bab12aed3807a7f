// Makes every class of the germ scene known to the registry.
#pragma once

namespace patient_care {

void RegisterGermClasses();

}  // namespace patient_care
