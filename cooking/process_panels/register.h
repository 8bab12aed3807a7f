#pragma once

namespace cooking {

// The process-panel scene (Scene3).
void RegisterProcessPanelClasses();

}  // namespace cooking
