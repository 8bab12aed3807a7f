/*
 * Registers the controller of the process-panel scene by requesting its class info.
 */
#include "cooking/process_panels/register.h"

#include "cooking/process_panels/scene3.h"

namespace cooking {

void RegisterProcessPanelClasses() { mg::ClassInfoOf<Scene3>(); }

}  // namespace cooking
