#pragma once

namespace cooking {

// The step cooking scene (Scene_Latest).
void RegisterStepCookingClasses();

}  // namespace cooking
