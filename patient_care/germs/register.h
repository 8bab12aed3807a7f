// Makes every class of the germ scene known to the registry.
#pragma once

void RegisterGermClasses();
