// Makes every class of the game frame known to the class registry: its own behaviours and
// buttons, the app flow and the shared templates. The one call the runner and the test fixtures
// make for the frame.
#pragma once

namespace frame {

void RegisterFrameClasses();

}  // namespace frame
