#pragma once

namespace cooking {

// The cutting scene (Cutting_Scene).
void RegisterCuttingClasses();

}  // namespace cooking
