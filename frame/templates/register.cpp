/*
 * Asks for the class info of the five template classes declared in the included headers, which
 * enters them in the registry.
 */
#include "frame/templates/register.h"

#include "frame/templates/full_drag.h"
#include "frame/templates/scene_controller.h"
#include "frame/templates/zone_drag.h"

namespace frame {

void RegisterTemplateClasses() {
  mg::ClassInfoOf<FullDragTool>();
  mg::ClassInfoOf<ZoneOnlyTool>();
  mg::ClassInfoOf<Cloth_Drag>();
  mg::ClassInfoOf<SceneControllerCore>();
  mg::ClassInfoOf<SceneController>();
}

}  // namespace frame
