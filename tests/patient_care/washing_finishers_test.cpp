// Collision finishers: the count, the fade of touched spots and the completion tables.
#include <algorithm>
#include <string>
#include <vector>

#include "frame/one_shots.h"
#include "washing_fixture.h"

using namespace frame;
using namespace patient_care;

namespace {

using washtest::StepRecorder;
using doctortest::ExpectNear;
using washtest::WashingTest;

// Moves a tool carrying one of three collision finishers over a tree of trigger spots, and checks
// what is counted, how touched spots fade and what follows three seconds after the last count.
// Make builds the scene and returns its pointers in a Rig; tests then place the tool and advance
// the engine in physics steps. The first step must come before any touch, because the finisher
// takes its limit from the shapes it finds in the tree in its first frame. Calls to the
// controllers are recorded in steps, counter lines are read from the log, and a parameterised test
// runs the completion tables.
constexpr float kPhysicsStep = 0.02f;

// One tool with a finisher, a tree of spots and the controller stand-ins.
struct Rig {
  mg::SceneObject* tool = nullptr;
  mg::SceneObject* tree = nullptr;
  std::vector<mg::SceneObject*> spots;
  mg::SceneObject* controllers = nullptr;
  // A plain pointer: some completion rows remove the finisher, so it must not be read through
  // after such a row has run.
  CollisionFinisher* finisher = nullptr;
};

class FinisherTest : public WashingTest {
 protected:
  // A finisher of class F on a tool at (0, -4); spots at the given points under "spots".
  template <class F>
  Rig Make(int scriptNumber, const std::vector<mg::Vec3>& spotsAt,
            const std::function<void(mg::Engine&, Rig&)>& extra = {}) {
    Rig rig;
    Build([&](mg::Engine& e) {
      Camera(e);
      rig.controllers = Controllers(e);
      rig.tree = Spots(e, "spots", spotsAt, &rig.spots);
      rig.tool = Toucher(e, "tool", {0, -4, 0});
      auto* f = e.AttachComponent<F>(rig.tool);
      f->ScriptNumber = scriptNumber;
      f->OtherSceneObject = rig.controllers;
      f->check_component = rig.tree;
      f->remove_drag = rig.tool;
      rig.finisher = f;
      // Runs last, while the scene is still being built, so it can override the fields set above
      // before the finisher's first frame.
      if (extra) extra(e, rig);
    });
    return rig;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kPhysicsStep);
  }
  // Puts the tool on a point and runs one physics step there.
  void TouchAt(const Rig& rig, mg::Vec3 p, int physicsSteps = 1) {
    // The tool is set down on the point, not dragged there; the overlap is only noticed by the
    // physics step that follows.
    rig.tool->SetWorldPosition(p);
    Steps(physicsSteps);
  }
  void Touch(const Rig& rig, int spot, int physicsSteps = 1) {
    TouchAt(rig, rig.spots[static_cast<size_t>(spot)]->WorldPosition(), physicsSteps);
  }
  // The tool's starting point, clear of the spots the tests lay out.
  void Away(const Rig& rig) { TouchAt(rig, {0, -4, 0}); }
  // Holds the tool on a spot until the finisher has counted it (at most 2 s of steps).
  void Scrub(const Rig& rig, int spot) {
    const int before = rig.finisher->Counter();
    // The loop is needed for Collision_Color_Down, which at its default takes 37 steps to count an
    // opaque spot; the limit keeps a spot that is not counted from hanging the test.
    for (int i = 0; i < 100 && rig.finisher->Counter() == before; ++i) Touch(rig, spot);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(rig.finisher->Counter(), before + 1);
  }
};

const std::vector<mg::Vec3> kThreeSpots = {{-3, 2, 0}, {0, 2, 0}, {3, 2, 0}};

// ---- counting and fading ----

TEST_F(FinisherTest, CollissionScriptFadesCountsOnceAndCompletesThreeSecondsAfterTheLastSpot) {
  mg::SceneObject* burst = BurstTemplate("burst");
  Rig rig = Make<CollissionScript>(0, kThreeSpots);
  rig.finisher->Particles = burst;
  Steps(1);
  EXPECT_EQ(rig.finisher->CollisionCounterLimit, 3);

  Touch(rig, 0);
  const double firstTouch = engine.GameTime();
  EXPECT_EQ(rig.finisher->Counter(), 1);
  EXPECT_EQ(ShapesIn(rig.spots[0]), 0);  // its shape went, the spot stays
  EXPECT_TRUE(rig.spots[0]->IsActiveInTree());
  mg::SceneObject* clone = engine.FindObject("burst");
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->FindComponent<mg::ParticleEmitter>()->DrawOrder(), 100);
  ExpectNear(clone->WorldPosition(), rig.spots[0]->WorldPosition());

  // Back on the same spot: nothing left to count.
  Away(rig);
  Touch(rig, 0, 3);
  EXPECT_EQ(rig.finisher->Counter(), 1);

  // Touched out of order, since only the number of spots counts and not their sequence.
  Touch(rig, 2);
  Touch(rig, 1);
  const double lastCount = engine.GameTime();
  EXPECT_EQ(rig.finisher->Counter(), 3);
  // One line for each new count: the second visit to the first spot wrote none, because its shape
  // was already gone.
  EXPECT_EQ(CounterLines(), (std::vector<std::string>{"1", "2", "3"}));

  Until(firstTouch + 1.0);
  const float midAlpha = rig.spots[0]->Tint().a;
  EXPECT_GT(midAlpha, 0.0f);
  EXPECT_LT(midAlpha, 1.0f);
  // The fade takes 2 s from the touch and runs independently of the counting of the other spots.
  Until(firstTouch + 2.05);
  EXPECT_NEAR(rig.spots[0]->Tint().a, 0.0f, 1e-4f);

  // The two checks bracket the three-second delay, which runs from the last count and not from the
  // first touch.
  Until(lastCount + 2.95);
  EXPECT_TRUE(steps.empty());
  Until(lastCount + 3.02);
  EXPECT_EQ(steps, (std::vector<std::string>{"Third_Scene.Tool1"}));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(FinisherTest, ASpotMetByTwoShapesOfTheToolInOneStepCountsOnce) {
  Rig rig = Make<CollissionScript>(4, kThreeSpots, [](mg::Engine& e, Rig& r) {
    // A second, overlapping shape makes the spot meet the tool twice in the same step.
    e.AttachComponent<mg::BoxShape2D>(r.tool)->size = {0.8f, 0.8f};
  });
  Steps(1);
  Touch(rig, 1);
  EXPECT_EQ(rig.finisher->Counter(), 1);
  EXPECT_EQ(ShapesIn(rig.tree), 2);
}

TEST_F(FinisherTest, OverlapsOutsideTheSpotTreeFadeAndCountNothing) {
  struct Case {
    const char* name;
    bool setTree;
    // The two classes that log write the unchanged count, 0, even for an overlap they ignore;
    // Collition_Tube writes nothing.
    std::vector<std::string> lines;  // counter lines after one step on the stranger
  };
  for (const Case& c : {Case{"CollissionScript", true, {"0"}}, Case{"Collision_Color_Down", true, {"0"}},
                        Case{"Collition_Tube", true, {}}, Case{"CollissionScript", false, {"0"}}}) {
    SCOPED_TRACE(std::string(c.name) + (c.setTree ? "" : " without check_component"));
    engine.GetLog().Clear();
    mg::SceneObject* stranger = nullptr;
    auto addStranger = [&](mg::Engine& e, Rig& r) {
      stranger = Drawn(e, "stranger", {0, 5, 0}, square);
      auto* box = e.AttachComponent<mg::BoxShape2D>(stranger);
      box->size = {1, 1};
      box->SetTrigger(true);
      // Make has already set the tree, so the case without one clears it here, before the first
      // frame. The limit then comes out as 0.
      if (!c.setTree) r.finisher->check_component = nullptr;
    };
    Rig rig = std::string(c.name) == "CollissionScript"       ? Make<CollissionScript>(0, kThreeSpots, addStranger)
              : std::string(c.name) == "Collision_Color_Down" ? Make<Collision_Color_Down>(0, kThreeSpots, addStranger)
                                                              : Make<Collition_Tube>(0, kThreeSpots, addStranger);
    Steps(1);
    EXPECT_EQ(rig.finisher->CollisionCounterLimit, c.setTree ? 3 : 0);
    TouchAt(rig, stranger->WorldPosition());
    if (!c.setTree) Touch(rig, 0);  // without a tree no spot is one
    std::vector<std::string> want = c.lines;
    // The stranger and then a real spot are touched, and each leaves one line with the count still
    // at 0.
    if (!c.setTree) want = {"0", "0"};
    EXPECT_EQ(CounterLines(), want);
    Away(rig);
    EXPECT_EQ(rig.finisher->Counter(), 0);
    EXPECT_EQ(ShapesIn(stranger), 1);
    EXPECT_FLOAT_EQ(stranger->FindComponent<mg::SpriteImage>()->GetColor().a, 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(stranger->Tint().a, 1.0f);
    EXPECT_FALSE(engine.GetLog().Contains("colordown"));
  }
}

TEST_F(FinisherTest, WithNoShapesAtTheFirstFrameTheLimitIsZeroAndNoCountCompletes) {
  Rig rig = Make<CollissionScript>(0, {}, [this](mg::Engine& e, Rig& r) {
    // The spot is in the tree but has no shape yet, so the first frame finds nothing to count.
    r.spots.push_back(Drawn(e, "late", {0, 2, 0}, square, false, r.tree));
  });
  Steps(1);
  EXPECT_EQ(rig.finisher->CollisionCounterLimit, 0);
  auto* box = mg::AttachComponent<mg::BoxShape2D>(rig.spots[0]);
  box->size = {1, 1};
  box->SetTrigger(true);
  Steps(1);
  Touch(rig, 0);
  // The count goes from 0 to 1 and so passes a limit of 0 without meeting it; no completion is
  // started.
  EXPECT_EQ(rig.finisher->Counter(), 1);
  Until(engine.GameTime() + 5);
  EXPECT_TRUE(steps.empty());
  EXPECT_FALSE(engine.GetLog().Contains("why?"));
}

TEST_F(FinisherTest, CountsPastTheLimitNeverCompleteASecondTime) {
  Rig rig = Make<CollissionScript>(4, {{-3, 2, 0}, {0, 2, 0}});
  Steps(1);
  ASSERT_EQ(rig.finisher->CollisionCounterLimit, 2);
  // A spot that gets its shape after the first frame.
  mg::SceneObject* late = Drawn(engine, "late", {3, 2, 0}, square, false, rig.tree);
  auto* box = mg::AttachComponent<mg::BoxShape2D>(late);
  box->size = {1, 1};
  box->SetTrigger(true);
  Steps(1);

  Touch(rig, 0);
  Touch(rig, 1);
  // This touch follows within a few steps, while the completion started by the second spot is
  // still waiting. It raises the count to 3 but must neither cancel nor repeat that completion.
  TouchAt(rig, late->WorldPosition());
  EXPECT_EQ(rig.finisher->Counter(), 3);
  Until(engine.GameTime() + 4);
  EXPECT_EQ(steps, (std::vector<std::string>{"Five_Scene.Tool2"}));
  // Row 4 leaves the finisher in place; it goes on counting and never completes again.
  ASSERT_NE(rig.tool->FindComponent<CollissionScript>(), nullptr);
  mg::SceneObject* later = Drawn(engine, "later", {0, 4, 0}, square, false, rig.tree);
  auto* box2 = mg::AttachComponent<mg::BoxShape2D>(later);
  box2->size = {1, 1};
  box2->SetTrigger(true);
  Steps(1);
  TouchAt(rig, later->WorldPosition());
  EXPECT_EQ(rig.finisher->Counter(), 4);
  // Longer than the three-second delay, so a second completion would have shown by now.
  Until(engine.GameTime() + 4);
  EXPECT_EQ(steps.size(), 1u);
}

TEST_F(FinisherTest, AFinisherPlacedDisabledCountsAgainstItsSceneLimit) {
  Rig rig = Make<CollissionScript>(0, kThreeSpots, [](mg::Engine& e, Rig& r) {
    // The limit is set by hand because a disabled finisher gets no first frame to work it out. It
    // still receives overlaps, so one touch of the three spots is enough to complete.
    r.finisher->CollisionCounterLimit = 1;
    e.SetComponentEnabled(r.finisher, false);
  });
  Steps(1);
  EXPECT_EQ(rig.finisher->CollisionCounterLimit, 1);  // no first frame
  Touch(rig, 2);
  EXPECT_EQ(rig.finisher->Counter(), 1);
  Until(engine.GameTime() + 3.05);
  EXPECT_EQ(steps, (std::vector<std::string>{"Third_Scene.Tool1"}));
}

TEST_F(FinisherTest, ARearmedTreeIsCountedAfreshByTheNextToolsFinisher) {
  CollisionFinisher* second = nullptr;
  mg::SceneObject* cloth = nullptr;
  Rig rig = Make<CollissionScript>(1, {{-3, 2, 0}, {3, 2, 0}}, [&](mg::Engine& e, Rig& r) {
    // Each tool needs the drag its completion row removes: Soup_Drag for row 1 and Cloth_Drag for
    // row 3.
    mg::AttachComponent<Soup_Drag>(r.tool);
    cloth = Toucher(e, "cloth", {0, -4, 0});
    mg::AttachComponent<Cloth_Drag>(cloth);
    auto* f = e.AttachComponent<Collision_Color_Down>(cloth);
    f->ScriptNumber = 3;
    // A large step, so that the cloth clears a spot within the ten physics steps allowed below.
    f->Alpha_Value = 0.5f;
    f->OtherSceneObject = r.controllers;
    f->check_component = r.tree;
    f->remove_drag = cloth;
    second = f;
  });
  Steps(1);
  // Both finishers take their limit in the same first step, while the shapes are still there. The
  // cloth therefore keeps its 2 even after the first tool has stripped the tree.
  ASSERT_EQ(second->CollisionCounterLimit, 2);
  Touch(rig, 0);
  Touch(rig, 1);
  ASSERT_EQ(ShapesIn(rig.tree), 0);
  // The second tool finds nothing to count until the first one has re-armed the tree.
  cloth->SetWorldPosition(rig.spots[0]->WorldPosition());
  Steps(5);
  EXPECT_EQ(second->Counter(), 0);
  cloth->SetWorldPosition({0, -4, 0});

  Until(engine.GameTime() + 3.1);
  ASSERT_EQ(steps, (std::vector<std::string>{"Third_Scene.Tool2"}));
  // The shapes return through a component put on the tree, which needs frames of its own after the
  // completion.
  Frames(2);
  EXPECT_EQ(ShapesIn(rig.tree), 2);
  for (mg::SceneObject* spot : rig.spots) {
    auto* shape = spot->FindComponent<mg::PolygonShape2D>();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->IsTrigger());
  }

  for (mg::SceneObject* spot : rig.spots) {
    cloth->SetWorldPosition(spot->WorldPosition());
    // Stops as soon as the spot's shape is gone, which is the sign that it has been counted.
    for (int i = 0; i < 10 && ShapesIn(spot) > 0; ++i) Steps(1);
  }
  EXPECT_EQ(second->Counter(), 2);
  Until(engine.GameTime() + 3.05);
  EXPECT_EQ(steps, (std::vector<std::string>{"Third_Scene.Tool2", "Third_Scene.Tool4"}));
}

// ---- Collision_Color_Down ----

TEST_F(FinisherTest, ColorDownFadesThirtySixStepsAndCountsOnTheThirtySeventh) {
  mg::SceneObject* burst = BurstTemplate("burst");
  Rig rig = Make<Collision_Color_Down>(4, {{0, 2, 0}});
  rig.finisher->Particles = burst;
  auto* image = rig.spots[0]->FindComponent<mg::SpriteImage>();
  image->SetColor({1, 0.2f, 0.2f, 1});  // the fade writes white
  Steps(1);
  EXPECT_FLOAT_EQ(rig.finisher->Alpha_Value, 0.02f);

  // Each step takes 0.02 off the alpha: 1 - 36 * 0.02 = 0.28, still uncounted.
  Touch(rig, 0, 36);
  EXPECT_EQ(engine.GetLog().Count("colordown"), 36u);
  EXPECT_EQ(rig.finisher->Counter(), 0);
  EXPECT_NEAR(image->GetColor().a, 0.28f, 1e-4f);
  EXPECT_FLOAT_EQ(image->GetColor().g, 1.0f);
  EXPECT_EQ(engine.FindObject("burst"), nullptr);

  // The next step finds 0.28 low enough to finish: it clears the spot, removes its shape and
  // counts it, without another fade line.
  Steps(1);
  EXPECT_EQ(rig.finisher->Counter(), 1);
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
  EXPECT_EQ(engine.GetLog().Count("colordown"), 36u);
  EXPECT_NE(engine.FindObject("burst"), nullptr);
  EXPECT_EQ(ShapesIn(rig.tree), 0);
  // One counter line per step of overlap: 36 zeros, then the count.
  std::vector<std::string> want(36, "0");
  want.push_back("1");
  EXPECT_EQ(CounterLines(), want);
}

TEST_F(FinisherTest, ColorDownContinuesAHalfFadedSpotAndClearsAFaintOneAtOnce) {
  Rig rig = Make<Collision_Color_Down>(4, {{-3, 2, 0}, {3, 2, 0}});
  auto* faint = rig.spots[1]->FindComponent<mg::SpriteImage>();
  // Already below the 0.28 at which a spot is finished off, so the first touch counts it with no
  // fading step.
  faint->SetColor({1, 1, 1, 0.25f});
  auto* half = rig.spots[0]->FindComponent<mg::SpriteImage>();
  Steps(1);

  // 10 steps bring the alpha to 1 - 0.2 = 0.8, and the 26 steps after the break bring it to 0.28.
  // The total of 36 is the same as without a break, so leaving a spot neither resets nor continues
  // its fade.
  Touch(rig, 0, 10);
  EXPECT_NEAR(half->GetColor().a, 0.8f, 1e-4f);
  Away(rig);
  Steps(5);
  EXPECT_NEAR(half->GetColor().a, 0.8f, 1e-4f);
  Touch(rig, 0, 26);
  EXPECT_EQ(rig.finisher->Counter(), 0);
  Touch(rig, 0);
  EXPECT_EQ(rig.finisher->Counter(), 1);
  EXPECT_EQ(engine.GetLog().Count("colordown"), 36u);

  Touch(rig, 1);
  EXPECT_EQ(rig.finisher->Counter(), 2);
  EXPECT_FLOAT_EQ(faint->GetColor().a, 0.0f);
  EXPECT_EQ(engine.GetLog().Count("colordown"), 36u);
}

TEST_F(FinisherTest, ColorDownNeverCountsASpotWithoutASprite) {
  mg::SceneObject* bare = nullptr;
  Rig rig = Make<Collision_Color_Down>(0, {{-3, 2, 0}}, [&](mg::Engine& e, Rig& r) {
    // It has a shape and so adds to the limit, but no sprite whose alpha could run out. The count
    // stops at 1 of 2 and the step cannot complete.
    bare = e.CreateObject("bare", r.tree);
    bare->SetWorldPosition({3, 2, 0});
    auto* box = e.AttachComponent<mg::BoxShape2D>(bare);
    box->size = {1, 1};
    box->SetTrigger(true);
  });
  Steps(1);
  EXPECT_EQ(rig.finisher->CollisionCounterLimit, 2);
  Scrub(rig, 0);
  // Well beyond the 37 steps an opaque spot needs, so the missing count is not a matter of time.
  TouchAt(rig, bare->WorldPosition(), 60);
  EXPECT_EQ(rig.finisher->Counter(), 1);
  EXPECT_EQ(ShapesIn(bare), 1);
  Until(engine.GameTime() + 5);
  EXPECT_TRUE(steps.empty());
}

// ---- Collition_Tube ----

TEST_F(FinisherTest, TubeRevealsTheOnlyChildOfASpotAndWritesNoLogLines) {
  std::vector<mg::SceneObject*> kids;
  Rig rig = Make<Collition_Tube>(4, {{-3, 2, 0}, {3, 2, 0}}, [&](mg::Engine& e, Rig& r) {
    // For this class the value is the alpha that the spot and its revealed child end at, not an
    // amount taken off per step.
    r.finisher->Alpha_Value = 0.5f;
    // Spot 0 has one hidden child, spot 1 two.
    for (int i = 0; i < 3; ++i) {
      // Index 0 goes to the first spot, 1 and 2 to the second. A child is revealed only where it
      // is the only one, so the second spot counts but shows neither.
      auto* kid = Drawn(e, "kid" + std::to_string(i), {0, 0, 0}, square, false, r.spots[i == 0 ? 0 : 1]);
      kid->FindComponent<mg::SpriteImage>()->shown = false;
      kids.push_back(kid);
    }
  });
  Steps(1);
  Touch(rig, 0);
  Touch(rig, 1);
  EXPECT_EQ(rig.finisher->Counter(), 2);
  EXPECT_TRUE(kids[0]->FindComponent<mg::SpriteImage>()->shown);
  EXPECT_FALSE(kids[1]->FindComponent<mg::SpriteImage>()->shown);
  EXPECT_FALSE(kids[2]->FindComponent<mg::SpriteImage>()->shown);
  Until(engine.GameTime() + 2.1);
  EXPECT_NEAR(kids[0]->Tint().a, 0.5f, 1e-4f);
  EXPECT_NEAR(rig.spots[0]->Tint().a, 0.5f, 1e-4f);
  EXPECT_TRUE(CounterLines().empty());
  Until(engine.GameTime() + 2);
  EXPECT_TRUE(steps.empty());  // row 4 does nothing
  EXPECT_EQ(engine.GetLog().Lines().size(), 0u);
}

// ---- completion tables ----

struct Row {
  // The class and the script number are the input; the fields after them say what must hold once
  // the three seconds after the count have passed.
  const char* finisher;
  int scriptNumber;
  int whyLines;
  bool outOfRange;
  const char* removedDrag;  // "" none
  bool finisherStays;
  bool toolShapeStays;
  // The tree is given an Add_Collider_In_Component, so that the next tool finds shapes to count
  // again.
  bool rearms;
  bool sentAway;  // Up and Particles_Run switched on
  const char* step;  // "" none
};

// Lets the test framework name the row in its failure messages instead of printing raw bytes.
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << r.finisher << " " << r.scriptNumber;
}

std::vector<Row> TableRows() {
  std::vector<Row> rows;
  // These two classes share one table. Numbers -1 and 8 lie just outside it at either end and must
  // change nothing but the log.
  for (const char* cls : {"CollissionScript", "Collision_Color_Down"}) {
    rows.push_back({cls, -1, 0, true, "", true, true, false, false, ""});
    rows.push_back({cls, 0, 1, false, "Shower_Drag", false, true, false, true, "Third_Scene.Tool1"});
    rows.push_back({cls, 1, 0, false, "Soup_Drag", false, false, true, true, "Third_Scene.Tool2"});
    rows.push_back({cls, 2, 0, false, "Shower_Drag", false, false, true, true, "Third_Scene.Tool3"});
    rows.push_back({cls, 3, 0, false, "Cloth_Drag", false, true, false, true, "Third_Scene.Tool4"});
    rows.push_back({cls, 4, 1, false, "Drag", true, true, false, false, "Five_Scene.Tool2"});
    rows.push_back({cls, 5, 0, false, "Drag", true, true, false, false, "Five_Scene.Tool3"});
    rows.push_back({cls, 6, 1, false, "Drag", true, true, false, false, "Five_Scene.Tool4"});
    rows.push_back({cls, 7, 1, false, "Drag", true, true, false, false, "Eight_Scirpt.Tool2"});
    rows.push_back({cls, 8, 0, true, "", true, true, false, false, ""});
  }
  // The tube has its own numbering: 0 leads to Five_Scene.Tool5, not to a washing step. Rows 4 and
  // 5 are in range yet do nothing, unlike -1 and 6, which log the range message.
  const char* tube = "Collition_Tube";
  rows.push_back({tube, -1, 0, true, "", true, true, false, false, ""});
  rows.push_back({tube, 0, 0, false, "Drag", true, true, false, false, "Five_Scene.Tool5"});
  rows.push_back({tube, 1, 0, false, "Drag", true, true, false, false, "Eight_Scirpt.Tool5"});
  rows.push_back({tube, 2, 0, false, "Drag", true, true, false, false, "Five_Scene.Tool3"});
  rows.push_back({tube, 3, 0, false, "Cloth_Drag", false, true, false, true, "Third_Scene.Tool4"});
  rows.push_back({tube, 4, 0, false, "", true, true, false, false, ""});
  rows.push_back({tube, 5, 0, false, "", true, true, false, false, ""});
  rows.push_back({tube, 6, 0, true, "", true, true, false, false, ""});
  return rows;
}

class CompletionTableTest : public FinisherTest, public ::testing::WithParamInterface<Row> {};

// Lists the drags in a fixed order, the same as in the expected list, because the two vectors are
// compared element by element.
std::vector<std::string> DragsOn(const mg::SceneObject* tool) {
  std::vector<std::string> out;
  if (tool->FindComponent<Shower_Drag>()) out.push_back("Shower_Drag");
  if (tool->FindComponent<Soup_Drag>()) out.push_back("Soup_Drag");
  if (tool->FindComponent<Cloth_Drag>()) out.push_back("Cloth_Drag");
  if (tool->FindComponent<Drag>()) out.push_back("Drag");
  return out;
}

TEST_P(CompletionTableTest, RunsTheRowOfItsScriptNumber) {
  const Row& row = GetParam();
  mg::ParticleEmitter* dragEmitter = nullptr;
  Up* up = nullptr;
  // Held as a Ref, which can be tested after the component has gone; a plain pointer would dangle.
  mg::Ref<Particles_Run> run;  // removes itself once it has acted
  auto extra = [&](mg::Engine& e, Rig& r) {
    // The tool carries every drag a row can name; each row touches only its own.
    mg::AttachComponent<Shower_Drag>(r.tool);
    mg::AttachComponent<Soup_Drag>(r.tool);
    mg::AttachComponent<Cloth_Drag>(r.tool);
    auto* drag = mg::AttachComponent<Drag>(r.tool);
    auto* emitterObj = e.CreateObject("drag_emitter", r.tool);
    dragEmitter = LoopingEmitter(e, emitterObj);
    // Ties the emitter to this one drag, so a stopped emitter shows that Drag was switched off and
    // a playing one that it was left alone.
    drag->shower_particles = dragEmitter;
    up = mg::AttachComponent<Up>(r.tool);
    // Up and Particles_Run start disabled, so that finding them on later can only come from the
    // row.
    e.SetComponentEnabled(up, false);
    auto* burstRun = mg::AttachComponent<Particles_Run>(r.tool);
    e.SetComponentEnabled(burstRun, false);
    run = burstRun;
  };
  std::string cls = row.finisher;
  Rig rig = cls == "CollissionScript"       ? Make<CollissionScript>(row.scriptNumber, {{0, 2, 0}}, extra)
            : cls == "Collision_Color_Down" ? Make<Collision_Color_Down>(row.scriptNumber, {{0, 2, 0}}, extra)
                                            : Make<Collition_Tube>(row.scriptNumber, {{0, 2, 0}}, extra);
  // Static, so shared by all objects of a class and kept between tests. Three different points
  // tell which drag's release moved the tool.
  Shower_Drag::setPosOnUP = {-6, -4};
  Soup_Drag::setPosOnUP = {-5, -4};
  Cloth_Drag::setPosOnUP = {-4, -4};
  Steps(1);
  dragEmitter->Play();

  // What the step sees: the tool already sent away and its drag on the way out.
  bool upOnAtStep = false;
  bool dragLeavingAtStep = false;
  const std::string removedName = row.removedDrag;
  mg::Component* removed = nullptr;
  if (removedName == "Shower_Drag") removed = rig.tool->FindComponent<Shower_Drag>();
  if (removedName == "Soup_Drag") removed = rig.tool->FindComponent<Soup_Drag>();
  if (removedName == "Cloth_Drag") removed = rig.tool->FindComponent<Cloth_Drag>();
  if (removedName == "Drag") removed = rig.tool->FindComponent<Drag>();
  for (auto& c : rig.controllers->Components())
    static_cast<StepRecorder*>(c.get())->onStep = [&] {
      upOnAtStep = up->Enabled();
      // Has to be read during the step: once the frame is over the component is gone and its order
      // relative to the step can no longer be seen.
      dragLeavingAtStep = removed && removed->IsRemovalPending();
    };

  const mg::Vec3 spotAt = rig.spots[0]->WorldPosition();
  Scrub(rig, 0);
  const double counted = engine.GameTime();
  Until(counted + 2.95);
  EXPECT_TRUE(steps.empty());
  EXPECT_FALSE(engine.GetLog().Contains("why?"));
  Until(counted + 3.02);

  EXPECT_EQ(static_cast<int>(engine.GetLog().Count("why?")), row.whyLines);
  EXPECT_EQ(engine.GetLog().Contains("Script Number is out Of Range............"), row.outOfRange);
  std::vector<std::string> drags = {"Shower_Drag", "Soup_Drag", "Cloth_Drag", "Drag"};
  // An empty name erases nothing, so a row that removes no drag expects all four to remain.
  std::erase(drags, std::string(row.removedDrag));
  EXPECT_EQ(DragsOn(rig.tool), drags);
  EXPECT_EQ(rig.tool->FindComponent<CollisionFinisher>() != nullptr, row.finisherStays);
  EXPECT_EQ(rig.tool->FindComponent<mg::Shape2D>() != nullptr, row.toolShapeStays);
  EXPECT_EQ(rig.tree->FindComponent<Add_Collider_In_Component>() != nullptr, row.rearms);
  EXPECT_EQ(up->Enabled(), row.sentAway);
  // Particles_Run removes itself after acting, so both a missing component and one still enabled
  // count as switched on.
  EXPECT_EQ(!run || run->Enabled(), row.sentAway);
  std::vector<std::string> wantSteps;
  // Tests the first character, since an empty string stands for no step.
  if (*row.step) wantSteps.push_back(row.step);
  EXPECT_EQ(steps, wantSteps);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();

  if (removedName == "Drag") {
    // Switched off: its emitter stopped, the tool left where it was.
    EXPECT_FALSE(dragEmitter->IsPlaying());
    EXPECT_TRUE(dragLeavingAtStep);
    ExpectNear(rig.tool->WorldPosition(), spotAt);
  } else if (!removedName.empty()) {
    // Returned to its class's press position by its own release, then sent away before the step.
    mg::Vec2 press = removedName == "Shower_Drag" ? Shower_Drag::setPosOnUP
                     : removedName == "Soup_Drag" ? Soup_Drag::setPosOnUP
                                                  : Cloth_Drag::setPosOnUP;
    ExpectNear(rig.tool->WorldPosition(), {press.x, press.y, 0});
    EXPECT_TRUE(upOnAtStep);
    EXPECT_TRUE(dragLeavingAtStep);
    EXPECT_TRUE(dragEmitter->IsPlaying());
  } else {
    EXPECT_TRUE(dragEmitter->IsPlaying());
    ExpectNear(rig.tool->WorldPosition(), spotAt);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, CompletionTableTest, ::testing::ValuesIn(TableRows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           // A minus sign is not allowed in a test name, so -1 is written as
                           // minus1.
                           std::string n = std::string(info.param.finisher) + "_" +
                                           (info.param.scriptNumber < 0 ? "minus" : "") +
                                           std::to_string(std::abs(info.param.scriptNumber));
                           return n;
                         });

}  // namespace
