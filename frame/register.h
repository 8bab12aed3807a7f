// Makes every class of the game frame known to the class registry.
#pragma once

void RegisterFrameClasses();
