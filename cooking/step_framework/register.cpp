/*
 * Registers what the step-framework scenes share: the controller base, the item's drag and pour,
 * the dial and both reveal classes. Result_img and Color0_Color1 go together, since the first
 * requires the second on each object it reveals.
 */
#include "cooking/step_framework/register.h"

#include "cooking/step_framework/counting_script.h"
#include "cooking/step_framework/drag_latest.h"
#include "cooking/step_framework/oil_rotate_latest.h"
#include "cooking/step_framework/result_reveal.h"
#include "cooking/step_framework/step_controller.h"

namespace cooking {

void RegisterStepFrameworkClasses() {
  mg::ClassInfoOf<StepController>();
  mg::ClassInfoOf<Drag_Latest>();
  mg::ClassInfoOf<Oil_Rotate_Latest>();
  mg::ClassInfoOf<Counting_Script>();
  mg::ClassInfoOf<Result_img>();
  mg::ClassInfoOf<Color0_Color1>();
}

}  // namespace cooking
