// Makes every class of the app flow (menus, selection screens, buttons, ads, kept objects)
// known to the class registry. Part of RegisterFrameClasses.
#pragma once

namespace frame {

void RegisterAppFlowClasses();

}  // namespace frame
