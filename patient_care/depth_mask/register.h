// Makes the depth-mask cleaning tools known to the registry.
#pragma once

void RegisterDepthMaskClasses();
