#pragma once

namespace patient_care {

void RegisterSurgeryClasses();

}  // namespace patient_care
