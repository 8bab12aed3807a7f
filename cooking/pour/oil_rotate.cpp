#include "cooking/pour/oil_rotate.h"

#include "frame/templates/step_calls.h"

namespace cooking {

namespace {

// The controllers that pours report to, by step number: a run of numbers reports Tool1, Tool2,
// ... of the controller whose object and class are both called so. Reached by name, so the
// controllers of later scenes need not be built.
struct PourRun {
  int first;
  int last;
  const char* controller;
};
constexpr PourRun kRuns[] = {
    {0, 2, "Scene2"},
    {6, 7, "Scene4"},
    {9, 12, "Scene6"},
    {16, 19, "Scene5"},
};
constexpr int kReportsNothing = 8;  // the four-colour scene advances by its own timer

}  // namespace

void Oil_Rotate::Describe(mg::ClassBuilder<Oil_Rotate>& c) {
  c.Field("things_scale", &Oil_Rotate::things_scale)
      .Field("time_rotation", &Oil_Rotate::time_rotation)
      .Field("Tween_time", &Oil_Rotate::Tween_time)
      .Field("Tween_delay", &Oil_Rotate::Tween_delay)
      .Field("tween_delay_rotation", &Oil_Rotate::tween_delay_rotation)
      .Field("zRotation", &Oil_Rotate::zRotation)
      .Field("zRotation1", &Oil_Rotate::zRotation1)
      .Field("oil_particles", &Oil_Rotate::oil_particles)
      .Field("action_complete_particles", &Oil_Rotate::action_complete_particles)
      .Field("sound_tool", &Oil_Rotate::sound_tool)
      .Field("voice_Sound", &Oil_Rotate::voice_Sound)
      .Field("sprite_change", &Oil_Rotate::sprite_change)
      .Field("folder_name", &Oil_Rotate::folder_name)
      .Field("sprite_name", &Oil_Rotate::sprite_name)
      .Field("direct_tween", &Oil_Rotate::direct_tween)
      .Field("ScriptNumber", &Oil_Rotate::ScriptNumber);
}

void Oil_Rotate::PouringStarts() {
  if (sound_tool) sound_tool->Play();
}

void Oil_Rotate::PouringEnds() {
  if (sound_tool) sound_tool->Stop();
  if (voice_Sound) voice_Sound->Play();
}

void Oil_Rotate::Process_Complete() {
  if (ScriptNumber == kReportsNothing) return;
  for (const PourRun& run : kRuns)
    if (ScriptNumber >= run.first && ScriptNumber <= run.last) {
      frame::CallStepByName(GetEngine(), run.controller, run.controller,
                            "Tool" + std::to_string(ScriptNumber - run.first + 1),
                            frame::IfMissing::Loud);
      return;
    }
  LogLine("Script Number is out Of Range............");
}

}  // namespace cooking
