#pragma once

namespace stations {

void RegisterMixingClasses();

}  // namespace stations
