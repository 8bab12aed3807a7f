// The fixed cooking controllers whose turns each fill a bowl of their own at one bowl place: the
// bowls are found by name, "bowl_position" marks the place. Creation also slides "bowl" there.
#pragma once

#include <string>

#include "cooking/controllers/egg_steps.h"

namespace cooking {

class BowlTurnController : public EggStepsController {
  MG_CLASS(BowlTurnController, EggStepsController)
 protected:
  BowlTurnController() = default;

  void OnCreated() override;

  // The bowl of that name to the bowl place: 1.5 s, easeInBack.
  void SlideToBowlPlace(const char* bowl, const std::string& onComplete);
  // The bowl of that name flies away by its own Up.
  void SendBowlAway(const char* bowl);
};

}  // namespace cooking
