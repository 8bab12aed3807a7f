/*
 * Registers the scene's own three pouring drags and its controller; Machine_Drag, which Scene2
 * also arms, is not among them.
 */
#include "cooking/mixer/register.h"

#include "cooking/mixer/scene2.h"

namespace cooking {

void RegisterMixerClasses() {
  // pouring drags
  mg::ClassInfoOf<Floor_Drag>();
  mg::ClassInfoOf<Sauce_Drag>();
  mg::ClassInfoOf<Butter_Drag>();
  // controller
  mg::ClassInfoOf<Scene2>();
}

}  // namespace cooking
