/*
 * Registers the three depth-mask tools by requesting the class info of each type.
 */
#include "patient_care/depth_mask/register.h"

#include "patient_care/depth_mask/depth_mask_tools.h"

namespace patient_care {

void RegisterDepthMaskClasses() {
  mg::ClassInfoOf<Tool8>();
  mg::ClassInfoOf<Drag_Cleaning>();
  mg::ClassInfoOf<Drag1>();
}

}  // namespace patient_care
