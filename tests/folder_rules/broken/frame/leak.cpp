// A frame source that reaches into a family (the folder-rules check must refuse it).
#include "patient_care/register.h"
