/*
 * Gathers the class registration of the patient-care scenes into one function. Tools, step
 * components and tween scripts that are not tied to one scene are listed directly, and each scene
 * folder adds its own classes through its own function. A new scene folder needs its call here to
 * be covered.
 */
#include "patient_care/register.h"

#include "patient_care/checkup/register.h"
#include "patient_care/cleaning/register.h"
#include "patient_care/depth_mask/register.h"
#include "patient_care/drag/dust_tools.h"
#include "patient_care/drag/knife_move.h"
#include "patient_care/drag/snapping_tools.h"
#include "patient_care/germs/register.h"
#include "patient_care/scissors/register.h"
#include "patient_care/stitching/register.h"
#include "patient_care/surgery/register.h"
#include "patient_care/tween_demos/tween_demos.h"
#include "patient_care/washing/register.h"
#include "patient_care/wires/register.h"

namespace patient_care {

void RegisterPatientCareClasses() {
  // drag tools that several scenes place
  mg::ClassInfoOf<Pen_Drag>();
  mg::ClassInfoOf<Soof_Drag>();
  mg::ClassInfoOf<Knife_Drag>();
  mg::ClassInfoOf<Needle_Drag>();
  mg::ClassInfoOf<Bandage_Drag>();
  // CheckupDragTool and ScissorsDragTool have no line: they are bases without a Describe of their
  // own, and their fields are registered with the concrete tools.
  mg::ClassInfoOf<Injection_Drag>();
  mg::ClassInfoOf<Sicer_Capture_Drag>();
  mg::ClassInfoOf<Sicer_Drag>();
  mg::ClassInfoOf<Blore_Script>();
  mg::ClassInfoOf<Broker_Drag>();
  // step components that several scenes place
  mg::ClassInfoOf<Knife_Move1>();
  mg::ClassInfoOf<Knife_move>();
  // tween scripts the scene data may place
  mg::ClassInfoOf<Test>();
  mg::ClassInfoOf<it>();
  // the scenes
  RegisterCheckupClasses();
  RegisterWashingClasses();
  RegisterSurgeryClasses();
  RegisterStitchingClasses();
  RegisterScissorsClasses();
  RegisterCleaningClasses();
  RegisterGermClasses();
  RegisterWireClasses();
  RegisterDepthMaskClasses();
}

}  // namespace patient_care
