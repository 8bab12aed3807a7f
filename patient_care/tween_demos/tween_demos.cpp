/*
 * Starts tweens on scene objects found by reference or by name. Test chains its two moves through
 * the completion name: the tween of Test1 calls Test2 when done. The class it starts two endless
 * tweens on its first frame and a single move at each player1 call.
 */
#include "patient_care/tween_demos/tween_demos.h"

#include "platform/tween.h"

namespace patient_care {

// ---- Test ----

void Test::Describe(mg::ClassBuilder<Test>& c) {
  c.Field("tween_x", &Test::tween_x)
      .Field("tween_y", &Test::tween_y)
      .Field("tween_x_down", &Test::tween_x_down)
      .Field("tween_y_down", &Test::tween_y_down)
      .Field("Tween_delay", &Test::Tween_delay)
      .Field("other_Obj", &Test::other_Obj)
      .Method("Test1", &Test::Test1)
      .Method("Test2", &Test::Test2);
}

void Test::MoveOther(float x, float y, const char* onComplete) {
  mg::TweenMove(mg::Require(other_Obj, "other_Obj"), mg::TweenRequest()
                                         .X(x)
                                         .Y(y)
                                         .Time(1)
                                         .Delay(Tween_delay)
                                         .Ease(mg::Easing::EaseOutBounce)
                                         .OnComplete(onComplete, Self()));
}

// With the default Tween_delay of 0.5 the first move ends 1.5 s after the call and the second 3 s
// after it.
void Test::Test1() { MoveOther(tween_x, tween_y, "Test2"); }

// "not" is answered by no script: the moves end here.
void Test::Test2() { MoveOther(tween_x_down, tween_y_down, "not"); }

// ---- it ----

void it::Describe(mg::ClassBuilder<it>& c) { c.Method("player1", &it::player1); }

void it::OnFirstFrame() {
  mg::SceneObject* tyre = mg::Require(FindObject("tyre1"), "tyre1");
  mg::TweenRotate(tyre, mg::TweenRequest().Z(80).Time(0.5f).Delay(0).Loop(mg::LoopMode::PingPong));
  mg::TweenScale(tyre, mg::TweenRequest().X(2).Y(2).Time(0.5f).Delay(0).Loop(mg::LoopMode::PingPong));
}

void it::player1() {
  LogLine("good");
  mg::SceneObject* tyre = mg::Require(FindObject("tyre1"), "tyre1");
  // The target is read once, at the call; the move does not follow "tyre3" if that moves later.
  const mg::Vec3 to = mg::Require(FindObject("tyre3"), "tyre3")->WorldPosition();
  // The looping turn and growth are not stopped here; this tween changes only the position.
  mg::TweenMove(tyre, mg::TweenRequest()
                          .Position(to)
                          .Time(2)
                          .Delay(0)
                          .Ease(mg::Easing::EaseOutBounce)
                          .Loop(mg::LoopMode::None)
                          .OnComplete("not", Self()));
}

}  // namespace patient_care
