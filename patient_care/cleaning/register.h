// Makes every class of the two cleaning scenes known to the registry.
#pragma once

void RegisterCleaningClasses();
