// What the station scripts share: every object is found by name when a step runs (never held),
// and every tween of a controller takes one form.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/tween.h"

namespace stations {

// The active object of that name; a script error "required 'name' is missing" when there is
// none, which ends the running step with an error line.
mg::SceneObject* Named(const mg::Engine& engine, const std::string& name);

// The first live component of the object whose class (or a base) has that registry name: how a
// station reaches a script of another family. A script error when the class is unknown or the
// object has none.
mg::Component* ComponentNamed(const mg::SceneObject& obj, std::string_view className);

// A tween of a station controller: loop none, onStart "Player1" and the completion, both to the
// controller's object. The caller adds the target (position, scale axes, angle or alpha).
mg::TweenRequest StepTween(mg::SceneObject* controller, float time, float delay, mg::Easing ease,
                           std::string onComplete);

// A move of `what` to the world position that the object named `to` has now (read when the step
// runs, not when the tween starts after its delay), in the form of StepTween.
void MoveToNamed(mg::SceneObject* controller, mg::SceneObject* what, const std::string& to, float time,
                 float delay, mg::Easing ease, std::string onComplete);

// The stations' end: the Next button bounces to its marker in 2 s after 1 s (onStart "not").
void SlideNextIn(mg::SceneObject* controller, const mg::Ref<mg::SceneObject>& next_button,
                 const mg::Ref<mg::SceneObject>& next_button_position);

// Tween start and completion names that no script answers: a tween that starts no step passes
// "not" (or "Player2"), and every start is "Player1".
inline constexpr const char* kNot = "not";
inline constexpr const char* kPlayer1 = "Player1";
inline constexpr const char* kPlayer2 = "Player2";

}  // namespace stations
