// The self-wiring of the app-flow buttons: a script that makes its own object a button.
#pragma once

#include <string>

#include "platform/object.h"

namespace frame {

class SpriteButton;

// Makes the script's own object a button that sends `action` to itself on press-down: attaches a
// SpriteButton when there is none, aims its camera at the main camera, its target at the object
// and its press message at `action`. Returns the button.
SpriteButton* WireOwnButton(mg::SceneObject* self, const std::string& action);

}  // namespace frame
