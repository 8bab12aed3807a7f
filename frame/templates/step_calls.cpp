/*
 * Delivers a step by name: both CallStepByName forms reduce their target to an object pointer and
 * a name for messages, then CallOn finds the component and has the engine invoke the method. A
 * missing object or component ends in ControllerMissing, which turns the caller's choice into
 * false or a script error.
 */
#include "frame/templates/step_calls.h"

#include "platform/registry.h"

namespace frame {

namespace detail {

bool ControllerMissing(std::string_view className, std::string_view objectName,
                       IfMissing ifMissing) {
  if (ifMissing == IfMissing::Silent) return false;
  mg::ThrowScriptError("required '" + std::string(className) + " on " + std::string(objectName) +
                       "' is missing");
}

}  // namespace detail

namespace {

mg::Component* ComponentOfClassNamed(const mg::SceneObject& obj, std::string_view className) {
  for (const auto& c : obj.Components()) {
    // A destroyed component can still be listed; passing over it lets a later live one match.
    if (c->IsDestroyed()) continue;
    // Walking up the bases lets a caller name a base class: "ToolArmingController" would match a
    // Forth_Script.
    for (const mg::ClassInfo* k = &c->Class(); k; k = k->Base())
      if (k->Name() == className) return c.get();
  }
  return nullptr;
}

bool CallOn(mg::SceneObject* obj, std::string_view objectName, std::string_view className,
            std::string_view method, IfMissing ifMissing) {
  if (!obj) return detail::ControllerMissing(className, objectName, ifMissing);
  mg::Component* controller = ComponentOfClassNamed(*obj, className);
  if (!controller) {
    // The registry is asked only after the search failed, and an unknown name is logged even for a
    // Silent caller.
    if (!mg::Registry::Get().Find(className)) {
      const std::string line = "no controller class '" + std::string(className) + "' for '" +
                               std::string(objectName) + "'";
      if (ifMissing == IfMissing::Loud) mg::ThrowScriptError(line);
      obj->GetEngine().LogErrorLine(line);
      return false;
    }
    return detail::ControllerMissing(className, objectName, ifMissing);
  }
  return obj->GetEngine().InvokeMethod(controller, method);
}

}  // namespace

bool CallStepByName(mg::Engine& engine, std::string_view objectName, std::string_view className,
                    std::string_view method, IfMissing ifMissing) {
  return CallOn(engine.FindObject(objectName), objectName, className, method, ifMissing);
}

bool CallStepByName(const mg::Ref<mg::SceneObject>& object, std::string_view className,
                    std::string_view method, IfMissing ifMissing) {
  mg::SceneObject* obj = object.Get();
  return CallOn(obj, obj ? obj->Name() : std::string_view("(unset)"), className, method, ifMissing);
}

}  // namespace frame
