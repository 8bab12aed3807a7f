// What the station scripts share: every object is found by name when a step runs (never held),
// pictures are shown and hidden by their scale, and every tween takes one form.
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

// Tween start and completion names that no script answers.
inline constexpr const char* kNoStep = "not";
inline constexpr const char* kStartName = "Player1";
inline constexpr const char* kNoStep2 = "Player2";

}  // namespace stations
