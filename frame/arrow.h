// Moving the shared hint arrow: the one procedure every drag and Arrow_Indication use.
#pragma once

#include "platform/object.h"

namespace frame {

// Hides the arrow, stops its tweens, removes its bobbing effects, places it at (x, y, 0),
// attaches a fresh DownArrowEffect (which bobs around the new place from the next frame) and
// shows it again. A null arrow does nothing; an arrow without a SpriteImage is moved unhidden.
void MoveHintArrow(mg::SceneObject* arrow, float x, float y);

}  // namespace frame
