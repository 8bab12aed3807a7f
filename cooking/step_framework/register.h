#pragma once

namespace cooking {

// The step framework's drag, pour, dials and reveals (placed in several scenes).
void RegisterStepFrameworkClasses();

}  // namespace cooking
