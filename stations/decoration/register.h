#pragma once

namespace stations {

void RegisterDecorationClasses();

}  // namespace stations
