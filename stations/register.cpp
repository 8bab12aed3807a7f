#include "stations/register.h"

#include "stations/decoration/register.h"
#include "stations/drags/register.h"
#include "stations/mixing/register.h"
#include "stations/oven/register.h"

namespace stations {

void RegisterStationClasses() {
  RegisterStationDragClasses();  // the oven, the mixing scene and the frying scene place them
  RegisterOvenClasses();
  RegisterMixingClasses();
  RegisterDecorationClasses();
}

}  // namespace stations
