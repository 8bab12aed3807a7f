#include "cooking/register.h"

#include "cooking/drags/ingredient_drag.h"
#include "cooking/first_cooking/scene1.h"
#include "cooking/mixer/scene2.h"
#include "cooking/pour/oil_rotate.h"

namespace cooking {

void RegisterCookingClasses() {
  // the pour
  mg::ClassInfoOf<Oil_Rotate>();
  // ingredient drags
  mg::ClassInfoOf<Machine_Drag>();
  mg::ClassInfoOf<Floor_Drag>();
  mg::ClassInfoOf<Sauce_Drag>();
  mg::ClassInfoOf<Butter_Drag>();
  mg::ClassInfoOf<SugerPack_Drag>();
  mg::ClassInfoOf<IceCreamPack_Drag>();
  mg::ClassInfoOf<EggTray_Drag>();
  // controllers
  mg::ClassInfoOf<Scene1>();
  mg::ClassInfoOf<Scene11>();
  mg::ClassInfoOf<Scene2>();
}

}  // namespace cooking
