// Makes the depth-mask cleaning tools known to the registry.
#pragma once

namespace patient_care {

void RegisterDepthMaskClasses();

}  // namespace patient_care
