// Makes the classes of the shared templates known to the class registry (the abstract bases are
// registered through the classes that stand on them).
#pragma once

namespace frame {

void RegisterTemplateClasses();

}  // namespace frame
