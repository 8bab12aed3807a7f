/*
 * Asks for the class info of the washing tools, finishers and controller, which makes them known
 * to the registry. The abstract bases CollisionFinisher and DragSwitch are not asked for.
 */
#include "patient_care/washing/register.h"

#include "patient_care/washing/finishers.h"
#include "patient_care/washing/third_scene.h"
#include "patient_care/washing/zone_drags.h"

namespace patient_care {

void RegisterWashingClasses() {
  // drag tools
  mg::ClassInfoOf<Shower_Drag>();
  mg::ClassInfoOf<Soup_Drag>();
  mg::ClassInfoOf<Drag>();
  mg::ClassInfoOf<Enable_Drag>();
  mg::ClassInfoOf<Disable_Drag>();
  // collision finishers
  mg::ClassInfoOf<CollissionScript>();
  mg::ClassInfoOf<Collision_Color_Down>();
  mg::ClassInfoOf<Collition_Tube>();
  // controller
  mg::ClassInfoOf<Third_Scene>();
}

}  // namespace patient_care
