// The depth-mask cleaning tools: Tool8's tasks, stamps, fade, "Finish" count and completion,
// Drag_Cleaning and Drag1; and the drop gate across scene loads.
#include <string>
#include <vector>

#include "doctor_fixture.h"
#include "frame/scene_list.h"
#include "patient_care/checkup/checkup_drags.h"
#include "patient_care/depth_mask/depth_mask_tools.h"
#include "platform/physics2d.h"
#include "platform/tween.h"

namespace {

using namespace frame;
using namespace patient_care;
using doctortest::DoctorTest;
using doctortest::ExpectNear;

// Lies outside the 2 x 2 zone, which reaches only from -1 to 1 on each axis, so the frame of a
// press here never counts as a frame inside.
constexpr mg::Vec2 kToolHome{-4, 0};
constexpr mg::Vec2 kInside{0.3f, 0.2f};   // inside the 2 x 2 zone at the origin
constexpr mg::Vec2 kOutside{-4, 3};

// True means closed: a closed gate blocks stamps and drops. The reference goes to the flag of the
// one GameManager, so a test can set it as well as read it, and scenes share it.
bool& Gate() { return GameManager::Instance().depthMaskObjectNotInstansited; }

int CountTagged(const mg::Engine& engine, const std::string& tag) {
  return static_cast<int>(engine.FindAllByTag(tag).size());
}

// Holds the objects that BuildTool and the tests share. The pointers belong to the engine's
// current scene, so another BuildTool call in the same test replaces them.
class DepthMaskTest : public DoctorTest {
 protected:
  Tool8* tool = nullptr;
  mg::SceneObject* other = nullptr;
  mg::SceneObject* stamp = nullptr;  // template

  // setPosOnUP is static in each drag class and would carry a press position from one test into
  // the next, so it is cleared before every test. The stamp template is made here, before any
  // scene, because BuildTool hands it to the tool.
  void SetUp() override {
    DoctorTest::SetUp();
    Tool8::setPosOnUP = {};
    Drag_Cleaning::setPosOnUP = {};
    Drag1::setPosOnUP = {};
    stamp = engine.CreateTemplate("stamp");
    engine.AttachComponent<mg::SpriteImage>(stamp)->SetSprite(square);
  }

  // A Tool8 at kToolHome with its own sound and emitter, a zone tagged "Rects" at the origin and
  // the task's target; extra adds more objects.
  void BuildTool(int task, int cleaningSpeed = 1, const std::function<void(mg::Engine&)>& extra = {},
                 bool withOther = true) {
    Build([&](mg::Engine& e) {
      Camera(e);
      Drawn(e, "zone", {0, 0, 1}, zoneSprite)->SetTag("Rects");
      if (withOther) other = Drawn(e, "dirt", {0.5f, -0.5f, 2}, zoneSprite);
      auto* obj = Drawn(e, "tool", {kToolHome.x, kToolHome.y, 0}, square, true);
      auto* body = e.AttachComponent<mg::Body2D>(obj);
      // Kinematic and without gravity, so the tool stays where it is put while physics steps run.
      // The "Finish" test needs it to lie still.
      body->kinematic = true;
      body->gravityScale = 0;
      e.AttachComponent<mg::SoundPlayer>(obj)->PlayOnStart = false;
      e.AttachComponent<mg::ParticleEmitter>(obj)->SetDrawOrder(4);
      tool = e.AttachComponent<Tool8>(obj);
      tool->Task = task;
      tool->cleaningSpeed = cleaningSpeed;
      tool->OriginalDepthMask = stamp;
      tool->colorValueTime = 1;
      // Without a target, the tool's OtherSceneObject keeps its default, which is the state the
      // completion test without a target needs.
      if (withOther) tool->OtherSceneObject = other;
      if (extra) extra(e);
    });
    // The tool looks up its tagged objects and opens the gate in this frame. A test that wants the
    // gate closed must therefore close it after BuildTool.
    Frame();  // first frame
  }
  mg::SceneObject* Self() const { return tool->Object(); }

  // Press the tool where it lies, then n drag frames at `at`.
  void PressAndHold(mg::Vec2 at, int n) {
    // The position is read at the call, so this also works after the tool has moved. The press
    // gets a frame of its own before the pointer jumps. For a tool at kToolHome that frame is
    // outside the zone, so exactly n frames count as inside.
    const mg::Vec3 p = Self()->WorldPosition();
    PressAt({p.x, p.y});
    Frame();
    MoveTo(at);
    Frames(n);
  }
  // The frame after the release lets the tool handle it before the test looks at the result.
  void Let() {
    Release();
    Frame();
  }
  // Compares whole lines, so a text that is only part of a longer log line does not match.
  bool LogHas(const std::string& text) const {
    for (auto& l : engine.GetLog().Lines())
      if (l.text == text) return true;
    return false;
  }
  std::vector<mg::TweenKind> Kinds(const mg::SceneObject* o) { return engine.Tweens().RunningKinds(o); }
  bool HasKind(const mg::SceneObject* o, mg::TweenKind k) {
    for (auto x : Kinds(o))
      if (x == k) return true;
    return false;
  }
};

TEST_F(DepthMaskTest, TheFirstFrameFindsTheTaggedObjectsOpensTheGateAndWobbles) {
  Gate() = true;
  mg::SceneObject* editorZone = nullptr;
  Build([&](mg::Engine& e) {
    Camera(e);
    // Has no "Rects" tag and is put into the tool's list by hand, so the test can tell a replaced
    // list from one that was only added to.
    editorZone = Drawn(e, "editor_zone", {5, 5, 0}, square);
    Drawn(e, "zone", {0, 0, 0}, zoneSprite)->SetTag("Rects");
    for (int i = 0; i < 3; ++i) Placement(e, "spot" + std::to_string(i), {0, 0, 0})->SetTag("Finish");
    // The fourth object tagged "Finish", but inactive: the total must be 3, not 4.
    auto* hidden = Placement(e, "hidden_spot", {0, 0, 0});
    hidden->SetTag("Finish");
    e.SetObjectActive(hidden, false);
    auto* obj = Drawn(e, "tool", {kToolHome.x, kToolHome.y, 0}, square, true);
    // Unlike in BuildTool, the tool gets no sound player and no emitter. The two log lines checked
    // at the end belong to this state.
    tool = e.AttachComponent<Tool8>(obj);
    tool->Rects = {editorZone};
    tool->ScaleEffectX = -0.1f;
    tool->ScaleEffectY = 0.1f;
    tool->RotateEffectZ = 5;
    tool->time = 1;
  });
  Gate() = true;  // a script of the loaded scene closed it again before the first frame
  Frame();
  EXPECT_FALSE(Gate());
  ASSERT_EQ(tool->Rects.size(), 1u);
  EXPECT_EQ(tool->Rects[0]->Name(), "zone") << "the scene's value is replaced";
  EXPECT_EQ(tool->FinishTotal(), 3u) << "active objects only";
  EXPECT_TRUE(HasKind(Self(), mg::TweenKind::Scale));
  EXPECT_TRUE(HasKind(Self(), mg::TweenKind::Rotate));
  // Half a second into a wobble whose time is 1, so the scale is caught on its way.
  Until(0.5);
  EXPECT_NE(Self()->LocalScale().y, 1.0f) << "the wobble moves";
  // Press and release write their two lines each.
  PressAndHold(kOutside, 1);
  Let();
  EXPECT_TRUE(LogHas("SoundsNoooooooo"));
  EXPECT_TRUE(LogHas("ParticlesNoooooooo"));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// BuildTool leaves the scale, rotation and time values of the wobble at their defaults. Half a
// second later the scale must still be exactly one, with no error logged.
TEST_F(DepthMaskTest, TheWobbleWithUnsetValuesIsHarmless) {
  BuildTool(2);
  Frames(30);
  ExpectNear(Self()->LocalScale(), {1, 1, 1});
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

struct TaskCase {
  const char* name;
  int task;
};

// Runs the same single drag frame for each task number, so the cases differ only in what the task
// does with it.
class Tool8Task : public DepthMaskTest, public ::testing::WithParamInterface<TaskCase> {};

TEST_P(Tool8Task, OneFrameInsideTheZone) {
  const TaskCase& c = GetParam();
  BuildTool(c.task);
  PressAndHold(kInside, 1);
  auto* emitter = Self()->FindComponent<mg::ParticleEmitter>();
  EXPECT_TRUE(emitter->IsPlaying());
  // BuildTool set the order to 4, so 100 can only come from the tool's press or drag.
  EXPECT_EQ(emitter->DrawOrder(), 100);
  EXPECT_EQ(CountEvents("sound", "tool", "play (none)"), 1) << "its own sound (no clip here)";
  switch (c.task) {
    case 1:
      // The snap takes the target's whole position, depth included: (0.5, -0.5, 2), not the
      // pointer's (0.3, 0.2).
      ExpectNear(Self()->LocalPosition(), other->WorldPosition());
      EXPECT_TRUE(Gate()) << "completed";
      EXPECT_TRUE(HasKind(Self(), mg::TweenKind::Move) || mg::HasTweens(Self()));
      break;
    case 2:
      // With a speed of 1 the first counted frame is already a multiple, so one frame gives one
      // stamp.
      EXPECT_EQ(tool->CleanUpCounter(), 1);
      ASSERT_EQ(CountTagged(engine, "depthMaskTag"), 1);
      // The stamp lies at depth 0 although the zone is at depth 1.
      ExpectNear(engine.FindObjectByTag("depthMaskTag")->WorldPosition(), {kInside.x, kInside.y, 0}, 1e-3f);
      EXPECT_FALSE(Gate());
      break;
    case 3:
      // The fade runs on the target, not on the tool. One frame only starts it, so the gate stays
      // open.
      EXPECT_TRUE(HasKind(other, mg::TweenKind::Color));
      EXPECT_FALSE(Gate());
      break;
    default:
      // 7 is no known task: the tool logs this and does nothing else to the scene, but its sound
      // and emitter have still started.
      EXPECT_TRUE(LogHas("No task assigned............."));
      EXPECT_FALSE(Gate());
      break;
  }
  // Released outside: back at its press position, z 0; the effects are never stopped by the tool.
  Let();
  // Task 1 is left out because its completion has already sent the tool on its way.
  if (c.task != 1) ExpectNear(Self()->WorldPosition(), {kToolHome.x, kToolHome.y, 0});
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

INSTANTIATE_TEST_SUITE_P(Tasks, Tool8Task,
                         ::testing::Values(TaskCase{"SnapAndComplete", 1}, TaskCase{"Stamp", 2},
                                           TaskCase{"Fade", 3}, TaskCase{"NoTask", 7}),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return std::string(info.param.name); });

TEST_F(DepthMaskTest, OutsideTheZoneOrWithTheGateClosedNothingHappens) {
  // Each round leaves just one reason for nothing to happen: first an open gate with the pointer
  // outside, then a closed gate with the pointer inside.
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed);
    BuildTool(2);
    // Must come after BuildTool, whose first frame opens the gate.
    Gate() = closed;
    PressAndHold(closed ? kInside : kOutside, 5);
    EXPECT_EQ(tool->CleanUpCounter(), 0);
    EXPECT_EQ(CountEvents("sound", "tool", "play (none)"), 0);
    Let();
  }
}

// The 4 + 5 frames are counted as 1 to 9. Speed 3 stamps at 3, 6 and 9. A count that began again
// at the release would stamp only at 3 in each drag, giving 2. Speed 10 is never reached, a
// negative speed acts like its positive value, and 0 gives no stamp and no error.
struct CadenceCase {
  int speed;
  int stamps;  // after 4 frames inside, a release, and 5 more frames inside
};

class Tool8Cadence : public DepthMaskTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(Tool8Cadence, StampsOnTheMultiplesOfTheSpeedAcrossDrags) {
  const CadenceCase& c = GetParam();
  BuildTool(2, c.speed);
  PressAndHold(kInside, 4);
  Let();
  PressAndHold(kInside, 5);
  Let();
  EXPECT_EQ(tool->CleanUpCounter(), 9) << "counted frames are never reset";
  EXPECT_EQ(CountTagged(engine, "depthMaskTag"), c.stamps);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

INSTANTIATE_TEST_SUITE_P(Speeds, Tool8Cadence,
                         ::testing::Values(CadenceCase{3, 3}, CadenceCase{1, 9}, CadenceCase{0, 0},
                                           CadenceCase{-3, 3}, CadenceCase{-1, 9}, CadenceCase{10, 0}),
                         [](const ::testing::TestParamInfo<CadenceCase>& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ, so -3 becomes "SpeedMinus3" beside "Speed3".
                           return "Speed" + std::string(info.param.speed < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(info.param.speed));
                         });

TEST_F(DepthMaskTest, TheFadeRunsOnlyWhileRubbingInsideAndEndsAfterARelease) {
  BuildTool(3);
  // Set after the first frame, which works only because the tool reads the time when the fade
  // starts, not before.
  tool->colorValueTime = 4;  // the fade eases out: a long one shows its middle
  auto alpha = [this] { return other->Tint().a; };
  PressAndHold(kInside, 30);  // 0.5 s of the 1 s fade
  const float half = alpha();
  EXPECT_LT(half, 0.9f);
  EXPECT_GT(half, 0.1f);
  MoveTo(kOutside);
  // A full second outside. A fade that kept running would move far beyond the small tolerance
  // allowed below.
  Frames(60);
  EXPECT_NEAR(alpha(), half, 0.03f) << "paused outside";
  EXPECT_FALSE(Gate());
  MoveTo(kInside);
  Frames(12);
  const float later = alpha();
  EXPECT_LT(later, half - 0.05f) << "resumed inside";
  Let();  // let go inside: the fade goes on
  // The 30 + 12 frames inside used 0.7 s of the 4 s, and the second outside does not count. That
  // leaves 3.3 s, so 3.4 s reaches the end.
  Until(engine.GameTime() + 3.4);
  EXPECT_NEAR(alpha(), 0, 1e-3f);
  EXPECT_TRUE(Gate()) << "the fade's end completes the tool";
  // Exactly one: the end of the fade must not complete the tool again.
  EXPECT_EQ(CountEvents("message", "tool", "Complete_Process"), 1);
  Until(engine.GameTime() + 4.2);
  EXPECT_NEAR(Self()->WorldPosition().x, 10, 1e-3f) << "flown away";
  EXPECT_TRUE(LogHas("NextTool call"));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(DepthMaskTest, TouchingEveryFinishObjectCompletesAlsoWhileTheToolLiesStill) {
  std::vector<mg::SceneObject*> spots;
  // Task 9 does nothing by itself, so only the touched "Finish" objects can complete this tool.
  BuildTool(9, 1, [&](mg::Engine& e) {
    // One spot under the tool where it lies, two on the way.
    for (mg::Vec2 at : {kToolHome, mg::Vec2{-2, 3}, mg::Vec2{2, 3}}) {
      auto* s = Drawn(e, "spot", {at.x, at.y, 0}, square);
      s->SetTag("Finish");
      e.AttachComponent<mg::BoxShape2D>(s)->SetTrigger(true);
      spots.push_back(s);
    }
  });
  Frames(3);  // physics steps with the tool at rest
  // No press has happened yet: the contact alone counts, here with the spot that lies under the
  // resting tool.
  EXPECT_EQ(tool->FinishTouched(), 1);
  // Removing the shape is what keeps a spot from being counted twice, as the way back over it
  // shows further down.
  EXPECT_EQ(spots[0]->FindComponent<mg::Shape2D>(), nullptr) << "its shape goes, the object stays";
  EXPECT_FALSE(Gate());
  Gate() = true;  // counted whatever the gate
  PressAndHold({-2, 3}, 3);
  EXPECT_EQ(tool->FinishTouched(), 2);
  MoveTo(kToolHome);  // back over the first spot: not counted again
  Frames(3);
  EXPECT_EQ(tool->FinishTouched(), 2);
  // Opened again so that a closed gate at the end can only come from the completion at the third
  // of three spots.
  Gate() = false;
  MoveTo({2, 3});
  Frames(3);
  EXPECT_EQ(tool->FinishTouched(), 3);
  EXPECT_TRUE(Gate()) << "completed";
  Let();
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

struct RemovalCase {
  const char* name;
  int stamps;
  int temps;
  bool withOther;
  int leftAfter;  // of stamps + temps, 2 s after the completion
};

// Each case calls the completion directly, without a drag, so the only objects to remove are those
// the case has put in.
class Tool8Completion : public DepthMaskTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(Tool8Completion, RemovesTheStampsAndThenTheTemporaryObjectsTwoSecondsLater) {
  const RemovalCase& c = GetParam();
  BuildTool(2, 1, [&](mg::Engine& e) {
    // These carry the tag of real stamps but were not made by the tool: removal goes by tag, not
    // by who made the object.
    for (int i = 0; i < c.stamps; ++i) Placement(e, "old_stamp", {0, 0, 0})->SetTag("depthMaskTag");
    for (int i = 0; i < c.temps; ++i) Placement(e, "temp", {0, 0, 0})->SetTag("depthMaskTempObject");
  }, c.withOther);
  tool->Complete_Process();
  // The gate closes in the missing-target case too, although nothing is removed there.
  EXPECT_TRUE(Gate());
  EXPECT_EQ(LogHas("Pleaze Fill the otherObject filled........."), !c.withOther);
  // Checked at 1.95 s and again at about 2.05 s, which places the removal between the two. The
  // temporary objects go only if there were stamps: with 0 stamps and 2 temporaries, both stay.
  Until(engine.GameTime() + 1.95);
  EXPECT_EQ(CountTagged(engine, "depthMaskTag") + CountTagged(engine, "depthMaskTempObject"), c.stamps + c.temps);
  Until(engine.GameTime() + 0.1);
  EXPECT_EQ(CountTagged(engine, "depthMaskTag") + CountTagged(engine, "depthMaskTempObject"), c.leftAfter);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

INSTANTIATE_TEST_SUITE_P(Removals, Tool8Completion,
                         ::testing::Values(RemovalCase{"StampsAndTemps", 3, 2, true, 0},
                                           RemovalCase{"NoStampsKeepsTheTemps", 0, 2, true, 2},
                                           RemovalCase{"WithoutATarget", 3, 2, false, 5}),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

// The second call comes 0.5 s after the first, while the first removal is still waiting, so two
// removals are due, at about 2 s and 2.5 s.
TEST_F(DepthMaskTest, ASecondCompletionRemovesWhatIsTaggedThenAndFliesTheToolAgain) {
  BuildTool(2);
  tool->Complete_Process();
  Until(engine.GameTime() + 0.5);
  Gate() = false;
  // Tagged after the first completion but before its removal is due, so it shows that the tag is
  // looked up at the removal, not at the call.
  engine.CloneObject(stamp, {1, 1, 0}, {})->SetTag("depthMaskTag");
  tool->Complete_Process();
  EXPECT_TRUE(Gate());
  Until(engine.GameTime() + 2.05);
  EXPECT_EQ(CountTagged(engine, "depthMaskTag"), 0);
  Until(engine.GameTime() + 3);
  EXPECT_NEAR(Self()->WorldPosition().x, 10, 1e-3f);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// ---- Drag_Cleaning ----

TEST_F(DepthMaskTest, DragCleaningStampsOnlyAtTheSurgeryPosition) {
  Drag_Cleaning* drag = nullptr;
  auto scene = [&](mg::Engine& e) {
    Camera(e);
    auto* zone = Drawn(e, "zone", {0, 0, 0}, zoneSprite);
    auto* obj = Drawn(e, "cleaner", {kToolHome.x, kToolHome.y, 0}, square, true);
    drag = e.AttachComponent<Drag_Cleaning>(obj);
    drag->depth_mask = stamp;
    drag->Rects = {zone};
  };
  std::vector<mg::SceneSource> list;
  // The same scene stands at all four positions, so the list position is the only thing that
  // differs between the cases.
  for (int i = 0; i < 4; ++i) list.push_back({"s" + std::to_string(i), scene});
  engine.SetSceneList(list);
  struct Case {
    int position;
    bool gateClosed;
    int stamps;
  };
  // One stamp comes from each of the 4 frames inside, with no cadence as in Tool8. The gate and
  // the position can each prevent them on their own.
  for (const Case& c : {Case{scene_list::kSurgery, false, 4}, Case{scene_list::kSurgery, true, 0},
                        Case{1, false, 0}, Case{3, false, 0}}) {
    SCOPED_TRACE(c.position);
    ASSERT_TRUE(engine.LoadScene(c.position));
    Frame();
    Gate() = c.gateClosed;
    // The event record goes on across the cases, so only the clones added from here on are
    // counted.
    const size_t before = Events("clone").size();
    PressAt(kToolHome);
    Frame();
    MoveTo(kInside);
    Frames(4);
    EXPECT_EQ(Events("clone").size() - before, static_cast<size_t>(c.stamps));
    ExpectNear(drag->Object()->WorldPosition(), {kInside.x, kInside.y, 0}, 1e-3f);  // it moves anyway
    Let();
    ExpectNear(drag->Object()->WorldPosition(), {kToolHome.x, kToolHome.y, 0});
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// ---- Drag1 ----

TEST_F(DepthMaskTest, Drag1StampsTheLiveDepthMaskOnEveryPressWhateverTheGate) {
  mg::SceneObject* dabber = nullptr;
  Build([&](mg::Engine& e) {
    Camera(e);
    auto* mask = Drawn(e, "DepthMask", {0, -8, 0}, square);
    // The odd scale marks copies of this live object, and its place at y -8 lets the search below
    // leave the original out.
    mask->SetLocalScale({0.5f, 0.5f, 1});
    dabber = e.CreateObject("dabber");
    dabber->SetWorldPosition({0, 0, 2});
    // The box has no sprite and reaches from -3 to 3 on both axes, so all three taps and their
    // small moves stay on it.
    e.AttachComponent<mg::BoxShape2D>(dabber)->size = {6, 6};
    e.AttachComponent<Drag1>(dabber)->Particles = BurstTemplate("dab_burst");
  });
  Frame();
  Gate() = true;
  // The third tap repeats the first, so a stamp on the same spot must still give a new copy: 3 in
  // all, not 2.
  const mg::Vec2 taps[] = {{1, 1}, {-2, 0.5f}, {1, 1}};
  for (mg::Vec2 at : taps) {
    PressAt(at);
    Frame();
    // The pointer moves with the button down, yet the total stays at one copy for each press:
    // dragging adds none.
    MoveTo({at.x + 1, at.y});
    Frames(2);
    EXPECT_NEAR(dabber->WorldPosition().x, 0, 1e-4f) << "it does not follow the pointer";
    EXPECT_NEAR(dabber->WorldPosition().y, 0, 1e-4f);
    Let();
  }
  std::vector<mg::SceneObject*> copies;
  engine.ForEachLiveObject([&](mg::SceneObject* o) {
    if (o->Name() == "DepthMask" && o->WorldPosition().y > -5) copies.push_back(o);
  });
  ASSERT_EQ(copies.size(), 3u);
  // The index relies on live objects being visited in the order they were made.
  ExpectNear(copies[1]->WorldPosition(), {-2, 0.5f, 0}, 1e-3f);
  ExpectNear(copies[1]->LocalScale(), {0.5f, 0.5f, 1});  // a copy of the live object
  EXPECT_EQ(CountEvents("clone", "dab_burst", "dab_burst"), 3);
  EXPECT_NEAR(dabber->WorldPosition().z, 0, 1e-4f) << "the release only sets its depth to 0";
  EXPECT_TRUE(LogHas("(-2.00, 0.50, -10.00)")) << "the pointer's point is logged";
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// ---- the drop gate across scenes ----

class DropGateTest : public DepthMaskTest {
 protected:
  Tool8* cleaner = nullptr;
  Thermater_Drag* thermometer = nullptr;
  mg::SceneObject* pose = nullptr;

  // Scene 0: a Tool8 that completes at its first drag frame inside, and a thermometer. Scene 1:
  // a thermometer only.
  void SetUp() override {
    DepthMaskTest::SetUp();
    Thermater_Drag::setPosOnUP = {};
    auto thermo = [this](mg::Engine& e) {
      // Not tagged "Rects", so the sponge does not take it for its own zone.
      auto* zone = Drawn(e, "patient", {3, 0, 0}, zoneSprite);
      pose = Placement(e, "thermo_pose", {3, 0.5f, 0});
      auto* obj = Drawn(e, "thermometer", {5, -3, 0}, square, true);
      thermometer = e.AttachComponent<Thermater_Drag>(obj);
      thermometer->Rects = {zone};
      thermometer->fix_position = pose;
    };
    // The engine runs these builders after SetUp has returned, so they hold their own copies of
    // thermo. A reference to that local would no longer be valid.
    engine.SetSceneList({{"cleaning", [this, thermo](mg::Engine& e) {
                            Camera(e);
                            Drawn(e, "zone", {0, 0, 0}, zoneSprite)->SetTag("Rects");
                            auto* stain = Placement(e, "stain", {0.2f, 0.1f, 0});
                            auto* obj = Drawn(e, "sponge", {kToolHome.x, kToolHome.y, 0}, square, true);
                            cleaner = e.AttachComponent<Tool8>(obj);
                            cleaner->Task = 1;
                            cleaner->OtherSceneObject = stain;
                            thermo(e);
                          }},
                         {"checkup", [thermo, this](mg::Engine& e) {
                            Camera(e);
                            thermo(e);
                          }}});
  }
  void DragThermometerIn() {
    PressAt({5, -3});
    Frame();
    // Inside the patient's zone but not at the pose, so a drop shows as a move to (3, 0.5).
    MoveTo({3.2f, 0.2f});
    Frames(3);
    Let();
  }
  // The sponge onto its stain: a snap, and the completion.
  void PressAndHoldSponge() {
    PressAt(kToolHome);
    Frame();
    MoveTo(kInside);
    Frames(2);
    Let();
  }
};

TEST_F(DropGateTest, ACompletionBlocksTheOtherToolsOfItsScene) {
  ASSERT_TRUE(engine.LoadScene(0));
  Frame();
  PressAndHoldSponge();
  ASSERT_TRUE(Gate());
  // The Ref turns false once the component is destroyed, which a plain pointer could not tell.
  mg::Ref<mg::Component> drag(thermometer);
  DragThermometerIn();
  EXPECT_TRUE(drag) << "no drop while the gate is closed";
  ExpectNear(thermometer->Object()->WorldPosition(), {5, -3, 0});
}

TEST_F(DropGateTest, TheNextSceneStartsWithTheGateOpen) {
  ASSERT_TRUE(engine.LoadScene(0));
  Frame();
  PressAndHoldSponge();
  ASSERT_TRUE(Gate());
  engine.SwitchScene(1);
  Frame();
  EXPECT_FALSE(Gate()) << "opened by the load, with no Tool8 in the scene";
  // Taken only after the switch, because the new scene's builder has by then pointed thermometer
  // at its own object.
  mg::Ref<mg::Component> drag(thermometer);
  DragThermometerIn();
  EXPECT_FALSE(drag) << "the thermometer dropped and removed its drag";
  // Looked up by name: the drop has destroyed the component, so the thermometer pointer must not
  // be used any more.
  ExpectNear(engine.FindObject("thermometer")->WorldPosition(), {3, 0.5f, 0});
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

}  // namespace
