/*
 * Starts a bake when a plate is dropped; A takes the plate from palte_number.
 */
#include "stations/oven/owen_drag.h"

#include "frame/templates/step_calls.h"
#include "stations/oven/owen.h"

namespace stations {

mg::Vec2 Owen_Drag::setPosOnUP;

void Owen_Drag::DropAction() {
  frame::CallStep(GetEngine(), "Owen", &Owen::A, frame::IfMissing::Loud);
}

}  // namespace stations
