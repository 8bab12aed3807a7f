// Makes every class of the patient-care scenes known to the class registry.
#pragma once

void RegisterPatientCareClasses();
