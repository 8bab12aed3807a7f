// What the engine keeps between frames instead of working it out again (shapes at rest, the
// active-in-tree flag, the targets of a message) follows every change that affects it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/physics2d.h"
#include "platform/script.h"
#include "platform/shapes.h"
#include "platform/tween.h"
#include "probe.h"

using namespace mg;
using mgtest::Journal;
using mgtest::kFrame;
using mgtest::Probe;

namespace {

// Frame length of the shape tests. A frame this long has to run a physics step, or the zone would
// report no overlaps at all.
constexpr float kStep = 0.02f;

// Counts the overlaps of its object's shapes in the step just run, by the other side's name.
class Touches : public ObjectScript {
  MG_CLASS(Touches, ObjectScript)
 public:
  // Grows with every callback until a reader clears it, so a test clears it just before the step
  // it wants to look at.
  std::vector<std::string> now;
  void OnOverlapStay(Shape2D* other) override { now.push_back(other->Object()->Name()); }
};

// ---- shapes at rest ----

// A trigger "zone" under "holder" under "root", left at rest for a few steps, then changed. A
// kinematic "probe" sits at the origin, a plain static "wall" at (10, 0).
struct Scene {
  // The engine hands out the objects and components below; the struct only points at them and
  // frees none.
  Engine e;
  SceneObject *root, *holder, *zone, *probe, *wall, *carrier;
  BoxShape2D* zoneBox;
  // Null unless the scene was made with bodyOnHolder, so only cases that pass true may use it.
  Body2D* holderBody = nullptr;
  Touches* touches;

  // The zone has no offset of its own, so `start` is also where the zone lies until a case moves
  // something.
  Scene(Vec2 start, bool bodyOnHolder) {
    e.Physics().SetGravity({0, 0});
    root = e.CreateObject("root");
    holder = e.CreateObject("holder", root);
    holder->SetLocalPosition({start.x, start.y, 0});
    if (bodyOnHolder) {
      holderBody = e.AttachComponent<Body2D>(holder);
      // With a body above it the zone is no longer static, which lets it count against the static
      // wall. Kinematic keeps the simulation from moving the holder by itself.
      holderBody->kinematic = true;
    }
    zone = e.CreateObject("zone", holder);
    zoneBox = e.AttachComponent<BoxShape2D>(zone);
    zoneBox->size = {1, 1};
    zoneBox->SetTrigger(true);
    touches = e.AttachComponent<Touches>(zone);

    probe = e.CreateObject("probe");
    // The body is what makes zone and probe a pair that counts while the zone itself has none.
    e.AttachComponent<Body2D>(probe)->kinematic = true;
    e.AttachComponent<BoxShape2D>(probe)->size = {1, 1};
    wall = e.CreateObject("wall");
    wall->SetLocalPosition({10, 0, 0});
    e.AttachComponent<BoxShape2D>(wall)->size = {1, 1};
    carrier = e.CreateObject("carrier");
    // The carrier has a body but no shape, so it cannot turn up in the list of touched names.
    carrier->SetLocalPosition({5, 0, 0});
    e.AttachComponent<Body2D>(carrier)->kinematic = true;
  }
  // What the zone overlaps after one more step.
  std::vector<std::string> Touching() {
    // Cleared before the step, so the result holds the overlaps of that step and nothing older.
    touches->now.clear();
    e.Step(kStep);
    return touches->now;
  }
};

struct RestCase {
  const char* name;
  Vec2 start;
  bool bodyOnHolder;
  std::function<void(Scene&)> change;
  std::vector<std::string> before, after;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name when a test
// fails, instead of the raw bytes of the struct.
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class ShapeAtRest : public ::testing::TestWithParam<RestCase> {};

TEST_P(ShapeAtRest, FollowsTheChange) {
  const RestCase& c = GetParam();
  Scene s(c.start, c.bodyOnHolder);
  // Several steps without a change let the zone come to rest first; a change right after creation
  // would not show that kept shapes are renewed.
  for (int i = 0; i < 4; ++i) s.e.Step(kStep);
  // Guards the start of the case: without it a zone that was in the wrong place all along could
  // pass by having the expected list at the end.
  ASSERT_EQ(s.Touching(), c.before);
  c.change(s);
  s.e.Step(kStep);  // a change made between steps takes effect in the next one
  EXPECT_EQ(s.Touching(), c.after);
}

using Names = std::vector<std::string>;

// Boxes are 1 by 1, so a zone at (5, 0) reaches neither the probe at 0 nor the wall at 10. Made 12
// wide by size or scale it spans -1 to 11 and covers both, but the wall is listed only when a body
// stands above the zone. In the nudge cases 1.05 leaves a gap of 0.05 to the probe, while at 1 the
// edges meet at 0.5, which counts as touching.
INSTANTIATE_TEST_SUITE_P(
    Changes, ShapeAtRest,
    ::testing::Values(
        RestCase{"ParentMoved", {5, 0}, false,
                 [](Scene& s) { s.holder->SetLocalPosition({0, 0, 0}); }, {}, Names{"probe"}},
        RestCase{"GrandparentMoved", {5, 0}, false,
                 [](Scene& s) { s.root->SetWorldPosition({-5, 0, 0}); }, {}, Names{"probe"}},
        RestCase{"ParentMovedAway", {0, 0}, false,
                 [](Scene& s) { s.holder->SetLocalPosition({5, 0, 0}); }, Names{"probe"}, {}},
        RestCase{"ParentScaled", {5, 0}, false,
                 [](Scene& s) { s.holder->SetLocalScale({12, 1, 1}); }, {}, Names{"probe"}},
        RestCase{"ParentTurned", {0, 1.5f}, false,
                 [](Scene& s) {
                   // Holder at (0, 1.5) plus this offset puts the zone at (0, 3), clear of the
                   // probe. Turning the holder by 180 degrees flips the offset to (0, -1.5), which
                   // lands the zone on the origin.
                   s.zone->SetLocalPosition({0, 1.5f, 0});
                   s.e.Step(kStep);
                   s.holder->SetLocalAngles({0, 0, 180});
                 },
                 {}, Names{"probe"}},
        RestCase{"ParentTweened", {5, 0}, false,
                 [](Scene& s) {
                   // Here the engine moves the holder within a frame, not the test between frames.
                   // The 0.01 s tween is over within one 0.02 s step.
                   TweenMove(s.holder, TweenRequest().Position({0, 0, 0}).Time(0.01f));
                 },
                 {}, Names{"probe"}},
        RestCase{"SizeChanged", {5, 0}, false, [](Scene& s) { s.zoneBox->size = {12, 1}; }, {},
                 Names{"probe"}},
        RestCase{"OffsetChanged", {5, 0}, false,
                 [](Scene& s) { s.zoneBox->offset = {-5, 0}; }, {}, Names{"probe"}},
        RestCase{"TriggerCleared", {0, 0}, false, [](Scene& s) { s.zoneBox->SetTrigger(false); },
                 Names{"probe"}, {}},
        RestCase{"ShapeEnabledAgain", {0, 0}, false,
                 [](Scene& s) {
                   // Off for a whole step, so the zone drops out of the physics. Switching it on
                   // has to bring the overlap back although nothing has moved.
                   s.e.SetComponentEnabled(s.zoneBox, false);
                   s.e.Step(kStep);
                   s.e.SetComponentEnabled(s.zoneBox, true);
                 },
                 Names{"probe"}, Names{"probe"}},
        RestCase{"ShapeEnabledAgainAfterAMoveWhileOff", {5, 0}, false,
                 [](Scene& s) {
                   s.e.SetComponentEnabled(s.zoneBox, false);
                   s.e.Step(kStep);
                   // Moved while the shape is off. When it comes back it must be placed by where
                   // the holder is now, (0, 0), and not by where it was when switched off, (5, 0).
                   s.holder->SetLocalPosition({0, 0, 0});
                   s.e.Step(kStep);
                   s.e.SetComponentEnabled(s.zoneBox, true);
                 },
                 {}, Names{"probe"}},
        RestCase{"ObjectSwitchedOnAgainAfterAMoveWhileOff", {5, 0}, false,
                 [](Scene& s) {
                   // The same move while off, but the switch sits two levels up, so the zone
                   // leaves and returns through its parents and its own component stays enabled.
                   s.e.SetObjectActive(s.root, false);
                   s.e.Step(kStep);
                   s.holder->SetLocalPosition({0, 0, 0});
                   s.e.Step(kStep);
                   s.e.SetObjectActive(s.root, true);
                 },
                 {}, Names{"probe"}},
        // A static shape against a static one never counts; with a body on its parent it does.
        RestCase{"BodyAddedToParent", {10, 0}, false,
                 [](Scene& s) { s.e.AttachComponent<Body2D>(s.holder)->kinematic = true; }, {},
                 Names{"wall"}},
        RestCase{"BodyOfParentRemoved", {10, 0}, true,
                 [](Scene& s) { s.e.DestroyObject(s.holderBody); }, Names{"wall"}, {}},
        RestCase{"BodyOfParentSwitchedOff", {10, 0}, true,
                 [](Scene& s) { s.e.SetComponentEnabled(s.holderBody, false); }, Names{"wall"},
                 {}},
        RestCase{"BodyOfParentSwitchedOnAgain", {10, 0}, true,
                 [](Scene& s) {
                   // The zone lies on the wall and counts only through the holder's body. After a
                   // step as a static shape it has to be tied to that body again.
                   s.e.SetComponentEnabled(s.holderBody, false);
                   s.e.Step(kStep);
                   s.e.SetComponentEnabled(s.holderBody, true);
                 },
                 Names{"wall"}, Names{"wall"}},
        // Under a kinematic carrier the zone belongs to it and goes where it goes.
        RestCase{"ReparentedUnderAMovedBody", {5, 0}, false,
                 [](Scene& s) {
                   // Holder and carrier both stand at (5, 0), so the zone is at (5, 0) after the
                   // reparenting whether its local or its world place is kept. Only the carrier's
                   // later move brings it to the probe.
                   s.zone->Reparent(s.carrier);
                   s.e.Step(kStep);
                   s.carrier->SetLocalPosition({0, 0, 0});
                 },
                 {}, Names{"probe"}},
        RestCase{"ShapeMarkedForRemoval", {0, 0}, false,
                 [](Scene& s) { s.e.DestroyObject(s.zoneBox); }, Names{"probe"}, {}},
        RestCase{"TriggerClearedThenSetAgain", {0, 0}, false,
                 [](Scene& s) {
                   // Without the trigger flag the pair reports no stay. The step in between makes
                   // the engine take in the cleared flag before it is set again.
                   s.zoneBox->SetTrigger(false);
                   s.e.Step(kStep);
                   s.zoneBox->SetTrigger(true);
                 },
                 Names{"probe"}, Names{"probe"}},
        // Moved by less than the margin the broad phase keeps around a shape: still followed.
        RestCase{"ParentNudgedIntoTouch", {1.05f, 0}, false,
                 [](Scene& s) { s.holder->SetLocalPosition({1, 0, 0}); }, {}, Names{"probe"}},
        RestCase{"ParentNudgedOutOfTouch", {1, 0}, false,
                 [](Scene& s) { s.holder->SetLocalPosition({1.05f, 0, 0}); }, Names{"probe"}, {}},
        RestCase{"TriggerFieldCleared", {0, 0}, false,
                 [](Scene& s) { s.zoneBox->isTrigger = false; }, Names{"probe"}, {}},
        RestCase{"SizeChangedOnAShapeOfABody", {5, 0}, true,
                 [](Scene& s) { s.zoneBox->size = {12, 1}; }, {}, Names{"probe", "wall"}},
        RestCase{"SizeChangedWhileOffThenSwitchedOn", {5, 0}, false,
                 [](Scene& s) {
                   s.e.SetComponentEnabled(s.zoneBox, false);
                   s.e.Step(kStep);
                   // The new width is set while the shape is off, so switching it on must build
                   // the box from the present size: 12 wide around 5 reaches back to -1.
                   s.zoneBox->size = {12, 1};
                   s.e.Step(kStep);
                   s.e.SetComponentEnabled(s.zoneBox, true);
                 },
                 {}, Names{"probe"}},
        // The second change is followed as well as the first.
        RestCase{"OffsetChangedTwiceOverTwoSteps", {5, 0}, false,
                 [](Scene& s) {
                   // This puts the zone on the probe for one step and the second value takes it
                   // back to (5, 0). An engine that followed only the first change would still
                   // report the probe.
                   s.zoneBox->offset = {-5, 0};
                   s.e.Step(kStep);
                   s.zoneBox->offset = {0, 0};
                 },
                 {}, {}},
        RestCase{"SizeCopiedThroughTheRegistry", {5, 0}, false,
                 [](Scene& s) {
                   SceneObject* other = s.e.CreateObject("wide");
                   // Switched off before it gets its box, so it serves only as the source of the
                   // value and takes no part in the overlaps.
                   s.e.SetObjectActive(other, false);
                   auto* wide = s.e.AttachComponent<BoxShape2D>(other);
                   wide->size = {12, 1};
                   // The field copy wants a map for references to objects and components. This one
                   // maps each to itself, so nothing is redirected.
                   struct Same : CloneMap {
                     SceneObject* MapObject(SceneObject* o) const override { return o; }
                     Component* MapComponent(Component* c) const override { return c; }
                   } same;
                   // The target comes first and the source second. The size reaches the zone
                   // through the class's field table and not through an assignment in code, and
                   // the shape has to follow all the same.
                   BoxShape2D::StaticClass().FindField("size")->copy(*s.zoneBox, *wide, same);
                 },
                 {}, Names{"probe"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeAtRest, AMovedParentCarriesTheShapesOfItsWholeSubtreeAndNoOthers) {
  Engine e;
  e.Physics().SetGravity({0, 0});
  SceneObject* probe = e.CreateObject("probe");
  e.AttachComponent<Body2D>(probe)->kinematic = true;
  e.AttachComponent<BoxShape2D>(probe)->size = {1, 1};
  // Two triggers deep under "mover", one beside it that stays put.
  SceneObject* mover = e.CreateObject("mover");
  mover->SetLocalPosition({5, 0, 0});
  // The inner call makes "mid" and hands it on as the parent, so "deep" lies two levels below the
  // object that moves.
  SceneObject* deep = e.CreateObject("deep", e.CreateObject("mid", mover));
  SceneObject* stay = e.CreateObject("stay");
  stay->SetLocalPosition({-5, 0, 0});
  for (SceneObject* o : {deep, stay}) {
    auto* b = e.AttachComponent<BoxShape2D>(o);
    b->size = {1, 1};
    b->SetTrigger(true);
  }
  // The listener sits on the probe this time, so one list names whichever triggers reach it.
  auto* log = e.AttachComponent<Touches>(probe);
  for (int i = 0; i < 3; ++i) e.Step(kStep);
  mover->SetLocalPosition({0, 0, 0});
  e.Step(kStep);
  // The step before this one takes in the move. Clearing here leaves only the overlaps of the
  // settled step that follows.
  log->now.clear();
  e.Step(kStep);
  // "stay" is missing from the list, which shows that moving one tree did not drag along a trigger
  // outside it.
  EXPECT_EQ(log->now, (Names{"deep"}));
  // Moved back while the frame's removals ran in between: still followed.
  mover->SetLocalPosition({5, 0, 0});
  // Both triggers change places in the same step: "deep" leaves for (5, 0) and "stay" arrives from
  // (-5, 0).
  stay->SetLocalPosition({0, 0, 0});
  e.Step(kStep);
  log->now.clear();
  e.Step(kStep);
  EXPECT_EQ(log->now, (Names{"stay"}));
}

// Triggers without a body come and go in numbers; those left keep their overlaps.
TEST(ShapeAtRest, ManyTriggersComingAndGoingKeepTheirOverlaps) {
  Engine e;
  e.Physics().SetGravity({0, 0});
  SceneObject* probe = e.CreateObject("probe");
  e.AttachComponent<Body2D>(probe)->kinematic = true;
  e.AttachComponent<BoxShape2D>(probe)->size = {1, 1};
  auto* log = e.AttachComponent<Touches>(probe);
  // Makes a 1 by 1 static trigger with no body at the given place. It can be called between steps,
  // which is how "second" joins late.
  auto trigger = [&](const std::string& name, Vec2 at) {
    SceneObject* o = e.CreateObject(name);
    o->SetLocalPosition({at.x, at.y, 0});
    auto* b = e.AttachComponent<BoxShape2D>(o);
    b->size = {1, 1};
    b->SetTrigger(true);
    return o;
  };
  std::vector<SceneObject*> far;
  // They stand at x = 20, 22 and so on up to 158. Being 2 apart and 1 wide, they touch neither
  // each other nor the probe.
  for (int i = 0; i < 70; ++i) far.push_back(trigger("far" + std::to_string(i), {20.0f + i * 2, 0}));
  trigger("first", {0, 0});
  for (int i = 0; i < 3; ++i) e.Step(kStep);
  // Marks the 35 with even numbers; the next step removes them. Their pointers in `far` must not
  // be used after that, so the test goes on with far[1].
  for (int i = 0; i < 70; i += 2) e.DestroyObject(far[static_cast<size_t>(i)]);
  e.Step(kStep);
  // A new trigger arrives after the removals while a surviving one moves in from x = 22, so both
  // adding and moving are tried on the thinned-out set.
  trigger("second", {0.2f, 0});
  far[1]->SetLocalPosition({-0.2f, 0, 0});
  e.Step(kStep);
  log->now.clear();
  e.Step(kStep);
  std::vector<std::string> seen = log->now;
  // The order of the callbacks is not what is tested, so the names are sorted before the
  // comparison.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (Names{"far1", "first", "second"}));
}

// Each kind of shape follows a new value of each field its geometry is built from: a static
// trigger at (5, 0) is edited until it covers the origin.
struct FieldCase {
  const char* name;
  std::function<Shape2D*(Engine&, SceneObject*)> make;
  // Gets the base type and casts down to the concrete one without a check, so each case must pair
  // it with a `make` that attaches that very kind of shape.
  std::function<void(Shape2D*)> edit;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class ShapeField2D : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ShapeField2D, ANewValueReshapesTheShapeAtTheNextStep) {
  const FieldCase& c = GetParam();
  Engine e;
  e.Physics().SetGravity({0, 0});
  SceneObject* o = e.CreateObject("zone");
  o->SetLocalPosition({5, 0, 0});
  Shape2D* shape = c.make(e, o);
  shape->SetTrigger(true);
  for (int i = 0; i < 3; ++i) e.Step(kStep);
  // The origin has to lie outside at first, or the checks after the edit would pass without any
  // change.
  ASSERT_FALSE(e.Physics().ShapeContainsPoint(shape, {0, 0}));
  c.edit(shape);
  // Asked before a step has run, so the query itself must see the new field value.
  EXPECT_TRUE(e.Physics().ShapeContainsPoint(shape, {0, 0}));
  e.Step(kStep);
  // Asked once more because a step that put back the geometry kept from before the edit would undo
  // the change.
  EXPECT_TRUE(e.Physics().ShapeContainsPoint(shape, {0, 0})) << "kept after the step";
}

Shape2D* MakeBox(Engine& e, SceneObject* o) {
  auto* b = e.AttachComponent<BoxShape2D>(o);
  b->size = {1, 1};
  return b;
}
// The radius stays at its default, which must be below 5 or the circle at (5, 0) would hold the
// origin from the start.
Shape2D* MakeCircle(Engine& e, SceneObject* o) { return e.AttachComponent<CircleShape2D>(o); }
Shape2D* MakePolygon(Engine& e, SceneObject* o) {
  auto* p = e.AttachComponent<PolygonShape2D>(o);
  p->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};
  return p;
}

// Every edit makes the shape at (5, 0) hold the origin. The 12 wide box and the circle of radius 6
// both reach back to x = -1, and an offset of -5 centres a shape on the origin.
INSTANTIATE_TEST_SUITE_P(
    Fields, ShapeField2D,
    ::testing::Values(
        FieldCase{"BoxSize", MakeBox, [](Shape2D* s) { static_cast<BoxShape2D*>(s)->size = {12, 1}; }},
        FieldCase{"BoxOffset", MakeBox, [](Shape2D* s) { s->offset = {-5, 0}; }},
        FieldCase{"CircleRadius", MakeCircle,
                  [](Shape2D* s) { static_cast<CircleShape2D*>(s)->radius = 6; }},
        FieldCase{"CircleOffset", MakeCircle, [](Shape2D* s) { s->offset = {-5, 0}; }},
        FieldCase{"PolygonPoints", MakePolygon,
                  [](Shape2D* s) {
                    // From the object at x = 5 these corners span -1 to 6 across and -1 to 1 in
                    // height, so the origin is inside. The number of points changes too, from
                    // three to four.
                    static_cast<PolygonShape2D*>(s)->points = {{-6, -1}, {1, -1}, {1, 1}, {-6, 1}};
                  }},
        FieldCase{"PolygonOffset", MakePolygon, [](Shape2D* s) { s->offset = {-5, 0}; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- active in tree ----

struct ActiveCase {
  const char* name;
  // Returns the object to examine. It must carry a Probe, since the test asserts that it finds
  // one.
  std::function<SceneObject*(Engine&, SceneObject* root, SceneObject* mid, SceneObject* leaf)> change;
  // The state expected of the object that was returned, which in some cases is a late child or a
  // clone and not the leaf.
  bool leafActive;
};

void PrintTo(const ActiveCase& c, std::ostream* os) { *os << c.name; }

class ActiveInTree : public ::testing::TestWithParam<ActiveCase> {};

// root > mid > leaf, the leaf with a probe that notes its frames. The change returns the object
// to look at (the leaf unless it made another).
TEST_P(ActiveInTree, FollowsEveryChangeOfTheObjectOrItsParents) {
  const ActiveCase& c = GetParam();
  // The journal is shared by all tests in the program, so lines of an earlier one have to go
  // first.
  Journal().clear();
  Engine e;
  SceneObject* root = e.CreateObject("root");
  SceneObject* mid = e.CreateObject("mid", root);
  SceneObject* leaf = e.CreateObject("leaf", mid);
  e.AttachComponent<Probe>(leaf)->label = "leaf";
  e.Step(kFrame);
  SceneObject* look = c.change(e, root, mid, leaf);
  Probe* p = look->FindComponent<Probe>();
  ASSERT_NE(p, nullptr);
  // Turned on only now and only for this probe. A line with its label therefore comes from it,
  // even when a clone and its original carry the same label.
  p->noteFrames = true;
  // Two frames, because an object made by the change may spend its first one on being started.
  e.Step(kFrame);
  e.Step(kFrame);
  EXPECT_EQ(look->IsActiveInTree(), c.leafActive);
  // The flag alone could be right while the engine still runs or skips the script, so the journal
  // is checked for the same answer.
  bool ran = std::find(Journal().begin(), Journal().end(), p->label + ".frame") != Journal().end();
  EXPECT_EQ(ran, c.leafActive);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ActiveInTree,
    ::testing::Values(
        ActiveCase{"RootSwitchedOff",
                   [](Engine& e, SceneObject* root, SceneObject*, SceneObject* leaf) {
                     e.SetObjectActive(root, false);
                     return leaf;
                   },
                   false},
        ActiveCase{"RootSwitchedOnAgain",
                   [](Engine& e, SceneObject* root, SceneObject*, SceneObject* leaf) {
                     e.SetObjectActive(root, false);
                     // The frame in between lets the engine work with the tree switched off, so
                     // switching on has to undo a state already in use.
                     e.Step(kFrame);
                     e.SetObjectActive(root, true);
                     return leaf;
                   },
                   true},
        ActiveCase{"SwitchedOffItselfStaysOffWhenTheRootComesBack",
                   [](Engine& e, SceneObject* root, SceneObject*, SceneObject* leaf) {
                     // The leaf has a switch of its own besides what it gets from above. Turning
                     // the root off and on must leave that switch alone.
                     e.SetObjectActive(leaf, false);
                     e.SetObjectActive(root, false);
                     e.SetObjectActive(root, true);
                     return leaf;
                   },
                   false},
        ActiveCase{"MiddleOffThenRootOffAndOnStaysOff",
                   [](Engine& e, SceneObject* root, SceneObject* mid, SceneObject* leaf) {
                     // The leaf's own switch stays on here; it is the middle object that holds it
                     // back after the root returns.
                     e.SetObjectActive(mid, false);
                     e.SetObjectActive(root, false);
                     e.SetObjectActive(root, true);
                     return leaf;
                   },
                   false},
        ActiveCase{"MovedUnderAnInactiveObject",
                   [](Engine& e, SceneObject*, SceneObject*, SceneObject* leaf) {
                     SceneObject* off = e.CreateObject("off");
                     e.SetObjectActive(off, false);
                     // The leaf's own switch is not touched. Only its new parent makes it
                     // inactive.
                     leaf->Reparent(off);
                     return leaf;
                   },
                   false},
        ActiveCase{"MovedOutFromUnderAnInactiveObject",
                   [](Engine& e, SceneObject* root, SceneObject*, SceneObject* leaf) {
                     e.SetObjectActive(root, false);
                     // With a null parent the leaf becomes a root, so the inactive tree it came
                     // from no longer counts.
                     leaf->Reparent(nullptr);
                     return leaf;
                   },
                   true},
        ActiveCase{"CreatedUnderAnInactiveObject",
                   [](Engine& e, SceneObject*, SceneObject* mid, SceneObject*) {
                     e.SetObjectActive(mid, false);
                     // No switch is flipped after this, so the state has to be right from the
                     // moment the object is created under its parent.
                     SceneObject* late = e.CreateObject("late", mid);
                     e.AttachComponent<Probe>(late)->label = "late";
                     return late;
                   },
                   false},
        ActiveCase{"CreatedUnderAnInactiveObjectThenSwitchedOn",
                   [](Engine& e, SceneObject*, SceneObject* mid, SceneObject*) {
                     e.SetObjectActive(mid, false);
                     SceneObject* late = e.CreateObject("late", mid);
                     e.AttachComponent<Probe>(late)->label = "late";
                     // The probe was attached while its tree was off. It still has to start and
                     // get a frame once the tree is on.
                     e.SetObjectActive(mid, true);
                     return late;
                   },
                   true},
        ActiveCase{"ClonedFromATreeWithAnInactiveMiddle",
                   [](Engine& e, SceneObject* root, SceneObject* mid, SceneObject*) {
                     e.SetObjectActive(mid, false);
                     // The clone takes over the middle object's own off switch. Child 0 of the
                     // copied root is the copied middle, and child 0 of that is the copied leaf.
                     SceneObject* copy = e.CloneObject(root);
                     return copy->ChildAt(0)->ChildAt(0);
                   },
                   false},
        ActiveCase{"ClonedFromATreeWithAnInactiveMiddleThenSwitchedOn",
                   [](Engine& e, SceneObject* root, SceneObject* mid, SceneObject*) {
                     e.SetObjectActive(mid, false);
                     SceneObject* copy = e.CloneObject(root);
                     // Switches the middle of the copy only; the original middle stays off. The
                     // copied leaf must follow its own parent and not the one it was copied from.
                     e.SetObjectActive(copy->ChildAt(0), true);
                     return copy->ChildAt(0)->ChildAt(0);
                   },
                   true},
        ActiveCase{"ClonedFromATemplate",
                   [](Engine& e, SceneObject*, SceneObject*, SceneObject*) {
                     SceneObject* t = e.CreateTemplate("t");
                     SceneObject* child = e.CreateTemplateChild(t, "child");
                     e.AttachComponent<Probe>(child)->label = "child";
                     // What comes out of a template has to be active in the scene and have its
                     // scripts run, children included.
                     SceneObject* copy = e.CloneObject(t);
                     return copy->ChildAt(0);
                   },
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- scripts whose hooks run each frame ----

// Three probes a, b, c in attachment order on objects oa, ob, oc (ob under "parent"), started,
// noting their frames; a change, then the frames of the next two frames, in order.
struct HookCase {
  const char* name;
  std::function<void(Engine&, std::vector<Probe*>&, SceneObject* parent)> change;
  std::vector<std::string> next;  // the frames noted in the next frame
};

void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class FrameHooks : public ::testing::TestWithParam<HookCase> {};

TEST_P(FrameHooks, RunForExactlyTheScriptsThatAreOnInAttachmentOrder) {
  const HookCase& c = GetParam();
  Journal().clear();
  Engine e;
  SceneObject* parent = e.CreateObject("parent");
  std::vector<Probe*> probes;
  for (const char* label : {"a", "b", "c"}) {
    // Only "ob" goes under the parent, so switching the parent takes out the middle one of the
    // three scripts and leaves its neighbours running.
    SceneObject* o = e.CreateObject(std::string("o") + label, *label == 'b' ? parent : nullptr);
    Probe* p = e.AttachComponent<Probe>(o);
    p->label = label;
    p->noteFrames = true;
    probes.push_back(p);
  }
  e.Step(kFrame);
  e.Step(kFrame);
  c.change(e, probes, parent);
  // Some changes step frames of their own, so the journal is emptied after the change and holds
  // just the one frame that follows.
  Journal().clear();
  e.Step(kFrame);
  std::vector<std::string> frames;
  // Probes can note other things as well. Only lines that end in the six characters ".frame" and
  // have a label before them are kept, in the order they were written.
  for (const std::string& line : Journal())
    if (line.size() > 6 && line.compare(line.size() - 6, 6, ".frame") == 0) frames.push_back(line);
  EXPECT_EQ(frames, c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameHooks,
    ::testing::Values(
        HookCase{"Nothing", [](Engine&, std::vector<Probe*>&, SceneObject*) {},
                 Names{"a.frame", "b.frame", "c.frame"}},
        HookCase{"Disabled",
                 [](Engine& e, std::vector<Probe*>& p, SceneObject*) {
                   e.SetComponentEnabled(p[1], false);
                 },
                 Names{"a.frame", "c.frame"}},
        HookCase{"EnabledAgainKeepsItsPlace",
                 [](Engine& e, std::vector<Probe*>& p, SceneObject*) {
                   e.SetComponentEnabled(p[1], false);
                   // A frame passes without b. When it returns it must run between a and c again
                   // and not behind c.
                   e.Step(kFrame);
                   e.SetComponentEnabled(p[1], true);
                 },
                 Names{"a.frame", "b.frame", "c.frame"}},
        HookCase{"ParentSwitchedOff",
                 [](Engine& e, std::vector<Probe*>&, SceneObject* parent) {
                   e.SetObjectActive(parent, false);
                 },
                 Names{"a.frame", "c.frame"}},
        HookCase{"ParentSwitchedOnAgain",
                 [](Engine& e, std::vector<Probe*>&, SceneObject* parent) {
                   e.SetObjectActive(parent, false);
                   // The same return to the middle place, this time caused by the parent's switch
                   // while the script itself stays enabled.
                   e.Step(kFrame);
                   e.SetObjectActive(parent, true);
                 },
                 Names{"a.frame", "b.frame", "c.frame"}},
        HookCase{"EnabledAgainAfterAnEarlierOneWasRemoved",
                 [](Engine& e, std::vector<Probe*>& p, SceneObject*) {
                   // c is off while a is removed, so it moves from third to second place without
                   // running. Switching it on must use the new place.
                   e.SetComponentEnabled(p[2], false);
                   e.Step(kFrame);
                   e.DestroyObject(p[0]);
                   e.Step(kFrame);  // the removal renumbers the scripts
                   e.SetComponentEnabled(p[2], true);
                 },
                 Names{"b.frame", "c.frame"}},
        HookCase{"MarkedForRemoval",
                 [](Engine& e, std::vector<Probe*>& p, SceneObject*) { e.DestroyObject(p[0]); },
                 Names{"b.frame", "c.frame"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Within one pass each script is looked at when its turn comes: one switched on by an earlier
// handler runs in the same pass when it comes later, and from the next frame when it came before.
TEST(FrameHooks, AScriptSwitchedOnByAHandlerRunsWhenItsTurnIsStillToCome) {
  Journal().clear();
  Engine e;
  SceneObject* o = e.CreateObject("o");
  // The order of attachment is the point here: "before", then the switcher, then "after". It
  // decides whose turn is past when the switcher runs.
  Probe* before = e.AttachComponent<Probe>(o);
  before->label = "before";
  auto* switcher = e.AttachComponent<mgtest::Hooked>(o);
  Probe* after = e.AttachComponent<Probe>(o);
  after->label = "after";
  for (Probe* p : {before, after}) p->noteFrames = true;
  e.Step(kFrame);
  e.Step(kFrame);
  for (Probe* p : {before, after}) e.SetComponentEnabled(p, false);
  // A frame with both switched off, so the handler below brings back scripts that the engine has
  // already left out.
  e.Step(kFrame);
  bool once = true;
  switcher->onFrame = [&](mgtest::Hooked&) {
    // The exchange returns the old value and stores false, so the handler acts in one frame only
    // and later calls return at once.
    if (!std::exchange(once, false)) return;
    for (Probe* p : {before, after}) e.SetComponentEnabled(p, true);
  };
  Journal().clear();
  e.Step(kFrame);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "after.frame"), 1);
  // Its turn had passed when the switcher enabled it, so it has to wait for the next frame.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "before.frame"), 0);
  e.Step(kFrame);
  // The journal was not cleared in between, so a count of one says both that it ran in the second
  // frame and that it did not run in the first.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "before.frame"), 1);
}

TEST(FrameHooks, AScriptSwitchedOffByAnEarlierHandlerMissesThatPass) {
  Journal().clear();
  Engine e;
  SceneObject* o = e.CreateObject("o");
  auto* switcher = e.AttachComponent<mgtest::Hooked>(o);
  Probe* later = e.AttachComponent<Probe>(o);
  later->label = "later";
  later->noteFrames = true;
  e.Step(kFrame);
  e.Step(kFrame);
  // The switched object carries the switcher too, so the handler turns off its own script in the
  // middle of the pass.
  switcher->onFrame = [&](mgtest::Hooked&) { e.SetObjectActive(o, false); };
  Journal().clear();
  e.Step(kFrame);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "later.frame"), 0);
}

// ---- scripts whose physics hook runs ----

// Ways a class can come by its physics hook: its own (declared where MG_CLASS left the access
// private), a base's, its own calling the base's, or none (the base's empty one).
class OwnStep : public ObjectScript {
  MG_CLASS(OwnStep, ObjectScript)
  void OnPhysicsStep() override { Journal().push_back("own"); }
};
class InheritedStep : public OwnStep {
  MG_CLASS(InheritedStep, OwnStep)
};
class StepCallingBase : public ObjectScript {
  MG_CLASS(StepCallingBase, ObjectScript)
 public:
  void OnPhysicsStep() override {
    // A call to the empty base hook does not make this class one without a hook; it overrides the
    // method and so has to be stepped.
    ObjectScript::OnPhysicsStep();
    Journal().push_back("calls base");
  }
};
class StepSwitcher : public ObjectScript {
  MG_CLASS(StepSwitcher, ObjectScript)
 public:
  // May be left empty, in which case the physics step does nothing.
  std::function<void()> onStep;
  void OnPhysicsStep() override {
    if (onStep) onStep();
  }
};
class NoStep : public ObjectScript {
  MG_CLASS(NoStep, ObjectScript)
 public:
  // The line shows that a script left out of the physics pass still gets its frame.
  void OnFrame() override { Journal().push_back("no step.frame"); }
};

TEST(PhysicsHooks, RunForEveryClassThatHasOneAndAreLeftOutOnlyForTheBaseOnesEmptyHook) {
  // The answer belongs to the class, so it is asked without an engine or an instance. An inherited
  // hook counts as much as one declared in the class itself.
  EXPECT_TRUE(OwnStep::StaticClass().RunsPhysicsStep());
  EXPECT_TRUE(InheritedStep::StaticClass().RunsPhysicsStep());
  EXPECT_TRUE(StepCallingBase::StaticClass().RunsPhysicsStep());
  EXPECT_FALSE(NoStep::StaticClass().RunsPhysicsStep());
  EXPECT_FALSE(ObjectScript::StaticClass().RunsPhysicsStep());

  Journal().clear();
  EngineConfig config;
  config.physicsStep = kFrame;  // one physics step a frame
  Engine e(config);
  SceneObject* o = e.CreateObject("o");
  e.AttachComponent<OwnStep>(o);
  e.AttachComponent<NoStep>(o);
  e.AttachComponent<InheritedStep>(o);
  e.AttachComponent<StepCallingBase>(o);
  e.Step(kFrame);
  // The first frame starts the scripts, and what it noted is dropped.
  Journal().clear();
  e.Step(kFrame);
  // The two "own" lines come from OwnStep and InheritedStep, with nothing from the NoStep attached
  // between them. Its frame line is last although it was attached second, because the physics pass
  // runs before the frame pass.
  EXPECT_EQ(Journal(), (Names{"own", "own", "calls base", "no step.frame"}));
}

// A script left out of the physics pass and switched off by a physics hook misses the frame
// pass, and runs again once switched on.
TEST(PhysicsHooks, AScriptLeftOutOfThePhysicsPassFollowsASwitchMadeInIt) {
  Journal().clear();
  EngineConfig config;
  config.physicsStep = kFrame;
  Engine e(config);
  SceneObject* o = e.CreateObject("o");
  auto* switcher = e.AttachComponent<StepSwitcher>(o);
  auto* idle = e.AttachComponent<NoStep>(o);
  e.Step(kFrame);
  e.Step(kFrame);
  bool on = false;
  // `on` is captured by reference, so the loop below picks what the next physics step does by
  // setting the variable.
  switcher->onStep = [&] { e.SetComponentEnabled(idle, on); };
  // The script starts out enabled, so each of the four rounds is a real switch, in both directions
  // twice.
  for (bool next : {false, true, false, true}) {
    on = next;
    Journal().clear();
    e.Step(kFrame);
    // The switch made in the physics pass has to show in the frame pass of the same frame, not one
    // frame later.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "no step.frame"), next ? 1 : 0)
        << "switched " << (next ? "on" : "off");
  }
}

// The physics pass is left out while no script that may run has a physics hook of its own: a
// stepping script that comes back, or a new one, is stepped again. One OwnStep (and a NoStep
// beside it) on "o" under "parent", started; a change, then the steps of the next frame.
struct StepCase {
  const char* name;
  std::function<void(Engine&, SceneObject* parent, SceneObject* o, OwnStep*)> change;
  long steps;  // "own" lines in the next frame
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class PhysicsPass : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsPass, FollowsTheScriptsThatHaveAPhysicsHook) {
  const StepCase& c = GetParam();
  EngineConfig config;
  config.physicsStep = kFrame;
  Engine e(config);
  SceneObject* parent = e.CreateObject("parent");
  SceneObject* o = e.CreateObject("o", parent);
  // This one has no physics hook, so once the OwnStep is gone or off the object still has a
  // running script but the physics pass has no work.
  e.AttachComponent<NoStep>(o);
  auto* stepping = e.AttachComponent<OwnStep>(o);
  e.Step(kFrame);
  e.Step(kFrame);
  // The script has been started and stepped by now. Whatever the change does, the count below is
  // taken from a single frame after it.
  c.change(e, parent, o, stepping);
  Journal().clear();
  e.Step(kFrame);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "own"), c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsPass,
    ::testing::Values(
        StepCase{"Nothing", [](Engine&, SceneObject*, SceneObject*, OwnStep*) {}, 1},
        StepCase{"SwitchedOff",
                 [](Engine& e, SceneObject*, SceneObject*, OwnStep* s) {
                   e.SetComponentEnabled(s, false);
                   e.Step(kFrame);
                 },
                 0},
        StepCase{"SwitchedOnAgain",
                 [](Engine& e, SceneObject*, SceneObject*, OwnStep* s) {
                   e.SetComponentEnabled(s, false);
                   // One frame without any stepping script, so that the physics pass is left out
                   // before it is needed again.
                   e.Step(kFrame);
                   e.SetComponentEnabled(s, true);
                 },
                 1},
        StepCase{"ParentSwitchedOnAgain",
                 [](Engine& e, SceneObject* parent, SceneObject*, OwnStep*) {
                   e.SetObjectActive(parent, false);
                   // Here the stepping script stays enabled itself; its return has to be noticed
                   // through the parent.
                   e.Step(kFrame);
                   e.SetObjectActive(parent, true);
                 },
                 1},
        StepCase{"RemovedThenAnotherAdded",
                 [](Engine& e, SceneObject*, SceneObject* o, OwnStep* s) {
                   e.DestroyObject(s);
                   // The first of these frames carries out the removal and the second runs with no
                   // stepping script left. Only then does a new one arrive.
                   e.Step(kFrame);
                   e.Step(kFrame);
                   e.AttachComponent<OwnStep>(o);
                   e.Step(kFrame);  // its first frame starts it
                 },
                 1},
        StepCase{"SwitchedOffWhileRemovedOnesLeaveAndComeBack",
                 [](Engine& e, SceneObject*, SceneObject* o, OwnStep* s) {
                   // Two stepping scripts leave in one frame, the first by being switched off and
                   // the second by removal. The removal must not make the engine forget the first,
                   // which alone comes back and gives one line.
                   auto* second = e.AttachComponent<OwnStep>(o);
                   e.Step(kFrame);
                   e.SetComponentEnabled(s, false);
                   e.DestroyObject(second);
                   e.Step(kFrame);
                   e.Step(kFrame);
                   e.SetComponentEnabled(s, true);
                 },
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- targets of a message ----

// Answers "Hit" with its label; "Grow" attaches another one to its object.
class Answer : public ObjectScript {
  MG_CLASS(Answer, ObjectScript)
 public:
  std::string label;
  std::function<void(Answer&)> onHit;
  void Hit() {
    // Noted before the handler runs, so lines from a message sent inside the handler follow this
    // one.
    Journal().push_back(label);
    if (auto run = onHit) run(*this);  // a copy: the handler may clear its own
  }
  // Registers the method under its name; a send by name finds it through this entry.
  static void Describe(ClassBuilder<Answer>& c) { c.Method("Hit", &Answer::Hit); }
};

class Silent : public ObjectScript {
  MG_CLASS(Silent, ObjectScript)
};

class MessageTargets : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Answer* Add(const std::string& label) {
    auto* a = e.AttachComponent<Answer>(o);
    a->label = label;
    return a;
  }
  std::vector<std::string> Send(const char* method = "Hit") {
    // Clears the journal first and returns a copy, so each result holds the lines of one send and
    // a later send cannot alter it. A handler must not call this, as it would wipe the lines of
    // the send in progress.
    Journal().clear();
    e.SendByName(o, method);
    return Journal();
  }
  // Must stay above `o`: members are initialised in the order they are declared, and `o` is
  // created from this engine.
  Engine e;
  SceneObject* o = e.CreateObject("o");
};

TEST_F(MessageTargets, AComponentAddedAfterASendIsReachedByTheNext) {
  Add("a");
  EXPECT_EQ(Send(), (Names{"a"}));
  // A component without the method sits between the two answers, so the places of the targets are
  // not simply 0 and 1.
  e.AttachComponent<Silent>(o);
  Add("b");
  EXPECT_EQ(Send(), (Names{"a", "b"}));
}

TEST_F(MessageTargets, AComponentRemovedBetweenSendsIsNotReachedAndTheOthersStillAre) {
  Add("a");
  Answer* b = Add("b");
  e.AttachComponent<Silent>(o);
  Add("c");
  EXPECT_EQ(Send(), (Names{"a", "b", "c"}));
  e.DestroyObject(b);
  EXPECT_EQ(Send(), (Names{"a", "b", "c"}));  // removal pending: still there until the frame ends
  e.Step(kFrame);
  // The removal has moved "c" up one place. It must still be found, and the pointer `b` may no
  // longer be used.
  EXPECT_EQ(Send(), (Names{"a", "c"}));
}

TEST_F(MessageTargets, AMethodAddedToTheClassAfterASendIsReached) {
  e.AttachComponent<Silent>(o);
  // This send finds no target. That empty result must not be kept once the class gains the method.
  EXPECT_TRUE(Send("Late").empty());
  // Adds to the class after it is already in use. The component attached earlier has to answer as
  // well, since the handler belongs to its class.
  ClassBuilder<Silent>(Silent::StaticClass()).Handler("Late", [](Silent&, const CallArg&) {
    Journal().push_back("late");
  });
  EXPECT_EQ(Send("Late"), (Names{"late"}));
}

TEST_F(MessageTargets, TwoNamesInTurnReachTheirOwnTargets) {
  Add("a");
  e.AttachComponent<Probe>(o)->label = "p";
  EXPECT_EQ(Send("Hit"), (Names{"a"}));
  EXPECT_EQ(Send("Ping"), (Names{"p.Ping"}));
  // Going back to the first name after another one was sent must give the first name's targets
  // again.
  EXPECT_EQ(Send("Hit"), (Names{"a"}));
}

TEST_F(MessageTargets, ANameRewrittenInTheSameBufferIsLookedUpAgain) {
  Add("a");
  e.AttachComponent<Probe>(o)->label = "p";
  // One buffer, rewritten in place between sends: the targets follow the text, not where it is.
  char name[8] = "Hit";
  // The texts are picked to be easily confused: "Hix" has the length of "Hit" and differs in its
  // last letter, and "Hi" is its beginning. An empty list means that nothing may answer.
  const struct {
    const char* text;
    Names reached;
  } cases[] = {{"Hit", {"a"}}, {"Hix", {}}, {"Hi", {}}, {"Ping", {"p.Ping"}}, {"Hit", {"a"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The size limits the write to the 8 bytes of the buffer; the longest text, "Ping", needs 5
    // with its ending zero.
    std::snprintf(name, sizeof name, "%s", c.text);
    EXPECT_EQ(Send(name), c.reached);
  }
}

TEST_F(MessageTargets, AComponentAddedByAHandlerIsReachedFromTheNextSendOn) {
  Answer* a = Add("a");
  Add("b");
  a->onHit = [this](Answer& self) {
    // Without this the second send would attach yet another answer. Clearing it here is possible
    // because Hit runs a copy of the handler.
    self.onHit = nullptr;
    Add("added");
  };
  // "added" exists by the time this send ends but is not in the list: a send reaches the
  // components that were there when it began.
  EXPECT_EQ(Send(), (Names{"a", "b"}));
  EXPECT_EQ(Send(), (Names{"a", "b", "added"}));
}

TEST_F(MessageTargets, AHandlerSendingAnotherMessageToTheObjectLeavesTheRestOfTheFirst) {
  Answer* a = Add("a");
  e.AttachComponent<Probe>(o)->label = "p";
  Add("b");
  // Calls the engine directly and not Send, which would clear the journal and lose the "a". The
  // inner send looks up other targets on the same object, and the outer one must still go on to
  // "b".
  a->onHit = [this](Answer&) { e.SendByName(o, "Ping"); };
  EXPECT_EQ(Send(), (Names{"a", "p.Ping", "b"}));
}

TEST_F(MessageTargets, AComponentRemovedDuringASendIsNotReachedByIt) {
  // The object is kept across scenes; the first handler marks the third for removal and loads a
  // scene, whose load carries the removal out in the middle of the send.
  e.KeepAcrossScenes(o);
  Answer* a = Add("a");
  Add("b");
  Answer* c = Add("c");
  Add("d");
  // `c` is a copy of the pointer and goes stale once the load has removed the component. The
  // handler runs only once, so it is not used again.
  a->onHit = [this, c](Answer& self) {
    self.onHit = nullptr;
    e.DestroyObject(c);
    e.LoadSceneFrom([](Engine& en) { en.CreateObject("fresh"); });
  };
  // "c" is gone before its turn, and "d" is still reached although it has moved up one place in
  // the middle of the send.
  EXPECT_EQ(Send(), (Names{"a", "b", "d"}));
  EXPECT_EQ(Send(), (Names{"a", "b", "d"}));
  // Confirms that the load really ran inside the handler, without which the removal would not have
  // happened during the send.
  EXPECT_NE(e.FindObject("fresh"), nullptr);
}

// ---- removing many objects at once ----

TEST(RemovalInOneFrame, KeepsTheOrderOfWhatStaysAtEveryLevel) {
  Engine e;
  std::vector<SceneObject*> tops;
  for (int i = 0; i < 8; ++i) {
    SceneObject* top = e.CreateObject("t" + std::to_string(i));
    for (int j = 0; j < 4; ++j) e.CreateObject("c" + std::to_string(j), top);
    tops.push_back(top);
  }
  // Marked out of order on purpose of the check: what stays must keep its order whatever the order
  // of the removals.
  for (int i : {6, 1, 3}) e.DestroyObject(tops[static_cast<size_t>(i)]);
  // Takes out c2 and then c0 of the first object. Going from the higher index down picks the same
  // two whether or not a removed child leaves the list at once.
  for (int j : {2, 0}) e.DestroyObject(tops[0]->ChildAt(j));
  e.DestroyObject(tops[7]->ChildAt(3));
  e.Step(kFrame);
  std::vector<std::string> names;
  for (SceneObject* r : e.RootObjects()) {
    // Writes each remaining root as its name, a colon and its children's names run together, so
    // that one comparison covers both levels: "t0:c1c3" is t0 without c0 and c2.
    std::string line = r->Name() + ":";
    for (int j = 0; j < r->CountChildren(); ++j) line += r->ChildAt(j)->Name();
    names.push_back(line);
  }
  EXPECT_EQ(names, (Names{"t0:c1c3", "t2:c0c1c2c3", "t4:c0c1c2c3", "t5:c0c1c2c3", "t7:c0c1c2"}));
}

TEST(RemovalInOneFrame, ObjectsAndTheirParentsRemovedTogetherOutsideAFrame) {
  // A load's removals run outside any frame: a removed object whose children were removed
  // before it, beside a removed sibling, is taken apart without reading freed memory.
  Engine e;
  e.LoadSceneFrom([](Engine& en) {
    SceneObject* sibling = en.CreateObject("sibling");
    SceneObject* parent = en.CreateObject("parent");
    SceneObject* child = en.CreateObject("child", parent);
    en.CreateObject("grandchild", child);
    en.CreateObject("stays");
    en.DestroyObject(sibling);
    // The grandchild is marked first, then its parent, then the parent of that, so every object is
    // marked after what lies below it.
    en.DestroyObject(child->ChildAt(0));
    en.DestroyObject(child);
    en.DestroyObject(parent);
  });
  // An assertion and not an expectation, since the next line reads element 0 and needs it to
  // exist.
  ASSERT_EQ(e.RootObjects().size(), 1u);
  EXPECT_EQ(e.RootObjects()[0]->Name(), "stays");
}

}  // namespace
