// Makes every class of the wire puzzle known to the registry.
#pragma once

void RegisterWireClasses();
