/*
 * Resolves the object, then the class, then the component, and finally invokes the method on what
 * it found. Each failed lookup raises its own script error, so the message tells which of the
 * three names is wrong.
 */
#include "cooking/step_call.h"

#include "platform/object.h"
#include "platform/registry.h"

void CallStepByName(mg::Engine& engine, std::string_view objectName, std::string_view className,
                    std::string_view method) {
  mg::SceneObject* obj = engine.FindObject(objectName);
  if (!obj) mg::ThrowScriptError("no active object '" + std::string(objectName) + "' for its controller step");
  const mg::ClassInfo* cls = mg::Registry::Get().Find(className);
  if (!cls) mg::ThrowScriptError("no controller class '" + std::string(className) + "'");
  mg::Component* controller = obj->FindComponentOfClass(*cls);
  if (!controller)
    mg::ThrowScriptError("'" + std::string(objectName) + "' has no " + std::string(className));
  engine.InvokeMethod(controller, method);
}
