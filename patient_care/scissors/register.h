#pragma once

namespace patient_care {

void RegisterScissorsClasses();

}  // namespace patient_care
