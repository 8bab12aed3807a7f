/*
 * Runs small scenes through the engine and checks the 2D physics: which shapes overlap, when begin
 * and stay events arrive, how bodies, springs and forces move objects, and how outlines become
 * geometry. The fixture builds objects with shapes and bodies, then steps the engine, and
 * OverlapLog scripts write what they receive into one shared journal. Callbacks also destroy,
 * disable or switch scenes during delivery, so several tests depend on when such a change takes
 * effect. The last part repeats a pile of bodies to compare results exactly and fires shots at
 * several frame rates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/physics2d.h"
#include "platform/script.h"
#include "platform/shapes.h"
#include "platform/tween.h"

using namespace mg;

namespace {

// Frame length in seconds that gives one physics step per frame; twice this length gives two steps
// in one frame.
constexpr float kStep = 0.02f;

// Writes every overlap event it gets: "self+other" on begin, "self~other" on stay.
class OverlapLog : public ObjectScript {
  MG_CLASS(OverlapLog, ObjectScript)
 public:
  // Not owned and may be null, in which case events are counted but not written down.
  std::vector<std::string>* journal = nullptr;
  // Run after the event has been counted and journalled, so a callback that destroys objects or
  // switches the scene still leaves its own event on record.
  std::function<void(OverlapLog&, Shape2D*)> onBegin, onStay;
  int begins = 0, stays = 0;
  void OnOverlapBegin(Shape2D* other) override {
    ++begins;
    if (journal) journal->push_back(Object()->Name() + "+" + other->Object()->Name());
    if (onBegin) onBegin(*this, other);
  }
  void OnOverlapStay(Shape2D* other) override {
    ++stays;
    if (journal) journal->push_back(Object()->Name() + "~" + other->Object()->Name());
    if (onStay) onStay(*this, other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Gravity is off by default so that positions change only through what a test does; tests about
  // falling set their own.
  PhysicsTest() { e.Physics().SetGravity({0, 0}); }

  // The position is in world coordinates with or without a parent: a root object's local position
  // is its world position, while a child must go through SetWorldPosition to cancel its parent's
  // transform.
  SceneObject* Obj(const std::string& name, Vec2 pos, SceneObject* parent = nullptr) {
    SceneObject* o = e.CreateObject(name, parent);
    if (parent)
      o->SetWorldPosition({pos.x, pos.y, 0});
    else
      o->SetLocalPosition({pos.x, pos.y, 0});
    return o;
  }
  // Size and trigger flag are set after the shape is attached, so the tests rely on the world
  // using the values present at the next step.
  BoxShape2D* Box(SceneObject* o, Vec2 size, bool trigger = false) {
    auto* b = e.AttachComponent<BoxShape2D>(o);
    b->size = size;
    b->SetTrigger(trigger);
    return b;
  }
  CircleShape2D* Circle(SceneObject* o, float radius, bool trigger = false) {
    auto* c = e.AttachComponent<CircleShape2D>(o);
    c->radius = radius;
    c->SetTrigger(trigger);
    return c;
  }
  // Without the flag the body is dynamic and reacts to gravity, forces and springs. A kinematic
  // one goes where the test or a tween puts its object.
  Body2D* Body(SceneObject* o, bool kinematic = false) {
    auto* b = e.AttachComponent<Body2D>(o);
    b->kinematic = kinematic;
    return b;
  }
  OverlapLog* Log(SceneObject* o) {
    auto* l = e.AttachComponent<OverlapLog>(o);
    l->journal = &journal;
    return l;
  }
  // Runs n frames of one physics step each, so event counts can be read as step counts.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) e.Step(kStep);
  }
  // Looks for the text in error lines only, so an ordinary log line that mentions it does not
  // count.
  bool ErrorLogged(const std::string& part) const {
    for (auto& l : e.GetLog().Lines())
      if (l.error && l.text.find(part) != std::string::npos) return true;
    return false;
  }

  Engine e;
  // Shared by the scripts made with Log, so it keeps the delivery order across objects and not
  // just within one.
  std::vector<std::string> journal;
};

// ---- the overlap rule ----

enum class Side { Static, Kinematic, Dynamic };

// Each side is described by its kind of body, where Static means no Body2D at all, and by whether
// its shape is a trigger.
struct RuleCase {
  const char* name;
  Side a;
  bool aTrigger;
  Side b;
  bool bTrigger;
  bool overlaps;
};

class OverlapRule : public PhysicsTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(OverlapRule, OneTriggerAndOneBodyMakeAnOverlap) {
  const RuleCase& c = GetParam();
  auto make = [&](const char* name, Vec2 pos, Side side, bool trigger) {
    SceneObject* o = Obj(name, pos);
    if (side != Side::Static) Body(o, side == Side::Kinematic);
    Box(o, {1, 1}, trigger);
    Log(o);
  };
  make("a", {0, 0}, c.a, c.aTrigger);
  // Unit boxes this far apart share an area of 0.5 by 0.8, so a missing event is due to the rule
  // and not to distance.
  make("b", {0.5f, 0.2f}, c.b, c.bTrigger);
  Steps(1);
  // Both sides get their begin before either gets a stay, and the first stay comes in the same
  // step as the begin. The object created first is told first.
  if (c.overlaps)
    EXPECT_EQ(journal, (std::vector<std::string>{"a+b", "b+a", "a~b", "b~a"}));
  else
    EXPECT_TRUE(journal.empty());
}

// An overlap needs at least one trigger and at least one side with a body. Two static triggers
// fail for lack of a body, and a kinematic and a dynamic plain shape fail for lack of a trigger.
INSTANTIATE_TEST_SUITE_P(
    Pairs, OverlapRule,
    ::testing::Values(
        RuleCase{"StaticTriggerKinematicPlain", Side::Static, true, Side::Kinematic, false, true},
        RuleCase{"StaticPlainKinematicTrigger", Side::Static, false, Side::Kinematic, true, true},
        RuleCase{"StaticTriggerDynamicPlain", Side::Static, true, Side::Dynamic, false, true},
        RuleCase{"KinematicTriggerKinematicTrigger", Side::Kinematic, true, Side::Kinematic, true,
                 true},
        RuleCase{"DynamicTriggerKinematicPlain", Side::Dynamic, true, Side::Kinematic, false, true},
        RuleCase{"StaticTriggerStaticPlain", Side::Static, true, Side::Static, false, false},
        RuleCase{"StaticTriggerStaticTrigger", Side::Static, true, Side::Static, true, false},
        RuleCase{"KinematicPlainDynamicPlain", Side::Kinematic, false, Side::Dynamic, false, false},
        RuleCase{"KinematicPlainStaticPlain", Side::Kinematic, false, Side::Static, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ShapesOfOneBodyNeverOverlapEachOtherButChildShapesBelongToIt) {
  SceneObject* tool = Obj("tool", {0, 0});
  Body(tool, true);
  Box(tool, {1, 1});
  // The tip has no body of its own, so its trigger belongs to the tool's body. The pair would
  // otherwise satisfy the rule, with one trigger and one body.
  SceneObject* tip = Obj("tip", {0.3f, 0}, tool);
  Box(tip, {1, 1}, true);
  Log(tool);
  Log(tip);
  SceneObject* spot = Obj("spot", {5, 0});
  Box(spot, {1, 1});
  Log(spot);
  Steps(2);
  EXPECT_TRUE(journal.empty());  // tool and tip share the body; the spot is far away

  // The trigger child moves with the body and meets the static spot.
  tool->SetLocalPosition({4.5f, 0, 0});
  // The tip is carried to x 4.8 and reaches from 4.3 to 5.3, over the spot's 4.5 to 5.5. The
  // tool's own box touches the spot as well, but neither of those two is a trigger, so the tool
  // logs nothing.
  Steps(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"tip+spot", "spot+tip", "tip~spot", "spot~tip"}));
}

// ---- begin and stay ----

TEST_F(PhysicsTest, BeginOnceThenStayOnEveryStepAndBeginAgainAfterLeaving) {
  SceneObject* spot = Obj("spot", {0, 0});
  Box(spot, {1, 1}, true);
  OverlapLog* spotLog = Log(spot);
  SceneObject* tool = Obj("tool", {3, 0});
  Body(tool, true);
  Circle(tool, 0.25f);
  OverlapLog* toolLog = Log(tool);

  Steps(3);
  EXPECT_EQ(spotLog->begins + spotLog->stays, 0);

  tool->SetLocalPosition({0.2f, 0, 0});
  Steps(1);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"spot+tool", "tool+spot", "spot~tool", "tool~spot"}));
  // Nine more steps make ten stays, because the step with the begin already delivered one.
  Steps(9);
  EXPECT_EQ(spotLog->begins, 1);
  EXPECT_EQ(spotLog->stays, 10);
  EXPECT_EQ(toolLog->begins, 1);
  EXPECT_EQ(toolLog->stays, 10);

  tool->SetLocalPosition({3, 0, 0});
  // Leaving brings no event of its own; it shows as stays that stop counting.
  Steps(5);
  EXPECT_EQ(spotLog->stays, 10);

  tool->SetLocalPosition({-0.2f, 0, 0});
  Steps(1);
  // The pair was dropped when the tool left, so coming back from the other side is a new begin
  // with its own stay: 10 + 1 = 11.
  EXPECT_EQ(spotLog->begins, 2);
  EXPECT_EQ(spotLog->stays, 11);
}

TEST_F(PhysicsTest, StayReachesDisabledScriptsButNotInactiveObjects) {
  SceneObject* spot = Obj("spot", {0, 0});
  Box(spot, {1, 1}, true);
  OverlapLog* spotLog = Log(spot);
  // Disabling the script component does not stop overlap delivery; the spot still counts one begin
  // and two stays.
  e.SetComponentEnabled(spotLog, false);
  SceneObject* holder = Obj("holder", {0, 0});
  SceneObject* tool = Obj("tool", {0, 0}, holder);
  Body(tool, true);
  Box(tool, {1, 1});
  OverlapLog* toolLog = Log(tool);
  Steps(2);
  EXPECT_EQ(spotLog->begins, 1);
  EXPECT_EQ(spotLog->stays, 2);
  EXPECT_EQ(toolLog->stays, 2);

  // Deactivating the parent is enough: the child tool becomes inactive with it and the spot gets
  // no further stays.
  e.SetObjectActive(holder, false);  // the tool and its shape leave
  Steps(2);
  EXPECT_EQ(spotLog->stays, 2);
  e.SetObjectActive(holder, true);
  Steps(1);
  // The pair ended while the tool was inactive, so both sides begin again although nothing moved.
  EXPECT_EQ(spotLog->begins, 2);
  EXPECT_EQ(toolLog->begins, 2);
}

// ---- removal and switching inside callbacks ----

TEST_F(PhysicsTest, OneProjectileTouchingTwoGermsRemovesBoth) {
  // Germs are made in this order; their events come in creation order, not space order.
  SceneObject* g1 = Obj("g1", {0.4f, 0});
  SceneObject* g2 = Obj("g2", {-0.4f, 0});
  for (SceneObject* g : {g1, g2}) {
    g->SetTag("germ");
    Box(g, {0.5f, 0.5f});
  }
  SceneObject* shot = Obj("shot", {0, 0});
  Body(shot, true);
  Box(shot, {1, 0.5f}, true);
  OverlapLog* log = Log(shot);
  // Removal is deferred. The shot is marked for destruction on the first germ, yet it must still
  // be told about the second one, or g2 would survive.
  log->onBegin = [&](OverlapLog& self, Shape2D* other) {
    if (other->Object()->Tag() != "germ") return;
    DestroyObject(other->Object());
    DestroyObject(self.Object());
  };
  e.Step(2 * kStep);  // one frame, two physics steps
  // Only the shot carries a log, so each pair shows up once per event. Both begins come before the
  // stays, g1 before g2, and the second physics step of the frame adds nothing for the objects
  // already marked.
  EXPECT_EQ(journal, (std::vector<std::string>{"shot+g1", "shot+g2", "shot~g1", "shot~g2"}));
  EXPECT_EQ(e.FindObject("g1"), nullptr);
  EXPECT_EQ(e.FindObject("g2"), nullptr);
  EXPECT_EQ(e.FindObject("shot"), nullptr);
  Steps(2);
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(PhysicsTest, ARemovedSpotShapeIsCountedOnceEvenWithTwoStepsInAFrame) {
  SceneObject* parent = Obj("spots", {0, 0});
  std::vector<SceneObject*> spots;
  for (int i = 0; i < 3; ++i) {
    // Centres at 0, 0.3 and 0.6 with width 0.4 cover x from -0.2 to 0.8, exactly the span of the
    // tool's box, so all three are found in the first step.
    SceneObject* s = Obj("s" + std::to_string(i), {0.3f * static_cast<float>(i), 0}, parent);
    Box(s, {0.4f, 0.4f}, true);
    spots.push_back(s);
  }
  SceneObject* tool = Obj("tool", {0.3f, 0});
  Body(tool, true);
  Box(tool, {1, 1});
  int counted = 0;
  OverlapLog* log = Log(tool);
  log->onBegin = [&](OverlapLog&, Shape2D* other) {
    // Counts only shapes that hang below the common parent.
    if (!other->Object()->IsInSubtreeOf(parent)) return;
    DestroyObject(other);  // the spot stays; its shape goes
    ++counted;
  };
  // Two steps in one frame are the hard case: a shape marked in the first step must not be
  // reported again in the second, before the frame is over.
  e.Step(2 * kStep);
  e.Step(2 * kStep);
  EXPECT_EQ(counted, 3);
  EXPECT_EQ(log->begins, 3);
  EXPECT_EQ(log->stays, 3);  // the stays of the step in which they were found
  for (SceneObject* s : spots) {
    EXPECT_NE(e.FindObject(s->Name()), nullptr);
    // Asking for the base type finds a shape of any kind, so null means no shape is left on the
    // spot.
    EXPECT_EQ(s->FindComponent<Shape2D>(), nullptr);
  }

  // Re-armed: a new trigger on a spot that the tool still covers begins again.
  PolygonShape2D* fresh = e.AttachComponent<PolygonShape2D>(spots[1]);
  // The same 0.4 square as the removed box, built from points. It is a new shape, so it forms a
  // new pair although neither object has moved.
  fresh->points = {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {-0.2f, 0.2f}};
  fresh->SetTrigger(true);
  Steps(1);
  EXPECT_EQ(counted, 4);
}

// The first begin switches off a's own shape as well as everything about the other side, while
// another pair of the same step is still waiting to be delivered.
TEST_F(PhysicsTest, CallbacksThatDisableOrRemoveWhatIsDeliveredAreSafe) {
  SceneObject* a = Obj("a", {0, 0});
  BoxShape2D* aShape = Box(a, {1, 1}, true);
  SceneObject* b = Obj("b", {0.2f, 0});
  Body(b, true);
  BoxShape2D* bShape = Box(b, {1, 1});
  SceneObject* c = Obj("c", {-0.2f, 0});
  Body(c, false);
  Box(c, {1, 1});
  OverlapLog* la = Log(a);
  Log(b);
  Log(c);
  la->onBegin = [&](OverlapLog&, Shape2D* other) {
    // Switch off the other shape, its body and the object, all inside delivery.
    e.SetComponentEnabled(other, false);
    // The lookup is guarded because the callback does not require the other object to have a body.
    if (auto* body = other->Object()->FindComponent<Body2D>()) e.SetComponentEnabled(body, false);
    e.SetObjectActive(other->Object(), false);
    e.SetComponentEnabled(aShape, false);
  };
  Steps(1);
  // Every pair found in the step is delivered to the active objects that remain.
  EXPECT_EQ(la->begins, 2);
  // No shape of a, b or c is enabled any more, so further steps must find no pair.
  Steps(3);
  EXPECT_EQ(la->begins, 2);

  // Switching back on while overlapping forms the pair again.
  la->onBegin = nullptr;
  // Undoes each of the switches for b and for a's shape. The object c stays off, so exactly one
  // pair can form and the count goes from 2 to 3.
  e.SetObjectActive(b, true);
  e.SetComponentEnabled(b->FindComponent<Body2D>(), true);
  e.SetComponentEnabled(bShape, true);
  e.SetComponentEnabled(aShape, true);
  Steps(1);
  EXPECT_EQ(la->begins, 3);
}

TEST_F(PhysicsTest, ShapeSwitchedOffAndOnBetweenStepsBeginsAgain) {
  SceneObject* a = Obj("a", {0, 0});
  BoxShape2D* shape = Box(a, {1, 1}, true);
  OverlapLog* la = Log(a);
  SceneObject* b = Obj("b", {0, 0});
  Body(b, true);
  Box(b, {1, 1});
  Steps(2);
  EXPECT_EQ(la->begins, 1);
  // No step runs between off and on, so the world never steps without the shape. The pair must
  // still be forgotten at the switch, or the next step would bring just a stay.
  e.SetComponentEnabled(shape, false);
  e.SetComponentEnabled(shape, true);
  Steps(1);
  EXPECT_EQ(la->begins, 2);
}

TEST_F(PhysicsTest, SceneSwitchFromACallbackLeavesNoStaleOverlaps) {
  OverlapLog* first = nullptr;
  OverlapLog* second = nullptr;
  // Takes the pointer by reference so that the builder of each scene can hand out the log it has
  // just made.
  auto pair = [&](OverlapLog*& log) {
    SceneObject* a = Obj("a", {0, 0});
    Box(a, {1, 1}, true);
    log = Log(a);
    SceneObject* b = Obj("b", {0, 0});
    Body(b, true);
    Box(b, {1, 1});
  };
  e.SetSceneList({{"one", [&](Engine&) { pair(first); }}, {"two", [&](Engine&) { pair(second); }}});
  ASSERT_TRUE(e.LoadScene(0));
  // Must come after LoadScene, since the pointer is null until the first scene has been built.
  first->onBegin = [&](OverlapLog&, Shape2D*) { e.SwitchScene(1); };
  Steps(1);
  // The switch waits until the step's events are out: the old scene still gets its stay after the
  // callback asked for the new one.
  EXPECT_EQ(journal, (std::vector<std::string>{"a+b", "a~b"}));
  ASSERT_EQ(e.CurrentSceneIndex(), 1);
  journal.clear();
  Steps(2);
  // One begin and two stays for two steps. The new objects sit where the old ones were and share
  // their names, so an overlap carried over would show up as a missing begin.
  EXPECT_EQ(journal, (std::vector<std::string>{"a+b", "a~b", "a~b"}));
  EXPECT_EQ(second->begins, 1);
}

// ---- moving things ----

TEST_F(PhysicsTest, TweenMovedStaticTriggerEntersAKinematicBodysShape) {
  SceneObject* zone = Obj("zone", {-5, 0});
  Box(zone, {1, 1}, true);
  OverlapLog* zl = Log(zone);
  SceneObject* cart = Obj("cart", {0, 0});
  Body(cart, true);
  Box(cart, {1, 1});
  // 5 units in 1 s: the edges meet after 0.8 s.
  TweenMove(zone, TweenRequest().Position({0, 0, 0}).Time(1).Ease(Easing::Linear));
  double firstBegin = -1;
  // Records the game time inside the callback, since the moment of contact cannot be read
  // afterwards.
  zl->onBegin = [&](OverlapLog&, Shape2D*) { firstBegin = e.GameTime(); };
  // Sixty steps are 1.2 s, longer than the tween, so the zone comes to rest on the cart and must
  // not begin a second time.
  for (int i = 0; i < 60; ++i) e.Step(kStep);
  EXPECT_EQ(zl->begins, 1);
  // The centres start 5 apart and the half widths add up to 1, leaving 4 units at 5 units per
  // second. The window allows one step before 0.8 s and three after it.
  EXPECT_GE(firstBegin, 0.78);
  EXPECT_LE(firstBegin, 0.86);
}

TEST_F(PhysicsTest, ScaleOfTheObjectAndItsParentsResizesShapes) {
  SceneObject* parent = Obj("parent", {0, 0});
  SceneObject* zone = Obj("zone", {0, 0}, parent);
  BoxShape2D* box = Box(zone, {1, 1}, true);
  OverlapLog* zl = Log(zone);
  // The probe's box starts at x 0.7 and the unscaled zone ends at 0.5, so they are 0.2 apart until
  // a scale closes the gap.
  SceneObject* probe = Obj("probe", {1.2f, 0});
  Body(probe, true);
  Box(probe, {1, 1});
  Steps(1);
  EXPECT_EQ(zl->begins, 0);

  zone->SetLocalScale({2, 1, 1});  // reaches x 1
  Steps(1);
  EXPECT_EQ(zl->begins, 1);
  EXPECT_TRUE(e.Physics().ShapeContainsPoint(box, {0.9f, 0}));

  zone->SetLocalScale({1, 1, 1});
  Steps(1);
  // Still the one stay from the wide step, so the shrunken shape was taken up before overlaps were
  // looked for.
  EXPECT_EQ(zl->stays, 1);
  EXPECT_FALSE(e.Physics().ShapeContainsPoint(box, {0.9f, 0}));

  // Doubling the parent has the same effect as widening the zone itself: the edge reaches x 1
  // again.
  parent->SetLocalScale({2, 2, 1});
  Steps(1);
  EXPECT_EQ(zl->begins, 2);

  parent->SetLocalScale({0, 0, 1});  // flat: no geometry at all, nothing crashes
  Steps(1);
  EXPECT_EQ(e.Physics().ChunkCount(box), 0);
  // The second begin brought the second stay; the flat step added none.
  EXPECT_EQ(zl->stays, 2);
  parent->SetLocalScale({1, 1, 1});
  // No step runs after the scale is restored, so the query itself has to bring the geometry up to
  // date.
  EXPECT_EQ(e.Physics().ChunkCount(box), 1);
}

TEST_F(PhysicsTest, DynamicBodyWritesBackAndFollowsAScriptThatMovesIt) {
  e.Physics().SetGravity({0, -10});
  SceneObject* ball = Obj("ball", {0, 10});
  Body2D* body = Body(ball);
  Circle(ball, 0.5f);
  Steps(50);  // 1 s of free fall
  // Free fall for 1 s covers g * t^2 / 2 = 5. Box2D updates the velocity before the position,
  // which gives 10 * 0.02^2 * (50 * 51 / 2) = 5.1, well within the tolerance.
  EXPECT_NEAR(ball->WorldPosition().y, 10 - 5, 0.2f);
  EXPECT_NEAR(body->Velocity().y, -10, 0.05f);

  ball->SetWorldPosition({3, 20, 0});  // a script puts it elsewhere; the body goes along
  Steps(1);
  EXPECT_NEAR(ball->WorldPosition().x, 3, 1e-4f);
  // Moving the object keeps the body's speed. It is still falling at about 10 units per second, so
  // one step takes it 0.2 lower; a body reset to rest would drop just 0.004.
  EXPECT_NEAR(ball->WorldPosition().y, 20 - 0.2f, 0.01f);
}

TEST_F(PhysicsTest, SwitchedOffBodyNeitherFallsNorOverridesMoves) {
  e.Physics().SetGravity({0, -10});
  SceneObject* ball = Obj("ball", {0, 10});
  Body2D* body = Body(ball);
  Circle(ball, 0.5f);
  Steps(10);
  e.SetComponentEnabled(body, false);
  ball->SetWorldPosition({2, 10, 0});  // a tween or drag carries it meanwhile
  Steps(10);
  // Compared exactly: while the body is off, nothing may write to the object's position.
  EXPECT_EQ(ball->WorldPosition(), (Vec3{2, 10, 0}));
  e.SetComponentEnabled(body, true);
  Steps(1);
  // The body resumes from where the object is now, not from x 0 where it was switched off.
  EXPECT_NEAR(ball->WorldPosition().x, 2, 1e-4f);
  EXPECT_LT(ball->WorldPosition().y, 10);
}

TEST_F(PhysicsTest, ObjectWritesKeepZAndFixedAngleKeepsTheTurn) {
  e.Physics().SetGravity({0, -10});
  SceneObject* floor = Obj("floor", {0, 0});
  Box(floor, {20, 1});
  SceneObject* plank = Obj("plank", {0, 2});
  // Sets the position again because Obj puts z at 0, and this test needs a depth that the 2D world
  // knows nothing about.
  plank->SetLocalPosition({0, 2, 4});
  plank->SetLocalAngles({0, 0, 30});
  Body2D* body = Body(plank);
  // Landing on its lower corner would turn a free plank, so the angle check below depends on this
  // flag.
  body->fixedAngle = true;
  Box(plank, {2, 0.5f});
  Steps(100);
  EXPECT_FLOAT_EQ(plank->WorldPosition().z, 4);
  EXPECT_NEAR(plank->WorldAngles().z, 30, 1e-3f);
  // The floor's top is at 0.5. A plank held at 30 degrees reaches 1 * sin 30 + 0.25 * cos 30 =
  // 0.72 below its centre, so it comes to rest near y 1.22.
  EXPECT_LT(plank->WorldPosition().y, 1.6f);  // came down to the floor
  EXPECT_GT(plank->WorldPosition().y, 0.5f);
}

// ---- forces, mass and springs ----

class Gun : public ObjectScript {
  MG_CLASS(Gun, ObjectScript)
 public:
  SceneObject* bullet = nullptr;
  // Size of the force handed to AddForce, not a velocity; the resulting speed depends on the
  // clone's mass.
  float speed = 500;
  std::vector<SceneObject*> shots;
  void OnPhysicsStep() override {
    if (!PointerWentDown()) return;
    SceneObject* s =
        CloneObject(bullet, Object()->WorldPosition(), Object()->WorldRotation()).Get();
    // The clone takes over the gun's rotation, so its own up direction is the gun's.
    Vec3 up = s->UpDirection();
    // The body was cloned a moment ago, inside the same callback, and must already accept a force
    // that counts in the coming step.
    s->FindComponent<Body2D>()->AddForce({up.x * speed, up.y * speed});
    shots.push_back(s);
  }
};

TEST_F(PhysicsTest, AddForceAlongUpDirectionOfAClonedProjectile) {
  // A template: its components get hooks only on their clones.
  SceneObject* bullet = e.CreateTemplate("bullet");
  e.AttachComponent<Body2D>(bullet)->gravityScale = 0;
  auto* shape = e.AttachComponent<BoxShape2D>(bullet);
  shape->size = {0.5f, 1};  // mass 0.5
  shape->isTrigger = true;

  SceneObject* gun = Obj("gun", {1, 2});
  gun->SetLocalAngles({0, 0, -30});
  Gun* g = e.AttachComponent<Gun>(gun);
  g->bullet = bullet;
  e.Step(kStep);  // first frame

  e.GetInput().PointerDown({10, 10});
  e.Step(kStep);
  ASSERT_EQ(g->shots.size(), 1u);
  SceneObject* shot = g->shots[0];
  Body2D* sb = shot->FindComponent<Body2D>();
  EXPECT_NEAR(sb->Mass(), 0.5f, 1e-4f);
  // One step of force: v = F / m * dt = 500 / 0.5 * 0.02 = 20 along the gun's up.
  Vec3 up = gun->UpDirection();
  EXPECT_NEAR(sb->Velocity().x, 20 * up.x, 1e-3f);
  EXPECT_NEAR(sb->Velocity().y, 20 * up.y, 1e-3f);
  Steps(5);
  Vec3 moved = shot->WorldPosition() - gun->WorldPosition();
  EXPECT_NEAR(moved.x / moved.Length(), up.x, 1e-4f);
  EXPECT_NEAR(moved.y / moved.Length(), up.y, 1e-4f);
  // The step that fired already moved the shot once, so five more make six: 20 * 6 * 0.02 = 2.4
  // units.
  EXPECT_NEAR(moved.Length(), 20 * 6 * kStep, 1e-3f);
}

TEST_F(PhysicsTest, MassComesFromTheShapesOfTheBodyAndItsChildren) {
  SceneObject* o = Obj("o", {0, 0});
  Body2D* body = Body(o);
  Box(o, {2, 1});
  SceneObject* child = Obj("child", {3, 0}, o);
  child->SetLocalScale({2, 2, 1});
  Circle(child, 0.5f);  // radius 1 at this scale
  // Mass is area at density 1: the 2 by 1 box gives 2, and the child's circle, with radius 1 after
  // scaling, gives pi. The child has no body, so its shape counts for the parent's.
  EXPECT_NEAR(body->Mass(), 2 + kPi, 1e-3f);
  Body2D* kin = Body(Obj("k", {9, 9}), true);
  Box(kin->Object(), {1, 3});
  // A kinematic body reports the mass of its shapes too, here 1 * 3.
  EXPECT_NEAR(kin->Mass(), 3, 1e-4f);
}

TEST_F(PhysicsTest, SpringHoldsABodyUntilItIsSwitchedOffOrRemoved) {
  e.Physics().SetGravity({0, -10});
  SceneObject* anchor = Obj("anchor", {0, 5});
  Body2D* anchorBody = Body(anchor, true);
  SceneObject* eye = Obj("eye", {0, 3});
  Body(eye);
  Circle(eye, 0.25f);
  auto* spring = e.AttachComponent<SpringLink2D>(eye);
  spring->connectedBody = anchorBody;
  spring->frequency = 3;
  spring->dampingRatio = 1;
  // Three seconds at a damping ratio of 1 let the swing die out, so the final height can be
  // compared with the resting one.
  Steps(150);
  // Rest length is the distance when attached (2); gravity stretches it a little:
  // x = g / w^2 = 10 / (2 pi 3)^2 = 0.028.
  EXPECT_NEAR(eye->WorldPosition().y, 3 - 0.028f, 0.01f);
  EXPECT_NEAR(eye->WorldPosition().x, 0, 1e-4f);

  e.SetComponentEnabled(spring, false);
  // Half a second of free fall covers about 10 * 0.5^2 / 2 = 1.25, from 2.97 down to roughly 1.7.
  Steps(25);
  EXPECT_LT(eye->WorldPosition().y, 2.0f);  // falling

  eye->SetWorldPosition({0, 3, 0});
  // Moving the object does not stop its body, so the speed gained in the fall is cleared by hand.
  eye->FindComponent<Body2D>()->SetVelocity({0, 0});
  // The eye is back at distance 2 from the anchor, the same as at attachment, so the same resting
  // height is expected.
  e.SetComponentEnabled(spring, true);
  Steps(150);
  EXPECT_NEAR(eye->WorldPosition().y, 3 - 0.028f, 0.01f);

  DestroyObject(spring);
  Steps(25);
  EXPECT_LT(eye->WorldPosition().y, 2.0f);
}

TEST_F(PhysicsTest, ABodyWithoutShapesWeighsOneSoSpringsAndForcesMoveIt) {
  e.Physics().SetGravity({0, -10});
  SceneObject* anchor = Obj("anchor", {0, 5});
  Body2D* anchorBody = Body(anchor, true);
  SceneObject* eye = Obj("eye", {0, 3});
  Body2D* eyeBody = Body(eye);  // no shape
  auto* spring = e.AttachComponent<SpringLink2D>(eye);
  spring->connectedBody = anchorBody;
  spring->frequency = 3;
  spring->dampingRatio = 1;
  Steps(150);
  // A mass of zero would turn the spring's and the force's divisions into infinities or NaN.
  EXPECT_TRUE(std::isfinite(eyeBody->Velocity().x) && std::isfinite(eyeBody->Velocity().y));
  // The stretch g / w^2 does not contain the mass, so the height is the same as for the eye with a
  // circle.
  EXPECT_NEAR(eye->WorldPosition().y, 3 - 0.028f, 0.01f);
  EXPECT_FLOAT_EQ(eyeBody->Mass(), 1);

  SceneObject* free = Obj("free", {0, 0});
  Body2D* freeBody = Body(free);
  freeBody->gravityScale = 0;
  freeBody->AddForce({50, 0});  // 1 kg: a = 50 for one 0.02 s step
  Steps(1);
  EXPECT_NEAR(freeBody->Velocity().x, 1, 1e-3f);
}

TEST_F(PhysicsTest, SpringFollowsItsConnectedBodyAndDropsWithIt) {
  SceneObject* anchor = Obj("anchor", {0, 0});
  Body2D* anchorBody = Body(anchor, true);
  SceneObject* eye = Obj("eye", {2, 0});
  Body(eye);
  Circle(eye, 0.25f);
  auto* spring = e.AttachComponent<SpringLink2D>(eye);
  spring->connectedBody = anchorBody;
  // Shorter than the distance of 2 at attachment, so an explicit length must win over the measured
  // one and pull the eye in to x 1.
  spring->distance = 1;
  spring->frequency = 4;
  spring->dampingRatio = 1;
  Steps(100);
  EXPECT_NEAR(eye->WorldPosition().x, 1, 0.01f);

  anchor->SetWorldPosition({5, 0, 0});  // a tween or drag moves the kinematic anchor
  Steps(100);
  // The eye trails on the left of the anchor at distance 1, so 5 - 1 = 4.
  EXPECT_NEAR(eye->WorldPosition().x, 4, 0.01f);

  DestroyObject(anchor);  // the connected body goes: the spring holds nothing any more
  // Gives the removal a frame to take effect before the eye is pushed.
  Steps(1);
  eye->FindComponent<Body2D>()->SetVelocity({3, 0});
  Steps(50);
  // With nothing holding it, 3 units per second for 50 steps of 0.02 s carry the eye 3 units from
  // x 4.
  EXPECT_NEAR(eye->WorldPosition().x, 4 + 3, 0.05f);
}

// ---- geometry ----

TEST_F(PhysicsTest, BoxCircleAndPolygonGeometryAgreeWithPicking) {
  SceneObject* parent = Obj("parent", {1, -1});
  // An uneven parent scale combined with a turned child skews the shapes, and the child's negative
  // x scale mirrors them, which reverses the winding of the polygon's points.
  parent->SetLocalAngles({0, 0, 25});
  parent->SetLocalScale({1.5f, 0.8f, 1});
  SceneObject* o = Obj("o", {2, 0.5f}, parent);
  o->SetLocalAngles({0, 0, -60});
  o->SetLocalScale({-1, 1.3f, 1});
  BoxShape2D* box = Box(o, {2, 1});
  box->offset = {0.3f, -0.2f};
  CircleShape2D* circle = Circle(o, 0.7f);
  circle->offset = {-0.5f, 0.4f};
  auto* poly = e.AttachComponent<PolygonShape2D>(o);
  // A concave arrow of 10 points: Box2D takes it in several convex chunks.
  poly->points = {{0, -1},       {1, -1},   {1, 0.4f}, {1.6f, 0.4f},   {0.5f, 1.6f},
                  {-0.6f, 0.4f}, {0, 0.4f}, {0, 0},    {-0.2f, -0.3f}, {0, -0.5f}};
  Steps(1);
  EXPECT_GT(e.Physics().ChunkCount(poly), 1);

  // Counts the hits per shape, because two tests that both answered "outside" for every point
  // would agree as well.
  int inside[3] = {0, 0, 0};
  Shape2D* shapes[3] = {box, circle, poly};
  for (int i = 0; i < 60; ++i) {
    for (int j = 0; j < 60; ++j) {
      // The grid covers x from -2 to about 4.1 and y from -3 to about 3.6. With such uneven
      // spacings a point is unlikely to fall exactly on an edge, where the two answers could
      // differ by rounding.
      Vec2 p{-2.0f + 0.1037f * static_cast<float>(i), -3.0f + 0.1113f * static_cast<float>(j)};
      for (int k = 0; k < 3; ++k) {
        bool pick = shapes[k]->ContainsWorldPoint(p);
        bool geo = e.Physics().ShapeContainsPoint(shapes[k], p);
        EXPECT_EQ(pick, geo) << "shape " << k << " at " << p.x << ", " << p.y;
        inside[k] += pick ? 1 : 0;
      }
    }
  }
  for (int k = 0; k < 3; ++k) EXPECT_GT(inside[k], 20) << "shape " << k;
}

// The number of chunks is given as a range because an outline can be cut in more than one valid
// way. A range of 0 to 0 means the outline must yield no geometry.
struct OutlineCase {
  const char* name;
  std::vector<Vec2> points;
  int minChunks, maxChunks;
};

class Outlines : public PhysicsTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(Outlines, AreSplitIntoUsableChunksOrSkipped) {
  const OutlineCase& c = GetParam();
  SceneObject* o = Obj("o", {0, 0});
  auto* poly = e.AttachComponent<PolygonShape2D>(o);
  poly->points = c.points;
  Steps(1);
  int n = e.Physics().ChunkCount(poly);
  EXPECT_GE(n, c.minChunks);
  EXPECT_LE(n, c.maxChunks);
}

// Places n points on the unit circle, starting at {1, 0}. Negating the index walks the same circle
// the other way round.
std::vector<Vec2> RegularPolygon(int n, bool clockwise) {
  std::vector<Vec2> p;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * static_cast<float>(clockwise ? -i : i) / static_cast<float>(n);
    p.push_back({std::cos(a), std::sin(a)});
  }
  return p;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A Box2D polygon holds at most eight points, so an octagon fits in one chunk. Cutting along a
// line shares two points, so each further chunk adds six: 8 + 6 + 6 = 20 needs at least three.
// Repeated, straight-line and NaN points are dropped, which leaves a plain square in those cases.
// For the crossing outline any count up to two will do.
INSTANTIATE_TEST_SUITE_P(
    Cases, Outlines,
    ::testing::Values(OutlineCase{"Square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 1, 1},
                      OutlineCase{"ClockwiseOctagon", RegularPolygon(8, true), 1, 1},
                      OutlineCase{"TwentyGon", RegularPolygon(20, false), 3, 4},
                      OutlineCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2, 3},
                      OutlineCase{"RepeatedAndStraightPoints",
                                  {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}},
                                  1,
                                  1},
                      OutlineCase{"AllOnALine", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0, 0},
                      OutlineCase{"OnePointRepeated", {{1, 1}, {1, 1}, {1, 1}}, 0, 0},
                      OutlineCase{"TwoPoints", {{0, 0}, {1, 0}}, 0, 0},
                      OutlineCase{"Empty", {}, 0, 0},
                      OutlineCase{"Tiny", {{0, 0}, {1e-4f, 0}, {0, 1e-4f}}, 0, 0},
                      OutlineCase{"NotANumber", {{0, 0}, {kNaN, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
                      OutlineCase{"CrossesItself", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, PolygonAddedAtRunTimeTakesItsSpritesOutline) {
  Sprite sprite;
  sprite.size = {2, 1};
  sprite.outline = {{-1, -0.5f}, {1, -0.5f}, {0, 0.5f}};
  SceneObject* o = Obj("o", {0, 0});
  // The sprite has to be in place before the polygon is attached, since the outline is taken over
  // at that moment.
  e.AttachComponent<SpriteImage>(o)->sprite = &sprite;
  auto* poly = e.AttachComponent<PolygonShape2D>(o);
  poly->SetTrigger(true);
  // Checked before any step, so the points come from attaching and not from stepping the world.
  ASSERT_EQ(poly->points.size(), 3u);
  SceneObject* k = Obj("k", {0.8f, 0.3f});  // inside the sprite's rectangle, outside its outline
  Body(k, true);
  Circle(k, 0.05f);
  OverlapLog* lk = Log(k);
  Steps(1);
  EXPECT_EQ(lk->begins, 0);
  k->SetLocalPosition({0, 0.3f, 0});
  Steps(1);
  // At height 0.3 the triangle reaches only to x 0.2 on either side. The circle was clear of it at
  // 0.8 and is inside at 0.
  EXPECT_EQ(lk->begins, 1);
}

TEST_F(PhysicsTest, ShapeOwnershipFollowsBodiesAndReparenting) {
  SceneObject* spot = Obj("spot", {0, 0});
  Box(spot, {1, 1});
  OverlapLog* ls = Log(spot);
  SceneObject* cart = Obj("cart", {5, 0});
  Body(cart, true);
  SceneObject* zone = Obj("zone", {0, 0});
  Box(zone, {1, 1}, true);
  Steps(1);
  EXPECT_EQ(ls->begins, 0);  // two static shapes

  // Reparenting keeps the world position, so the zone still covers the spot. What changes is the
  // owner: the cart's body now supplies the body that the pair lacked.
  zone->Reparent(cart);  // now it is the cart's, in place
  Steps(1);
  EXPECT_EQ(ls->begins, 1);

  Body2D* body = cart->FindComponent<Body2D>();
  DestroyObject(body);  // static again after the frame
  Steps(1);
  Steps(2);
  // The one stay belongs to the step that formed the pair; none of the three steps after the
  // body's removal adds another.
  EXPECT_EQ(ls->stays, 1);

  Body(zone, true);  // a body on the zone itself
  Steps(1);
  // With its own body the zone satisfies the rule again, and the pair that had ended starts with a
  // new begin.
  EXPECT_EQ(ls->begins, 2);
}

TEST_F(PhysicsTest, UnsafeNumbersAreRefused) {
  SceneObject* o = Obj("o", {0, 0});
  Body2D* body = Body(o);
  Box(o, {1, 1});
  float inf = std::numeric_limits<float>::infinity();
  body->AddForce({kNaN, 0});
  body->SetVelocity({inf, 0});
  e.Physics().SetGravity({0, kNaN});
  // A refused call leaves an error line that names the method.
  EXPECT_TRUE(ErrorLogged("AddForce"));
  EXPECT_TRUE(ErrorLogged("SetVelocity"));
  EXPECT_TRUE(ErrorLogged("SetGravity"));
  Steps(2);
  // The refused values must not have reached the body, because one NaN or infinite speed would
  // spread to the position in the next step.
  EXPECT_TRUE(std::isfinite(o->WorldPosition().x));

  SceneObject* lost = Obj("lost", {kNaN, 0});  // never enters the world; nothing breaks
  Body(lost, true);
  Box(lost, {1, 1}, true);
  SceneObject* zone = Obj("zone", {0, 0});
  Box(zone, {1, 1}, true);
  Steps(2);
  lost->SetLocalPosition({0, 0, 0});
  OverlapLog* ll = Log(lost);
  Steps(1);
  // Once its position is finite, the object joins the world without being attached again. Its
  // trigger and kinematic body pair with the plain box of o and with the static zone.
  EXPECT_EQ(ll->begins, 2);  // o and the zone
}

// ---- determinism ----

std::vector<float> RunPile() {
  Engine e;
  e.Physics().SetGravity({0, -9.81f});
  SceneObject* floor = e.CreateObject("floor");
  e.AttachComponent<BoxShape2D>(floor)->size = {30, 1};
  SceneObject* zone = e.CreateObject("zone");
  zone->SetLocalPosition({0, 2, 0});
  auto* zs = e.AttachComponent<BoxShape2D>(zone);
  zs->size = {4, 1};
  zs->SetTrigger(true);
  std::vector<SceneObject*> items;
  int events = 0;
  auto* log = e.AttachComponent<OverlapLog>(zone);
  log->onBegin = [&](OverlapLog&, Shape2D*) { ++events; };
  for (int i = 0; i < 12; ++i) {
    SceneObject* o = e.CreateObject("i" + std::to_string(i));
    // Spreads the items from x -3 to 2.5 and from y 3 to 12.9, so they land one after another and
    // collide on the way.
    o->SetLocalPosition({-3 + 0.5f * static_cast<float>(i), 3 + 0.9f * static_cast<float>(i), 0});
    o->SetLocalAngles({0, 0, 17.0f * static_cast<float>(i)});
    e.AttachComponent<Body2D>(o);
    if (i % 2)
      e.AttachComponent<CircleShape2D>(o)->radius = 0.4f;
    else
      e.AttachComponent<BoxShape2D>(o)->size = {0.7f, 0.5f};
    items.push_back(o);
  }
  auto* spring = e.AttachComponent<SpringLink2D>(items[3]);
  spring->connectedBody = items[4]->FindComponent<Body2D>();
  // Every third frame is twice as long and neither length is a multiple of the 0.02 s step, so the
  // number of physics steps varies from frame to frame. The whole run lasts about 6.7 s.
  for (int i = 0; i < 300; ++i) e.Step(i % 3 ? 1.0f / 60 : 1.0f / 30);
  std::vector<float> out;
  for (SceneObject* o : items) {
    out.push_back(o->WorldPosition().x);
    out.push_back(o->WorldPosition().y);
    out.push_back(o->WorldAngles().z);
  }
  out.push_back(static_cast<float>(events));
  return out;
}

TEST(PhysicsDeterminism, SameRunTwiceGivesIdenticalPositions) {
  std::vector<float> a = RunPile();
  std::vector<float> b = RunPile();
  ASSERT_EQ(a.size(), b.size());
  // Exact equality is meant here: a tolerance would hide a run that has started to drift.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
  EXPECT_GT(a.back(), 0);  // the pile passed the zone
}

// ---- presses seen by physics steps, with the physics running ----

struct RateCase {
  const char* name;
  std::vector<float> frames;
};

class PressesWithPhysics : public ::testing::TestWithParam<RateCase> {};

TEST_P(PressesWithPhysics, EachPressFiresOneShot) {
  Engine e;
  e.Physics().SetGravity({0, 0});
  SceneObject* bullet = e.CreateTemplate("bullet");
  e.AttachComponent<Body2D>(bullet);
  auto* shape = e.AttachComponent<BoxShape2D>(bullet);
  // An area of 0.04 gives a mass of 0.04, so a force of 20 over one 0.02 s step yields 20 / 0.04 *
  // 0.02 = 10.
  shape->size = {0.2f, 0.2f};
  shape->isTrigger = true;
  SceneObject* target = e.CreateObject("target");
  target->SetLocalPosition({0, 1, 0});
  e.AttachComponent<BoxShape2D>(target)->size = {1, 1};
  int hits = 0;
  e.AttachComponent<OverlapLog>(target)->onBegin = [&](OverlapLog&, Shape2D*) { ++hits; };
  SceneObject* gun = e.CreateObject("gun");
  Gun* g = e.AttachComponent<Gun>(gun);
  g->bullet = bullet;
  g->speed = 20;  // 10 units per second from a 0.04 mass
  const auto& frames = GetParam().frames;
  int presses = 0;
  size_t lastShots = 0;
  for (int i = 0; i < 300; ++i) {
    // Presses start at frames 2, 11, 20 and so on, each released three frames later; the last one
    // falls on frame 299. At 144 frames per second many frames contain no physics step, so a press
    // has to wait for the next step instead of being lost.
    if (i % 9 == 2) {
      e.GetInput().PointerDown({5, 5});
      ++presses;
    }
    if (i % 9 == 5) e.GetInput().PointerUp();
    e.Step(frames[static_cast<size_t>(i) % frames.size()]);
    // A long frame of 0.05 s holds more than one physics step, and the press may be seen by just
    // one of them.
    EXPECT_LE(g->shots.size() - lastShots, 1u) << "frame " << i;
    lastShots = g->shots.size();
  }
  // The last press came in the final frame of the loop. This longer frame lets it fire and lets
  // the last shot cross the 0.4 gap to the target, which takes 0.04 s.
  e.Step(0.1f);
  EXPECT_EQ(static_cast<int>(g->shots.size()), presses);
  EXPECT_EQ(hits, presses);  // every shot passes through the target once
}

INSTANTIATE_TEST_SUITE_P(Rates, PressesWithPhysics,
                         ::testing::Values(RateCase{"fps30", {1 / 30.f}},
                                           RateCase{"fps60", {1 / 60.f}},
                                           RateCase{"fps144", {1 / 144.f}},
                                           RateCase{"uneven", {0.001f, 0.05f, 0.016f, 0.007f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
