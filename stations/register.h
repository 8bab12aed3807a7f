// Makes every class of the stations family known to the class registry. The one call the runner
// and the test fixtures make for this family; each scene folder adds its own function here.
#pragma once

namespace stations {

void RegisterStationClasses();

}  // namespace stations
