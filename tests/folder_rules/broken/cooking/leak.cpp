// A family that reaches into another (the folder-rules check must refuse it).
  #  include "patient_care/drag/snapping_tools.h"
#include "frame/templates/full_drag.h"
