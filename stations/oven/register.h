#pragma once

namespace stations {

void RegisterOvenClasses();

}  // namespace stations
