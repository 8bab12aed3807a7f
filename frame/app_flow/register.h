// Makes every class of the app flow (menus, selection screens, buttons, ads, kept objects)
// known to the class registry.
#pragma once

void RegisterAppFlowClasses();
