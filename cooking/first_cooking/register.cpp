#include "cooking/first_cooking/register.h"

#include "cooking/first_cooking/scene1.h"

namespace cooking {

void RegisterFirstCookingClasses() {
  // drags
  mg::ClassInfoOf<SugerPack_Drag>();
  mg::ClassInfoOf<IceCreamPack_Drag>();
  mg::ClassInfoOf<EggTray_Drag>();
  // controller, and the empty behaviour
  mg::ClassInfoOf<Scene1>();
  mg::ClassInfoOf<Scene11>();
}

}  // namespace cooking
