// Hands a finished step to the controller of a cooking scene. Unlike the doctor drops, a missing
// controller object or component is an error line (the step stops; what ran before stays).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/ref.h"

// The controller of class T on the active object found by name; a script error when either is
// missing.
template <class T>
T* RequireController(mg::Engine& engine, std::string_view objectName) {
  mg::SceneObject* obj = engine.FindObject(objectName);
  if (!obj) mg::ThrowScriptError("no active object '" + std::string(objectName) + "' for its controller step");
  return mg::Require(obj->FindComponent<T>(), T::kClassName);
}

// Calls a public step of the controller of class T found by object name, as a guarded handler of
// the controller (its own errors are attributed to it).
template <class T>
void CallStep(mg::Engine& engine, std::string_view objectName, const char* stepName, void (T::*step)()) {
  T* controller = RequireController<T>(engine, objectName);
  engine.Guard(stepName, controller, [&] { (controller->*step)(); });
}

// The same by class name, for controllers this code does not name: the method is called by
// name. A missing object, an unknown class or a missing component is a script error.
void CallStepByName(mg::Engine& engine, std::string_view objectName, std::string_view className,
                    std::string_view method);
