// The pour of a dropped ingredient item: it tilts, the poured layers show in the bowl while the
// stream and the pouring sound run, it tilts back, a burst marks the end, and the controller of
// the scene is told by the step number. Placed disabled on the item; its drop switches it on.
// The steps are the shared pour's (pour_steps.h); its sounds are players of the scene.
#pragma once

#include "cooking/pour/pour_steps.h"
#include "platform/media.h"

namespace cooking {

class Oil_Rotate : public PourSteps {
  MG_CLASS(Oil_Rotate, PourSteps)
 public:
  mg::Ref<mg::SoundPlayer> sound_tool;   // the pouring sound
  mg::Ref<mg::SoundPlayer> voice_Sound;  // when the pouring stops

  static void Describe(mg::ClassBuilder<Oil_Rotate>& c);

 protected:
  void PouringStarts() override;
  void PouringEnds() override;
  // ScriptNumber picks the controller step the pour reports.
  void Process_Complete() override;
};

}  // namespace cooking
