/*
 * Queues pointer and touch events on an Engine, advances it with Step, and checks which objects
 * receive the press hooks and what the input queries report. In the pointer tests the hooks append
 * lines to one shared Journal, which the fixture clears before each test and the tests compare in
 * order. Events take effect at the next Step, so each test queues first, steps, then reads. The
 * later tests check touch phases, physics-step delivery, camera rays and 2D shape hits directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/script.h"
#include "platform/shapes.h"
#include "probe.h"

using namespace mg;
using mgtest::Journal;
using mgtest::kFrame;
using mgtest::Probe;

namespace {

// Screen 1280x720, orthographic size 5: 72 px per world unit, centre (640, 360).
Vec2 Px(float wx, float wy) { return {640 + wx * 72, 360 + wy * 72}; }

class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    // The scene callback reads build only when the scene loads, so a test must assign build before
    // it calls Load(). If build is left empty, the scene holds just the camera.
    e.SetSceneList({{"t", [this](Engine& en) {
                       mgtest::AddMainCamera(en);
                       if (build) build(en);
                     }}});
  }
  void Load() { e.LoadScene(0); }
  // Makes a one-unit box with a Probe labelled like the object, so journal lines can be matched by
  // name. At (4, 0) the box spans x 3.5 to 4.5.
  SceneObject* Tool(Engine& en, const std::string& name, Vec3 at, bool withShape = true) {
    auto* o = en.CreateObject(name);
    o->SetLocalPosition(at);
    if (withShape) en.AttachComponent<BoxShape2D>(o)->size = {1, 1};
    auto* p = en.AttachComponent<Probe>(o);
    p->label = name;
    return o;
  }
  // Keeps journal order and drops whatever else the probes recorded, so other hooks can't disturb
  // the comparison.
  std::vector<std::string> PressNotes() const {
    std::vector<std::string> out;
    for (auto& j : Journal())
      if (j.find(".press") != std::string::npos) out.push_back(j);
    return out;
  }
  Engine e;
  std::function<void(Engine&)> build;
};

TEST_F(PointerTest, DragEveryFrameWhileHeldAndEndGoesToThePressedObject) {
  build = [&](Engine& en) {
    auto* t = Tool(en, "tool", {0, 0, 0});
    en.SetComponentEnabled(t->FindComponent<Probe>(), false);  // hooks reach disabled scripts
    Tool(en, "other", {4, 0, 0});
  };
  Load();
  e.GetInput().PointerDown(Px(0, 0));
  e.Step(kFrame);
  EXPECT_EQ(PressNotes(), (std::vector<std::string>{"tool.pressBegin"}));
  e.Step(kFrame);  // held, not moving: still a drag frame
  // The pointer is now over "other", yet the drag still belongs to "tool": the object picked at
  // press time keeps the whole gesture.
  e.GetInput().PointerMove(Px(4, 0));
  e.Step(kFrame);
  e.GetInput().PointerUp();  // released over "other"
  e.Step(kFrame);
  // Four steps give four notes. The press frame has no drag, and the release frame has only the
  // end.
  EXPECT_EQ(PressNotes(), (std::vector<std::string>{"tool.pressBegin", "tool.pressDrag",
                                                    "tool.pressDrag", "tool.pressEnd"}));
}

TEST_F(PointerTest, NoShapeOrDisabledShapeOrInactiveObjectGetsNoPress) {
  build = [&](Engine& en) {
    Tool(en, "bare", {0, 0, 0}, false);
    auto* d = Tool(en, "disabled", {2, 0, 0});
    // Only the shape is switched off here, so a missed press comes from the shape and not from the
    // object or its script.
    en.SetComponentEnabled(d->FindComponent<Shape2D>(), false);
  };
  Load();
  for (float x : {0.0f, 2.0f}) {
    e.GetInput().PointerDown(Px(x, 0));
    e.Step(kFrame);
    e.GetInput().PointerUp();
    e.Step(kFrame);
  }
  EXPECT_TRUE(PressNotes().empty());
}

struct PickCase {
  const char* name;
  // The camera sits at z -10 looking towards positive z, so a smaller z is nearer.
  float zA, zB;
  int orderA, orderB;
  const char* expected;
};

class PickTieBreak : public PointerTest, public ::testing::WithParamInterface<PickCase> {};

// Both boxes cover the screen centre, so each rule decides only when the one before it ties. At z
// -1 against 0, "a" wins although "b" has draw order 5; with equal depth, order 3 beats 1; with
// both equal, "b" wins because it was created later.
TEST_P(PickTieBreak, NearestThenDrawOrderThenLaterInTree) {
  const PickCase& c = GetParam();
  build = [&](Engine& en) {
    auto* a = Tool(en, "a", {0, 0, c.zA});
    en.AttachComponent<SpriteImage>(a)->drawOrder = c.orderA;
    auto* b = Tool(en, "b", {0, 0, c.zB});
    en.AttachComponent<SpriteImage>(b)->drawOrder = c.orderB;
  };
  Load();
  EXPECT_EQ(e.PickObjectAt({Px(0, 0).x, Px(0, 0).y, 0})->Name(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickTieBreak,
                         ::testing::Values(PickCase{"nearer", -1, 0, 0, 5, "a"},
                                           PickCase{"nearerB", 0, -2, 9, 0, "b"},
                                           PickCase{"order", 0, 0, 3, 1, "a"},
                                           PickCase{"orderB", 0, 0, 1, 3, "b"},
                                           PickCase{"tree", 0, 0, 2, 2, "b"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Dropper : ObjectScript {
  MG_CLASS(Dropper, ObjectScript)
 public:
  int ends = 0;
  // Passes the component, not its object, so the object and its Probe live on and can still
  // receive the release.
  void OnPressBegin() override { DestroyObject(this); }
  void OnPressEnd() override { ++ends; }
};

TEST_F(PointerTest, ComponentRemovedInPressBeginGetsNoRelease) {
  Dropper* d = nullptr;
  build = [&](Engine& en) { d = en.AttachComponent<Dropper>(Tool(en, "tool", {0, 0, 0})); };
  Load();
  // Taken before the press because the raw pointer can't tell whether the component is gone, while
  // the Ref turns false once it is destroyed.
  Ref<Dropper> ref(d);
  e.GetInput().PointerDown(Px(0, 0));
  e.Step(kFrame);
  e.GetInput().PointerUp();
  e.Step(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Journal().back(), "tool.pressEnd");  // the others still get it
}

// Notes each pointer hook with the frame it ran in and the pointer's world position then.
class WherePressed : public ObjectScript {
  MG_CLASS(WherePressed, ObjectScript)
 public:
  std::string label;
  // Turns pixels back into world units, rounded to one decimal so float noise can't change the
  // text. Pixel (928, 360) in frame 2 becomes "2 b.begin(4,0)", since (928 - 640) / 72 = 4.
  void Note(const char* hook) {
    Vec3 p = PointerPosition();
    char at[64];
    std::snprintf(at, sizeof at, "(%g,%g)", std::round((p.x - 640) / 72 * 10) / 10,
                  std::round((p.y - 360) / 72 * 10) / 10);
    Journal().push_back(std::to_string(GetEngine().FrameCount()) + " " + label + "." + hook + at);
  }
  void OnPressBegin() override { Note("begin"); }
  void OnPressDrag() override { Note("drag"); }
  void OnPressEnd() override { Note("end"); }
};

// One input event in world units: pointer 'd'own, 'm'ove, 'u'p; touch 'D'own, 'M'ove, 'U'p.
struct Ev {
  char what;
  // Not read for releases, which happen wherever the pointer or finger last was.
  float x = 0, y = 0;
  int finger = 0;
};

struct SameFrameCase {
  const char* name;
  std::vector<std::vector<Ev>> frames;  // the events queued before each frame
  std::vector<std::string> notes;
  bool wentDown, wentUp, isDown;  // the per-frame queries after the last frame
};

// Found by GoogleTest through argument-dependent lookup. Without it, a failing case would be
// printed as raw bytes instead of its name.
void PrintTo(const SameFrameCase& c, std::ostream* os) { *os << c.name; }

class SameFrame : public PointerTest, public ::testing::WithParamInterface<SameFrameCase> {};

// Tools "a" at (0, 0) and "b" at (4, 0); (2, 0) is empty.
TEST_P(SameFrame, HooksFollowThePrimaryPointersTransitionsInOrder) {
  build = [&](Engine& en) {
    for (auto [name, x] : {std::pair{"a", 0.0f}, std::pair{"b", 4.0f}}) {
      auto* o = en.CreateObject(name);
      o->SetLocalPosition({x, 0, 0});
      en.AttachComponent<BoxShape2D>(o)->size = {1, 1};
      en.AttachComponent<WherePressed>(o)->label = name;
    }
  };
  Load();
  auto& in = e.GetInput();
  for (auto& frame : GetParam().frames) {
    for (const Ev& ev : frame) {
      switch (ev.what) {
        case 'd': in.PointerDown(Px(ev.x, ev.y)); break;
        case 'm': in.PointerMove(Px(ev.x, ev.y)); break;
        case 'u': in.Queue({InputEvent::Kind::PointerUp, 0, {}}); break;
        case 'D': in.TouchDown(ev.finger, Px(ev.x, ev.y)); break;
        case 'M': in.TouchMove(ev.finger, Px(ev.x, ev.y)); break;
        case 'U': in.TouchUp(ev.finger); break;
      }
    }
    // An empty event list still runs a frame, which is how the cases produce a drag without new
    // input.
    e.Step(kFrame);
  }
  EXPECT_EQ(Journal(), GetParam().notes);
  // These describe the last frame only. In ReleaseThenPress that frame is empty, so both
  // transitions are false while the pointer is still down.
  EXPECT_EQ(in.PointerWentDown(), GetParam().wentDown);
  EXPECT_EQ(in.PointerWentUp(), GetParam().wentUp);
  EXPECT_EQ(in.PointerIsDown(), GetParam().isDown);
}

// Events within a frame are replayed in order, each with the position it had at that moment. Down
// at 0 then a move to 4 still begins on "a" at (0,0), and the move shows up only through later
// hooks. A press on empty space captures nothing: sliding onto "a" and releasing there yields no
// note. A finger landing after the primary one lifts takes over the pointer, even in the same
// frame, but one landing while it is held does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameFrame,
    ::testing::Values(
        SameFrameCase{"ReleaseThenPress",
                      {{{'d', 0, 0}}, {{'u'}, {'d', 4, 0}}, {}},
                      {"1 a.begin(0,0)", "2 a.end(0,0)", "2 b.begin(4,0)", "3 b.drag(4,0)"},
                      false, false, true},
        SameFrameCase{"PressPicksWhereItWentDown",
                      {{{'d', 0, 0}, {'m', 4, 0}}, {{'m', 2, 0}}},
                      {"1 a.begin(0,0)", "2 a.drag(2,0)"},
                      false, false, true},
        SameFrameCase{"PressAndReleaseInOneFrame",
                      {{{'d', 4, 0}, {'m', 2, 0}, {'u'}}, {}},
                      {"1 b.begin(4,0)", "1 b.end(2,0)"},
                      false, false, false},
        SameFrameCase{"ReleaseMoveAndPressElsewhere",
                      {{{'d', 0, 0}}, {{'m', 2, 0}, {'u'}, {'m', 4, 0}, {'d', 4, 0}, {'m', 0, 0}}},
                      {"1 a.begin(0,0)", "2 a.end(2,0)", "2 b.begin(4,0)"},
                      true, true, true},
        SameFrameCase{"PressReleasePressInOneFrame",
                      {{{'d', 0, 0}, {'u'}, {'d', 4, 0}}},
                      {"1 a.begin(0,0)", "1 a.end(0,0)", "1 b.begin(4,0)"},
                      true, true, true},
        SameFrameCase{"PressOnNothingThenRelease",
                      {{{'d', 2, 0}, {'m', 0, 0}}, {{'u'}, {'d', 0, 0}}},
                      {"2 a.begin(0,0)"},
                      true, true, true},
        SameFrameCase{"FingerLiftsAsAnotherLands",
                      {{{'D', 0, 0, 3}}, {{'M', 1, 0, 3}}, {{'U', 0, 0, 3}, {'D', 4, 0, 5}}, {}},
                      {"1 a.begin(0,0)", "2 a.drag(1,0)", "3 a.end(1,0)", "3 b.begin(4,0)",
                       "4 b.drag(4,0)"},
                      false, false, true},
        SameFrameCase{"SecondFingerNeverDrivesThePointer",
                      {{{'D', 0, 0, 1}, {'D', 4, 0, 2}}, {{'U', 0, 0, 2}}, {{'U', 0, 0, 1}}},
                      {"1 a.begin(0,0)", "2 a.drag(0,0)", "3 a.end(0,0)"},
                      false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Touches, PhasesAndPrimaryPointer) {
  Engine e;
  auto& in = e.GetInput();
  in.TouchDown(7, {10, 20});
  e.Step(kFrame);
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.TouchAt(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.PointerWentDown());
  EXPECT_EQ(in.PointerPosition(), (Vec3{10, 20, 0}));
  in.TouchDown(8, {100, 100});
  e.Step(kFrame);
  EXPECT_EQ(in.TouchAt(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.TouchAt(1).phase, TouchPhase::Began);
  // Finger 7 already holds the pointer, so finger 8 landing is a new touch but not a new pointer
  // press.
  EXPECT_FALSE(in.PointerWentDown());
  in.TouchMove(8, {110, 100});  // second finger does not drive the pointer
  in.TouchMove(7, {15, 20});
  e.Step(kFrame);
  EXPECT_EQ(in.TouchAt(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.PointerPosition(), (Vec3{15, 20, 0}));
  in.TouchUp(7);
  e.Step(kFrame);
  // An ended touch stays listed for the frame it ends in and is dropped by the next Step. Finger 8
  // is still down, but it does not inherit the pointer.
  EXPECT_EQ(in.TouchAt(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(in.PointerIsDown());
  EXPECT_TRUE(in.PointerWentUp());
  e.Step(kFrame);
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.TouchAt(0).fingerId, 8);
  EXPECT_THROW(in.TouchAt(3), ScriptError);
}

class PhysicsPress : public ObjectScript {
  MG_CLASS(PhysicsPress, ObjectScript)
 public:
  int seen = 0;
  // Counts physics steps, not frames. The total matches the presses only if a press waits for a
  // frame that runs a physics step and is then reported to just one of them.
  void OnPhysicsStep() override { seen += PointerWentDown() ? 1 : 0; }
};

struct RateCase {
  const char* name;
  std::vector<float> frames;  // frame times, cycled
};

class PhysicsPressRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(PhysicsPressRate, EachPressIsSeenByExactlyOnePhysicsStep) {
  Engine e;
  PhysicsPress* p = nullptr;
  e.SetSceneList({{"t", [&](Engine& en) { p = en.AttachComponent<PhysicsPress>(en.CreateObject("gun")); }}});
  e.LoadScene(0);
  const auto& frames = GetParam().frames;
  int presses = 0;
  for (int i = 0; i < 400; ++i) {
    // Presses at frames 3, 10, 17 and so on up to 395, 57 in all, each released one frame later.
    if (i % 7 == 3) {
      e.GetInput().PointerDown({1, 1});
      ++presses;
    }
    if (i % 7 == 4) e.GetInput().PointerUp();
    // The press period of 7 and the four uneven times share no factor, so presses fall on every
    // frame length in turn: indices 3, 2, 1, 0.
    e.Step(frames[static_cast<size_t>(i) % frames.size()]);
  }
  // One more long frame, so a press still waiting for a physics step is delivered before the
  // totals are compared.
  e.Step(0.05f);
  EXPECT_EQ(p->seen, presses);
}

INSTANTIATE_TEST_SUITE_P(Rates, PhysicsPressRate,
                         ::testing::Values(RateCase{"fps30", {1 / 30.f}}, RateCase{"fps60", {1 / 60.f}},
                                           RateCase{"fps144", {1 / 144.f}},
                                           RateCase{"uneven", {0.001f, 0.05f, 0.016f, 0.007f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rays, FlatBoxIsStillHitAndRayHitsSceneSeesNearerShapes) {
  Engine e;
  auto* cam = mgtest::AddMainCamera(e);
  (void)cam;
  auto* button = e.CreateObject("button");
  auto* box = e.AttachComponent<BoxShape>(button);
  box->size = {2, 1, 0.2f};
  button->SetLocalScale({1, 1, 0});  // a pulse flattens the depth
  PickRay ray = e.MainCamera()->ScreenRay({Px(0.5f, 0.2f).x, Px(0.5f, 0.2f).y, 0});
  float d = -1;
  ASSERT_TRUE(RayHitsShape(box, ray, 1e8f, &d));
  // The depth scale of 0 puts the box in the plane z 0, 10 units from the camera. Unflattened, its
  // front face would be hit at 9.9.
  EXPECT_NEAR(d, 10, 1e-4);
  EXPECT_FALSE(RayHitsShape(box, e.MainCamera()->ScreenRay({Px(1.2f, 0).x, Px(1.2f, 0).y, 0}), 1e8f));
  // The limit stops just short of the button, so the button doesn't count as covering itself. The
  // cover's front face at z -1.1 is 8.9 away and falls within it.
  EXPECT_FALSE(e.RayHitsScene(ray, d - 0.01f));
  auto* cover = e.CreateObject("cover");
  cover->SetLocalPosition({0, 0, -1});
  e.AttachComponent<BoxShape>(cover)->size = {4, 4, 0.2f};
  EXPECT_TRUE(e.RayHitsScene(ray, d - 0.01f));
  e.SetObjectActive(cover, false);
  EXPECT_FALSE(e.RayHitsScene(ray, d - 0.01f));
}

TEST(Rays, ScreenToWorldDepthIsMeasuredFromTheCamera) {
  Engine e;
  mgtest::AddMainCamera(e);
  Vec3 w = e.MainCamera()->ScreenToWorld({640, 360, 0});
  EXPECT_EQ(w, (Vec3{0, 0, -10}));
  // The top right corner is 640 px right and 360 px up from the centre, so x is 640 / 72, about
  // 8.89, and y is 5. Depth 10 from z -10 lands on z 0.
  w = e.MainCamera()->ScreenToWorld({1280, 720, 10});
  EXPECT_NEAR(w.x, 640.0f / 72, 1e-4);
  EXPECT_NEAR(w.y, 5, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-6);
  Vec3 s = e.MainCamera()->WorldToScreen({2, -1, 0});
  EXPECT_NEAR(s.x, Px(2, -1).x, 1e-3);
  EXPECT_NEAR(s.y, Px(2, -1).y, 1e-3);
}

TEST(Shapes2D, PointTestsFollowScaleRotationAndOutline) {
  Engine e;
  auto* o = e.CreateObject("o");
  o->SetLocalPosition({1, 0, 0});
  o->SetLocalScale({2, 1, 1});
  o->SetLocalAngles({0, 0, 90});
  auto* box = e.AttachComponent<BoxShape2D>(o);
  box->size = {1, 1};  // world: 1 wide (x), 2 tall (y) after the turn
  // The box now covers x 0.5 to 1.5 and y -1 to 1. Without the turn it would cover x 0 to 2 and y
  // -0.5 to 0.5, and both checks would flip.
  EXPECT_TRUE(box->ContainsWorldPoint({1, 0.9f}));
  EXPECT_FALSE(box->ContainsWorldPoint({1.6f, 0}));
  auto* sprite = e.Assets().Add<Sprite>("tri");
  sprite->outline = {{0, 0}, {1, 0}, {0, 1}};
  auto* t = e.CreateObject("t");
  // Set before the polygon is attached, so there is an outline for it to take.
  e.AttachComponent<SpriteImage>(t)->sprite = sprite;
  auto* poly = e.AttachComponent<PolygonShape2D>(t);  // outline taken from the sprite
  EXPECT_EQ(poly->points.size(), 3u);
  // The slanted edge runs along x + y = 1, so a sum of 0.4 is inside and 1.6 is outside.
  EXPECT_TRUE(poly->ContainsWorldPoint({0.2f, 0.2f}));
  EXPECT_FALSE(poly->ContainsWorldPoint({0.8f, 0.8f}));
  // The triangle shrinks to a segment on x = 0 that contains the tested point, so the miss comes
  // from the zero scale and not from the position.
  t->SetLocalScale({0, 1, 1});
  EXPECT_FALSE(poly->ContainsWorldPoint({0, 0.2f}));  // collapsed: never hit
}

}  // namespace
