// How a tool hands its step to the scene controller: find the controller, call the step.
//
//   CallStep<Forth_Script>(GetEngine(), "4th_Scene", &Forth_Script::Tool1, IfMissing::Silent);
//   CallStepByName(GetEngine(), "5th_Scene", "Five", "Tool3", IfMissing::Silent);
//
// The typed form is for a controller whose header the caller may include (its own family); the
// by-name form reaches a controller through the registry's names only, so the caller needs none
// of its code (a controller of a scene not built yet, or of a scene the caller must not know).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ref.h"

namespace frame {

// What a step call does when the controller is not there (no active object of that name, or no
// such controller on it): Silent returns false and the scene waits without a word (the doctor
// drops); Loud stops the calling handler with a script error, so an error line names what is
// missing (the cooking and station drops).
enum class IfMissing { Silent, Loud };

namespace detail {
// Silent: false. Loud: throws the script error "required 'Class on object' is missing".
bool ControllerMissing(std::string_view className, std::string_view objectName,
                       IfMissing ifMissing);
}  // namespace detail

// The controller T on the active object found by name, and a direct call of its step: an error
// inside the step stops the caller's handler too. Returns whether the step was called.
template <class T>
bool CallStep(const mg::Engine& engine, std::string_view objectName, void (T::*step)(),
              IfMissing ifMissing) {
  mg::SceneObject* obj = engine.FindObject(objectName);
  T* controller = obj ? obj->FindComponent<T>() : nullptr;
  if (!controller) return detail::ControllerMissing(T::kClassName, objectName, ifMissing);
  (controller->*step)();
  return true;
}

// The first live component of the active object found by name whose class, or one of its base
// classes, is called className, and its method called by name (as a message: an error inside is
// reported on the controller and the caller goes on; a missing method is an error line). A class
// name the registry does not know is a typo, not a scene still to come: an error line when the
// object is there. Returns whether the method was called.
bool CallStepByName(mg::Engine& engine, std::string_view objectName, std::string_view className,
                    std::string_view method, IfMissing ifMissing);
// The same on an object held in a field; an unset or destroyed object counts as missing.
bool CallStepByName(const mg::Ref<mg::SceneObject>& object, std::string_view className,
                    std::string_view method, IfMissing ifMissing);

}  // namespace frame
