/*
 * Connects each drag's drop to one opening step of Forth_Script: Tool1, Tool2 or Tool3. The calls
 * are Silent, so without that controller on an active "4th_Scene" the step is skipped and no error
 * is raised.
 */
#include "patient_care/checkup/checkup_drags.h"

#include "frame/templates/step_calls.h"
#include "patient_care/checkup/forth_script.h"

namespace patient_care {

using frame::CallStep;
using frame::IfMissing;

mg::Vec2 Thermater_Drag::setPosOnUP;
mg::Vec2 StetoScop_Drag::setPosOnUP;
mg::Vec2 Bp_Drag::setPosOnUP;

void Thermater_Drag::PlayWorkingSound() { Play(tool_working_sound); }

void Thermater_Drag::DropAction() {
  CallStep(GetEngine(), "4th_Scene", &Forth_Script::Tool1, IfMissing::Silent);
}

void StetoScop_Drag::DropAction() {
  CallStep(GetEngine(), "4th_Scene", &Forth_Script::Tool2, IfMissing::Silent);
}

void Bp_Drag::DropAction() {
  CallStep(GetEngine(), "4th_Scene", &Forth_Script::Tool3, IfMissing::Silent);
}

}  // namespace patient_care
