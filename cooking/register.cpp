/*
 * Gathers the class registration of the cooking scenes behind one call. Classes placed in several
 * scenes are requested directly or through the step framework's function, and the rest come from
 * one function per scene folder, so a new scene folder needs its own line here.
 */
#include "cooking/register.h"

#include "cooking/colour_cups/register.h"
#include "cooking/cream_salt/register.h"
#include "cooking/cutting/register.h"
#include "cooking/dial_cooking/register.h"
#include "cooking/drags/ingredient_drag.h"
#include "cooking/eggs/register.h"
#include "cooking/first_cooking/register.h"
#include "cooking/four_colours/register.h"
#include "cooking/frying/register.h"
#include "cooking/mixer/register.h"
#include "cooking/pour/oil_rotate.h"
#include "cooking/process_panels/register.h"
#include "cooking/step_cooking/register.h"
#include "cooking/step_framework/register.h"

namespace cooking {

void RegisterCookingClasses() {
  // placed in several scenes
  mg::ClassInfoOf<Oil_Rotate>();
  mg::ClassInfoOf<Machine_Drag>();
  // Covers the base class and the item parts; the controllers derived from StepController, such as
  // Scene3 and Scene_Latest, come with their own scenes' functions below.
  RegisterStepFrameworkClasses();
  // one function per scene
  RegisterFirstCookingClasses();
  RegisterMixerClasses();
  RegisterStepCookingClasses();
  RegisterProcessPanelClasses();
  RegisterCuttingClasses();
  RegisterCreamSaltClasses();
  RegisterColourCupClasses();
  RegisterFourColourClasses();
  RegisterEggClasses();
  RegisterDialCookingClasses();
  RegisterFryingClasses();
}

}  // namespace cooking
