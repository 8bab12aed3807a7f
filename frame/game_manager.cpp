/*
 * Offers one shared object through which scripts start tweens, particles, sounds, clones and scene
 * switches with plain values and strings. The helpers that start a tween follow one path: they
 * check the moved object, let Request turn the common arguments into a tween request, add their
 * own target values and hand the result to a single tween call. Completion is described by a
 * method name and a receiving object. The helpers work on the objects passed in and store nothing
 * about them.
 */
#include "frame/game_manager.h"

#include "frame/sprite_button.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/script.h"
#include "platform/tween.h"

namespace frame {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
  // Created at the first call and reused by later ones. The test takes no lock, so calls belong on
  // one thread.
  if (!instance) instance = new GameManager();
  return *instance;
}

namespace {

// The keys every helper passes: time, delay, ease and loop by name, completion name and target.
mg::TweenRequest Request(mg::SceneObject* obj, float time, float delay, const std::string& ease,
                         const std::string& loop, const std::string& functionName,
                         mg::SceneObject* completeTarget) {
  // Builds the part of the request that is the same for every tween helper; the caller chains its
  // target values onto the returned copy. The object is used only for error lines, where its
  // engine and path are read, so it must not be null.
  mg::TweenRequest r;
  r.Time(time).Delay(delay);
  // A name that does not parse is logged and the key left unset, so a misspelt ease does not stop
  // the tween from being requested. The loop name below is treated the same way.
  if (auto e = mg::ParseEasing(ease))
    r.Ease(*e);
  else
    obj->GetEngine().LogErrorLine("unknown ease type '" + ease + "' on " + obj->Path());
  if (auto l = mg::ParseLoopMode(loop))
    r.Loop(*l);
  else
    obj->GetEngine().LogErrorLine("unknown loop type '" + loop + "' on " + obj->Path());
  r.OnComplete(functionName, completeTarget);
  return r;
}

template <class C>
C* RequireComponent(mg::SceneObject* obj, const char* what) {
  // The object is checked before the component is looked up, so a missing object and a missing
  // component are reported apart. The caller's label names the component only.
  return mg::Require(mg::Require(obj, "object")->FindComponent<C>(), what);
}

}  // namespace

void GameManager::MoveToValue(mg::SceneObject* moveObject, float xValue, float yValue,
                              float timeValue, float delayValue, const std::string& easeType,
                              const std::string& loopType, const std::string& functionName,
                              mg::SceneObject* completeTarget) {
  // Checked before Request runs, because Request reads the object's engine and path when an ease
  // or loop name is unknown. The other tween helpers open with the same check for the same reason.
  mg::Require(moveObject, "moveObject");
  // Only x and y get a target, so no depth is asked for; MoveToObject passes all three
  // coordinates.
  mg::TweenMove(moveObject, Request(moveObject, timeValue, delayValue, easeType, loopType,
                                    functionName, completeTarget)
                                .X(xValue)
                                .Y(yValue));
}

void GameManager::MoveToObject(mg::SceneObject* moveObject, mg::SceneObject* destinationObject,
                               float timeValue, float delayValue, const std::string& easeType,
                               const std::string& loopType, const std::string& functionName,
                               mg::SceneObject* completeTarget) {
  mg::Require(moveObject, "moveObject");
  // The destination's position is read once, at the call, not when the delay ends. If it stands at
  // (3, 1, 0) now and moves away during a delay of 2 s, the tween still heads for (3, 1, 0). To
  // follow a moving object, the helper has to be called again.
  mg::TweenMove(moveObject, Request(moveObject, timeValue, delayValue, easeType, loopType,
                                    functionName, completeTarget)
                                .Position(mg::Require(destinationObject, "destinationObject")->WorldPosition()));
}

void GameManager::MoveToValueParams(mg::SceneObject* moveObject, float xValue, float yValue,
                                    float timeValue, float delayValue, const std::string& easeType,
                                    const std::string& loopType, const std::string& functionName,
                                    mg::SceneObject* completeTarget, mg::SceneObject* parameter) {
  mg::Require(moveObject, "moveObject");
  // The same move as MoveToValue, with a scene object handed to the completion method as its
  // argument. The method named by functionName therefore has to accept one.
  mg::TweenMove(moveObject, Request(moveObject, timeValue, delayValue, easeType, loopType,
                                    functionName, completeTarget)
                                .X(xValue)
                                .Y(yValue)
                                .OnCompleteParams(mg::CallArg(parameter)));
}

void GameManager::MoveToObjectParams(mg::SceneObject* moveObject,
                                     mg::SceneObject* destinationObject, float timeValue,
                                     float delayValue, const std::string& easeType,
                                     const std::string& loopType, const std::string& functionName,
                                     mg::SceneObject* completeTarget, mg::SceneObject* parameter) {
  mg::Require(moveObject, "moveObject");
  // Joins the one-time position read of MoveToObject with a completion argument. The object that
  // receives the call and the one passed along are separate parameters and may differ.
  mg::TweenMove(moveObject, Request(moveObject, timeValue, delayValue, easeType, loopType,
                                    functionName, completeTarget)
                                .Position(mg::Require(destinationObject, "destinationObject")->WorldPosition())
                                .OnCompleteParams(mg::CallArg(parameter)));
}

void GameManager::RotateToValue(mg::SceneObject* moveObject, float xValue, float yValue,
                                float zValue, float timeValue, float delayValue,
                                const std::string& easeType, const std::string& loopType,
                                const std::string& functionName, mg::SceneObject* completeTarget) {
  mg::Require(moveObject, "moveObject");
  // The angles are an end pose, not an amount: asking twice for a z of 90 leaves the object at 90
  // both times. RotateToValueBy is the relative form.
  mg::TweenRotate(moveObject, Request(moveObject, timeValue, delayValue, easeType, loopType,
                                      functionName, completeTarget)
                                  .Rotation({xValue, yValue, zValue}));
}

void GameManager::RotateToObject(mg::SceneObject* moveObject, mg::SceneObject* destinationObject,
                                 float timeValue, float delayValue, const std::string& easeType,
                                 const std::string& loopType, const std::string& functionName,
                                 mg::SceneObject* completeTarget) {
  mg::Require(moveObject, "moveObject");
  // Takes over the destination's world angles as they are at the call. Only the orientation is
  // matched; the object stays where it is.
  mg::TweenRotate(moveObject, Request(moveObject, timeValue, delayValue, easeType, loopType,
                                      functionName, completeTarget)
                                  .Rotation(mg::Require(destinationObject, "destinationObject")->WorldAngles()));
}

void GameManager::RotateToValueBy(mg::SceneObject* moveObject, float xValue, float yValue,
                                  float zValue, float timeValue, float delayValue,
                                  const std::string& easeType, const std::string& loopType,
                                  const std::string& functionName, mg::SceneObject* completeTarget) {
  mg::Require(moveObject, "moveObject");
  // The values are an amount to turn from the present rotation, so repeating the call turns the
  // object further.
  mg::TweenRotateBy(moveObject, Request(moveObject, timeValue, delayValue, easeType, loopType,
                                        functionName, completeTarget)
                                    .Rotation({xValue, yValue, zValue}));
}

void GameManager::RotateToObjectBy(mg::SceneObject* moveObject, mg::SceneObject* destinationObject,
                                   float timeValue, float delayValue, const std::string& easeType,
                                   const std::string& loopType, const std::string& functionName,
                                   mg::SceneObject* completeTarget) {
  mg::Require(moveObject, "moveObject");
  // The destination's angles serve as the amount to turn by, not as the goal. Use RotateToObject
  // to end up facing the same way as the destination.
  mg::TweenRotateBy(moveObject, Request(moveObject, timeValue, delayValue, easeType, loopType,
                                        functionName, completeTarget)
                                    .Rotation(mg::Require(destinationObject, "destinationObject")->WorldAngles()));
}

void GameManager::ScaleToValue(mg::SceneObject* moveObject, float xValue, float yValue,
                               float zValue, float timeValue, float delayValue,
                               const std::string& easeType, const std::string& loopType,
                               const std::string& StartFunction, mg::SceneObject* startTarget,
                               const std::string& functionName, mg::SceneObject* completeTarget) {
  mg::Require(moveObject, "moveObject");
  // The one tween helper that also sets a start callback, with its own receiver. The start pair
  // comes before the completion pair in the parameter list, and as both are a string and an
  // object, swapping them still compiles.
  mg::TweenScale(moveObject, Request(moveObject, timeValue, delayValue, easeType, loopType,
                                     functionName, completeTarget)
                                 .Scale({xValue, yValue, zValue})
                                 .OnStart(StartFunction, startTarget));
}

void GameManager::ScaleToObject(mg::SceneObject* moveObject, mg::SceneObject* destinationObject,
                                float timeValue, float delayValue, const std::string& easeType,
                                const std::string& loopType, const std::string& functionName,
                                mg::SceneObject* completeTarget) {
  mg::Require(moveObject, "moveObject");
  // Copies the local scale, which leaves the parents out of account. A destination of scale 1
  // under a parent scaled by 2 looks twice as large as an object brought to scale 1 under an
  // unscaled parent.
  mg::TweenScale(moveObject, Request(moveObject, timeValue, delayValue, easeType, loopType,
                                     functionName, completeTarget)
                                 .Scale(mg::Require(destinationObject, "destinationObject")->LocalScale()));
}

void GameManager::ShakeToValuePosition(mg::SceneObject* moveObject, float xValue, float yValue,
                                       float zValue, float timeValue, float delayValue,
                                       const std::string& easeType, const std::string& loopType,
                                       const std::string& functionName,
                                       mg::SceneObject* completeTarget) {
  mg::Require(moveObject, "moveObject");
  // The three values are the strength of the shake along each axis, not a place to go to. An axis
  // given 0 gets no shake.
  mg::TweenShakePosition(moveObject, Request(moveObject, timeValue, delayValue, easeType, loopType,
                                             functionName, completeTarget)
                                         .Amount({xValue, yValue, zValue}));
}

void GameManager::ShakeToValueRotation(mg::SceneObject* moveObject, float xValue, float yValue,
                                       float zValue, float timeValue, float delayValue,
                                       const std::string& easeType, const std::string& loopType,
                                       const std::string& functionName,
                                       mg::SceneObject* completeTarget) {
  mg::Require(moveObject, "moveObject");
  // Here the strengths act on the angles, so the object trembles in its orientation while its
  // position gets no tween.
  mg::TweenShakeRotation(moveObject, Request(moveObject, timeValue, delayValue, easeType, loopType,
                                             functionName, completeTarget)
                                         .Amount({xValue, yValue, zValue}));
}

void GameManager::ShakeToValueScale(mg::SceneObject* moveObject, float xValue, float yValue,
                                    float zValue, float timeValue, float delayValue,
                                    const std::string& easeType, const std::string& loopType,
                                    const std::string& functionName,
                                    mg::SceneObject* completeTarget) {
  mg::Require(moveObject, "moveObject");
  // Here the strengths act on the size around the present scale.
  mg::TweenShakeScale(moveObject, Request(moveObject, timeValue, delayValue, easeType, loopType,
                                          functionName, completeTarget)
                                      .Amount({xValue, yValue, zValue}));
}

void GameManager::ParticlesPlay(mg::SceneObject* playParticles) {
  auto* emitter = RequireComponent<mg::ParticleEmitter>(playParticles, "ParticleEmitter");
  // Set before Play, so that the first particles already appear at this draw order.
  emitter->SetDrawOrder(500);
  emitter->Play();
}

void GameManager::PartilcesStop(mg::SceneObject* playParticles) {
  auto* emitter = RequireComponent<mg::ParticleEmitter>(playParticles, "ParticleEmitter");
  // The same order as in ParticlesPlay, so an emitter that was started by other means also has it
  // after a stop.
  emitter->SetDrawOrder(500);
  emitter->Stop();
}

void GameManager::AudioPlay(mg::SceneObject* soundPlay) {
  // The player is looked up at each call instead of being kept, so one that was replaced in the
  // meantime is found.
  RequireComponent<mg::SoundPlayer>(soundPlay, "SoundPlayer")->Play();
}

void GameManager::AudioStop(mg::SceneObject* soundPlay) {
  RequireComponent<mg::SoundPlayer>(soundPlay, "SoundPlayer")->Stop();
}

// Addressed by object, not by tween, so it is not limited to tweens that were started through this
// manager.
void GameManager::TweenStop(mg::SceneObject* objectTweenStop) { mg::StopTweens(mg::Require(objectTweenStop, "objectTweenStop")); }

void GameManager::TweenResume(mg::SceneObject* objectTweenStop) {
  mg::ResumeTweens(mg::Require(objectTweenStop, "objectTweenStop"));
}

void GameManager::CreateObject(const std::vector<mg::Ref<mg::SceneObject>>& array,
                               const std::vector<mg::Vec3>& /*positionStore*/,
                               mg::SceneObject* tempObject) {
  // The manager holds no engine of its own, so the template supplies it. The count is logged even
  // for an empty array, which then creates nothing.
  mg::Engine& engine = mg::Require(tempObject, "tempObject")->GetEngine();
  engine.LogLine(std::to_string(array.size()));
  for (size_t i = 0; i < array.size(); ++i) {
    // The array entries supply positions only and must be set; what gets cloned is the one
    // template, without rotation. Three entries give object0, object1 and object2. The clones are
    // not returned, so their names are the handle this method leaves on them.
    mg::SceneObject* clone = engine.CloneObject(tempObject, array[i]->WorldPosition(), mg::Quat{});
    // A clone that could not be made is skipped while the index moves on, so the number in a name
    // still matches the array position.
    if (clone) clone->SetName("object" + std::to_string(i));
  }
}

void GameManager::NewScene(mg::Engine& engine, int index) { engine.SwitchScene(index); }

void GameManager::Buttons_Coming(mg::Engine& engine) { engine.LogLine("ulvenn"); }

void GameManager::AddPlayButtonScript(mg::SceneObject* buttonObject) {
  // There is no test for a PlayButtonTween that is already attached, so call this once per object.
  mg::AttachComponent<PlayButtonTween>(buttonObject);
}

void GameManager::SpriteChange(mg::SceneObject* spriteObject, const std::string& spriteName) {
  auto* sprite = RequireComponent<mg::AtlasSprite>(spriteObject, "AtlasSprite");
  int id = sprite->SpriteIdByName(spriteName);
  // A negative id means the name is unknown. The error line gives the name and the object's path,
  // and the sprite shown so far stays.
  if (id < 0) {
    spriteObject->GetEngine().LogErrorLine("no sprite named '" + spriteName + "' for " +
                                           spriteObject->Path());
    return;
  }
  sprite->ChooseSprite(id);
}

}  // namespace frame
