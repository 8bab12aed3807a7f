/*
 * Brings bowls in and sends them off by object name. The target is the world position
 * "bowl_position" has when the slide is requested, so moving the marker later does not redirect a
 * bowl already on its way.
 */
#include "cooking/controllers/bowl_turns.h"

#include "frame/one_shots.h"

namespace cooking {

void BowlTurnController::OnCreated() {
  EggStepsController::OnCreated();
  SlideToBowlPlace("bowl", "not");
}

void BowlTurnController::SlideToBowlPlace(const char* bowl, const std::string& onComplete) {
  mg::SceneObject* place = mg::Require(FindObject("bowl_position"), "bowl_position");
  MoveTo(mg::Require(FindObject(bowl), bowl), place->WorldPosition(), 1.5f, 0, mg::Easing::EaseInBack,
         onComplete);
}

void BowlTurnController::SendBowlAway(const char* bowl) { EnableOn<frame::Up>(bowl); }

}  // namespace cooking
