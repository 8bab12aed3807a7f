#pragma once

namespace stations {

void RegisterStationDragClasses();

}  // namespace stations
