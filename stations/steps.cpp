/*
 * Gives the stations their lookups and tweens. Lookups throw instead of returning null, so callers
 * can use the result directly. The moves resolve their objects first and then build on StepTween,
 * which sends start and completion calls to the controller rather than to the moved object.
 */
#include "stations/steps.h"

#include "platform/ref.h"
#include "platform/registry.h"

namespace stations {

mg::SceneObject* Named(const mg::Engine& engine, const std::string& name) {
  return mg::Require(engine.FindObject(name), name.c_str());
}

mg::Component* ComponentNamed(const mg::SceneObject& obj, std::string_view className) {
  const mg::ClassInfo* cls = mg::Registry::Get().Find(className);
  // An unregistered class gets its own error, distinct from a registered class that the object
  // lacks.
  if (!cls) mg::ThrowScriptError("no component class '" + std::string(className) + "'");
  mg::Component* c = obj.FindComponentOfClass(*cls);
  if (!c) mg::ThrowScriptError("required '" + std::string(className) + " on " + obj.Name() + "' is missing");
  return c;
}

mg::TweenRequest StepTween(mg::SceneObject* controller, float time, float delay, mg::Easing ease,
                           std::string onComplete) {
  return mg::TweenRequest()
      .Time(time)
      .Delay(delay)
      .Ease(ease)
      .Loop(mg::LoopMode::None)
      .OnStart(kPlayer1, controller)
      .OnComplete(std::move(onComplete), controller);
}

void MoveToNamed(mg::SceneObject* controller, mg::SceneObject* what, const std::string& to, float time,
                 float delay, mg::Easing ease, std::string onComplete) {
  mg::Require(what, "moved object");
  // The target is a copied position, so a marker that moves during the delay does not redirect the
  // tween.
  const mg::Vec3 target = Named(controller->GetEngine(), to)->WorldPosition();
  mg::TweenMove(what, StepTween(controller, time, delay, ease, std::move(onComplete)).Position(target));
}

void SlideNextIn(mg::SceneObject* controller, const mg::Ref<mg::SceneObject>& next_button,
                 const mg::Ref<mg::SceneObject>& next_button_position) {
  mg::SceneObject* button = mg::Require(next_button, "next_button");
  const mg::Vec3 rest = mg::Require(next_button_position, "next_button_position")->WorldPosition();
  mg::TweenMove(button, StepTween(controller, 2, 1, mg::Easing::EaseOutBounce, kNot)
                            .OnStart(kNot, controller)
                            .Position(rest));
}

}  // namespace stations
