/*
 * Turns a script's object into a press button, reusing a SpriteButton already there and attaching
 * one only when none is found; either way camera, target and press message are overwritten.
 */
#include "frame/app_flow/own_button.h"

#include "frame/sprite_button.h"
#include "platform/engine.h"

namespace frame {

SpriteButton* WireOwnButton(mg::SceneObject* self, const std::string& action) {
  mg::Engine& engine = mg::Require(self, "button object")->GetEngine();
  auto* button = self->FindComponent<SpriteButton>();
  if (!button) button = engine.AttachComponent<SpriteButton>(self);
  button->viewCamera = engine.MainCamera();
  button->targetObject = self;
  button->ActionDown = action;
  return button;
}

}  // namespace frame
