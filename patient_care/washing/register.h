// Makes every class of the washing scene (and the generic Drag tools) known to the registry.
#pragma once

void RegisterWashingClasses();
