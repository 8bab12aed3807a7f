#pragma once

namespace patient_care {

void RegisterStitchingClasses();

}  // namespace patient_care
