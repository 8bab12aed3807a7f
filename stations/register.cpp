#include "stations/register.h"

namespace stations {

void RegisterStationClasses() {}

}  // namespace stations
