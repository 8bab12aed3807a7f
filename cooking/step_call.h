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

// Calls a step of the controller of class T found by object name, by the step's registered
// name (so a controller's own class, or a stand-in derived from it, answers it). A step it does
// not answer is the missing-method error line.
template <class T>
void CallStep(mg::Engine& engine, std::string_view objectName, std::string_view step) {
  engine.InvokeMethod(RequireController<T>(engine, objectName), step);
}

// The same by class name, for controllers this code does not name: the method is called by
// name. A missing object, an unknown class or a missing component is a script error.
void CallStepByName(mg::Engine& engine, std::string_view objectName, std::string_view className,
                    std::string_view method);
