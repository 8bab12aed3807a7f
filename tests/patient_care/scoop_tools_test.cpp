// The spade, the bin counter and the powder on small scenes built in code.
#include <string>
#include <vector>

#include "cleaning_fixture.h"
#include "platform/physics2d.h"
#include "platform/tween.h"

namespace {

using namespace frame;
using namespace patient_care;
using cleantest::CleaningTest;
using doctortest::ExpectNear;
using washtest::StepRecorder;

// Drives a spade, a bin that counts touches and a powder that fades sprites in, and checks their
// state, bursts, log lines and the controller steps they send. Each fixture's Make rebuilds the
// scene and refreshes the fixture's pointers, so it comes first in a test and may run again for
// each case. Spade and bin tests place the object directly and run a physics step so that the
// overlap registers, then wait out the delays; powder tests work through press, move, frames and
// release. Sent steps gather in one list, which a looping test clears before a case that may send
// one.
constexpr float kPhysicsStep = 0.02f;

// ---- Spade_Clean ----

// A spade under a container that stands at (10, 0, 0), as an edge container after the first
// frame; its pose over the bin is the local position of a marker under another parent.
struct SpadeRig {
  mg::SceneObject* holder = nullptr;
  mg::SceneObject* spade = nullptr;
  Spade_Clean* clean = nullptr;
  // The shapes are held by Ref because a dump destroys them: the Ref then reads as empty, where a
  // plain pointer would dangle.
  mg::Ref<mg::BoxShape2D> firstShape;
  mg::Ref<mg::BoxShape2D> secondShape;
  mg::SceneObject* dirtyFix = nullptr;
  mg::SceneObject* spadeFix = nullptr;
  mg::SceneObject* pile = nullptr;
  mg::SceneObject* pieces[2] = {};
  mg::SceneObject* bin = nullptr;
  mg::SceneObject* stain = nullptr;
};

const mg::Vec3 kSpadeStart{0, 2, 0};
// The pieces stand 2 apart. A spade 0.6 wide centred on one reaches 0.3 to each side, while the
// other's 0.5 box starts 1.75 away, so one visit scoops one piece.
const mg::Vec3 kPieceAt[2] = {{-4, -2, 0}, {-2, -2, 0}};
const mg::Vec3 kBinAt{3, -2, 0};
const mg::Vec3 kFixLocal{-7, 1.5f, 0};  // under a parent at (0, -1, 0): world (-7, 0.5)

class SpadeTest : public CleaningTest {
 protected:
  SpadeRig rig;
  mg::SceneObject* burst = nullptr;

  // Builds the spade scene with its dump limit and end number, then runs one physics step so the
  // components have started before a test moves anything. Without particles the script's burst
  // field stays null, which the end-number test uses while still expecting no error lines.
  void Make(int limit, int scriptNumber, bool withParticles = true) {
    burst = withParticles ? BurstTemplate("scoop_burst") : nullptr;
    Build([&](mg::Engine& e) {
      // Make can run several times in one test, so pointers into the previous scene are dropped
      // first.
      rig = {};
      Camera(e);
      mg::SceneObject* controllers = Controllers(e);
      rig.stain = Drawn(e, "I1", {-3, -2.5f, 0.5f}, square);
      rig.pile = Placement(e, "pile", {-3, -2, 0});
      for (int i = 0; i < 2; ++i) {
        rig.pieces[i] = Drawn(e, "piece" + std::to_string(i + 1), kPieceAt[i], square, false, rig.pile);
        auto* box = e.AttachComponent<mg::BoxShape2D>(rig.pieces[i]);
        box->size = {0.5f, 0.5f};
        box->SetTrigger(true);
      }
      rig.bin = Drawn(e, "bin", kBinAt, square);
      auto* binBox = e.AttachComponent<mg::BoxShape2D>(rig.bin);
      binBox->SetTrigger(true);
      // The bin starts closed. A scoop opens it and a dump closes it again, so a test that skips
      // the scoop must switch this shape on itself.
      e.SetComponentEnabled(binBox, false);

      rig.holder = Placement(e, "holder", {10, 0, 0});
      auto* fixParent = Placement(e, "fix_parent", {0, -1, 0});
      rig.spadeFix = e.CreateObject("spade_fix_position", fixParent);
      rig.spadeFix->SetLocalPosition(kFixLocal);
      rig.spade = Drawn(e, "spade", kSpadeStart, square, false, rig.holder);
      rig.firstShape = e.AttachComponent<mg::BoxShape2D>(rig.spade);
      rig.firstShape->size = {0.6f, 1};
      rig.secondShape = e.AttachComponent<mg::BoxShape2D>(rig.spade);
      rig.secondShape->size = {0.6f, 1};
      // Two shapes allow two dumps: each dump destroys the first shape left, and the re-arming
      // switches on the one that remains. With both enabled from the start, the checks on that
      // switch would prove nothing.
      e.SetComponentEnabled(rig.secondShape.Get(), false);
      auto* body = e.AttachComponent<mg::Body2D>(rig.spade);
      body->kinematic = true;
      body->gravityScale = 0;
      e.AttachComponent<Drag>(rig.spade);
      // Created before any scoop, so it holds child index 0 and a scooped piece lands at index 1,
      // the index the end of the tilt removes. Another child added here would shift the piece.
      rig.dirtyFix = e.CreateObject("dirty_fix_position", rig.spade);
      rig.dirtyFix->SetLocalPosition({0, 0.4f, 0});

      rig.clean = e.AttachComponent<Spade_Clean>(rig.spade);
      rig.clean->OtherSceneObject = controllers;
      rig.clean->Particles = burst;
      rig.clean->CollisionCounterLimit = limit;
      rig.clean->ScriptNumber = scriptNumber;
      rig.clean->check_component = rig.pile;
      rig.clean->check_component1 = rig.bin;
      rig.clean->dirty_fix_position = rig.dirtyFix;
      rig.clean->spade_fix_position = rig.spadeFix;
    });
    Step();
  }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Step(kPhysicsStep);
  }
  // Rounds to the nearest whole step: 3.2 s gives 160 steps of 0.02 s. Adding 0.5 before the cast
  // keeps a quotient just under a whole number from losing a step.
  void StepFor(double seconds) { Step(static_cast<int>(seconds / kPhysicsStep + 0.5)); }
  // The spade to a point, one physics step there.
  void SpadeTo(mg::Vec3 p) {
    rig.spade->SetWorldPosition(p);
    Step();
  }
  // False both when the shape is missing and when it is disabled; tests that must tell the two
  // apart look at the component itself.
  bool ShapeOn(const mg::SceneObject* o) const {
    auto* s = o->FindComponent<mg::Shape2D>();
    return s && s->Enabled();
  }
  Drag* SpadeDrag() const { return rig.spade->FindComponent<Drag>(); }
  // Scoops piece i and dumps it; returns the game time of the dump.
  double ScoopAndDump(int piece) {
    SpadeTo(kPieceAt[piece]);
    Step();  // the bin opens
    SpadeTo(kBinAt);
    return engine.GameTime();
  }
};

// The touch itself moves the piece, plays the burst and removes the piece's shape, while the pile
// and bin shapes switch one step later. The checks are therefore split around a single Step, and
// the order of the two matters.
TEST_F(SpadeTest, AScoopPutsThePieceOnTheSpadeClosesThePileAndOpensTheBin) {
  Make(2, 0);
  ASSERT_TRUE(ShapeOn(rig.pieces[1]));
  ASSERT_FALSE(ShapeOn(rig.bin));
  rig.spade->SetWorldPosition(kPieceAt[0]);
  Step();

  mg::SceneObject* piece = rig.pieces[0];
  EXPECT_EQ(piece->Parent(), rig.spade);
  EXPECT_EQ(rig.spade->ChildAt(1), piece);
  ExpectNear(piece->WorldPosition(), rig.dirtyFix->WorldPosition());
  EXPECT_EQ(BurstsAt("scoop_burst", rig.dirtyFix->WorldPosition()), 1);
  EXPECT_EQ(piece->FindComponent<mg::Shape2D>(), nullptr) << "only the touching shape goes";
  EXPECT_FALSE(piece->IsDestroyed());
  // The switches act on the next frame.
  EXPECT_TRUE(ShapeOn(rig.pieces[1]));
  EXPECT_FALSE(ShapeOn(rig.bin));
  Step();
  EXPECT_FALSE(ShapeOn(rig.pieces[1]));
  EXPECT_TRUE(ShapeOn(rig.bin));
  EXPECT_EQ(rig.clean->Dumps(), 0);
  // The piece rides along.
  SpadeTo({0, 0, 0});
  ExpectNear(piece->WorldPosition(), rig.dirtyFix->WorldPosition());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// Timeline from the dump: the spade turns to 90 degrees until 1.5 s, when the piece goes, and
// turns back until 3 s, when it gets a new Drag and its second shape. Each check pair brackets its
// moment closely, for example 1.48 and 1.54 s.
TEST_F(SpadeTest, ADumpSetsTheSpadeOverTheBinTipsThePieceInAndReArmsItThreeSecondsLater) {
  Make(2, 0);
  SpadeTo(kPieceAt[0]);
  Step();
  const double dumped = ScoopAndDump(0);  // the piece is on already; this touches the bin

  // Pose over the bin: a copy of the marker's local position, not of its world position.
  ExpectNear(rig.spade->LocalPosition(), kFixLocal);
  // The holder at x 10 makes the two readings differ: the copied local position puts the spade at
  // (3, 1.5) in the world, while the marker itself stands at (-7, 0.5).
  ExpectNear(rig.spade->WorldPosition(), kFixLocal + mg::Vec3{10, 0, 0});
  EXPECT_EQ(rig.clean->Dumps(), 1);
  EXPECT_EQ(BurstsAt("scoop_burst", kBinAt), 1);
  EXPECT_EQ(SpadeDrag(), nullptr);
  EXPECT_FALSE(rig.firstShape) << "the first own shape is gone";
  EXPECT_FALSE(rig.secondShape->Enabled());
  Step();
  EXPECT_TRUE(ShapeOn(rig.pieces[1])) << "the pile opens again";
  EXPECT_FALSE(ShapeOn(rig.bin));

  // Held by Ref so that the test can see the piece disappear when the tilt ends.
  mg::Ref<mg::SceneObject> piece = rig.pieces[0];
  Until(dumped + 1.48);
  EXPECT_TRUE(piece);
  EXPECT_GT(rig.spade->WorldAngles().z, 80.0f);
  Until(dumped + 1.54);
  EXPECT_NEAR(rig.spade->WorldAngles().z, 90.0f, 1e-3);
  EXPECT_FALSE(piece) << "the tilt's end removes the spade's second child";
  EXPECT_FALSE(rig.dirtyFix->IsDestroyed());

  Until(dumped + 2.98);
  EXPECT_EQ(SpadeDrag(), nullptr);
  EXPECT_FALSE(rig.secondShape->Enabled());
  Until(dumped + 3.06);
  EXPECT_NEAR(rig.spade->WorldAngles().z, 0.0f, 1e-3);
  Drag* fresh = SpadeDrag();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->Enabled());
  // The new Drag starts with default fields: nothing is carried over from the one the dump
  // removed.
  EXPECT_TRUE(fresh->Rects.empty());
  EXPECT_FALSE(fresh->Arrow);
  EXPECT_FALSE(fresh->fixed_position);
  EXPECT_TRUE(rig.secondShape->Enabled()) << "the shape left on the spade is switched on";
  ExpectNear(rig.spade->LocalPosition(), kFixLocal);  // no tween moves the spade
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// With a limit of 2 the first dump only re-arms the spade. The second schedules the end, which
// sends the step, hides the stain and removes the script.
TEST_F(SpadeTest, TheDumpThatReachesTheLimitEndsTheTaskThreeSecondsLater) {
  Make(2, 0);
  ScoopAndDump(0);
  // Both turns take 3 s together, so 3.2 s leaves the spade armed for the second scoop.
  StepFor(3.2);
  ASSERT_NE(SpadeDrag(), nullptr);
  EXPECT_TRUE(steps.empty());
  const double second = ScoopAndDump(1);
  EXPECT_EQ(rig.clean->Dumps(), 2);
  EXPECT_FALSE(rig.secondShape) << "the second dump takes the second shape";

  Until(second + 2.98);
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(rig.stain->ActiveSelf());
  Until(second + 3.04);
  EXPECT_EQ(steps, std::vector<std::string>{"Five_Scene.Tool1"});
  EXPECT_FALSE(rig.stain->ActiveSelf());
  EXPECT_EQ(rig.spade->FindComponent<Spade_Clean>(), nullptr);
  // The tilt back ends in the same frame as the end, and re-arms nothing.
  StepFor(1);
  EXPECT_EQ(SpadeDrag(), nullptr);
  EXPECT_EQ(rig.spade->FindComponent<Enable_Drag>(), nullptr);
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// The end runs in the delayed-call phase, the tilt-back completion in the later tween phase.
// Whichever frame the completion falls in, the spade has no Drag once the end has run.
TEST_F(SpadeTest, ATiltBackAroundTheEndNeverLeavesTheSpadeADrag) {
  // Each case triggers the end and the re-arming by name, so their order is fixed and does not
  // depend on tween timing. Re-armed a frame early, the spade has a Drag again that the end must
  // take away; otherwise the late call must not add one.
  struct Case {
    const char* name;
    int againReadyFrame;  // relative to the end's frame
  };
  for (const Case& c : {Case{"the frame before", -1}, Case{"the same frame", 0}, Case{"the frame after", 1}}) {
    SCOPED_TRACE(c.name);
    steps.clear();
    Make(1, 0);
    mg::DestroyObject(SpadeDrag());  // as after a dump
    Step();
    auto end = [&] { engine.InvokeMethod(rig.clean, "Process_Complete"); };
    auto againReady = [&] { engine.SendByName(rig.spade, "Again_Ready", {}, true); };
    if (c.againReadyFrame < 0) {
      againReady();
      Step();
      end();
    } else if (c.againReadyFrame == 0) {
      end();
      againReady();
    } else {
      end();
      Step();
      againReady();
    }
    StepFor(1.5);
    EXPECT_EQ(SpadeDrag(), nullptr);
    EXPECT_EQ(steps, std::vector<std::string>{"Five_Scene.Tool1"});
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// Only 0 ends the task; 1, 3 and 5 do nothing and log nothing; 6 and -1 log the range message.
// Where the task does not end, the script stays and the tilt back arms the spade again, so the
// Drag check is the reverse of the others.
TEST_F(SpadeTest, TheEndNumberChoosesWhatTheEndDoes) {
  struct Case {
    int scriptNumber;
    bool ends;
    bool logs;
  };
  const Case cases[] = {{0, true, false},  {1, false, false}, {3, false, false},
                        {5, false, false}, {6, false, true},  {-1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scriptNumber);
    steps.clear();
    Make(1, c.scriptNumber, false);
    const double start = engine.GameTime();
    const double dumped = ScoopAndDump(0);
    Until(dumped + 3.5);
    EXPECT_EQ(steps.empty(), !c.ends);
    EXPECT_EQ(rig.stain->ActiveSelf(), !c.ends);
    EXPECT_EQ(rig.spade->FindComponent<Spade_Clean>() == nullptr, c.ends);
    EXPECT_EQ(SpadeDrag() == nullptr, c.ends) << "otherwise the spade stays usable";
    // Counts from this case's start, since the log also holds lines from earlier cases.
    EXPECT_EQ(LogCount("Script Number is out Of Range............", start), c.logs ? 1 : 0);
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// The end is scheduled when the dump count equals the limit, not when it exceeds it. A limit of 0
// is already passed by the first dump, which makes the count 1, so the end is never scheduled.
TEST_F(SpadeTest, ALimitOfZeroNeverEndsAndDumpsPastTheLimitScheduleNoSecondEnd) {
  Make(0, 0);
  ScoopAndDump(0);
  StepFor(3.2);
  ScoopAndDump(1);
  EXPECT_EQ(rig.clean->Dumps(), 2);
  EXPECT_FALSE(engine.HasPendingCall(rig.clean, "Process_Complete"));
  StepFor(4);
  EXPECT_TRUE(steps.empty());

  // End number 7 only logs and leaves the script on the spade, so a second dump can go past the
  // limit of 1. A single log line then shows that the end ran once; number 0 would have removed
  // the script before that dump.
  Make(1, 7);
  const double start = engine.GameTime();
  ScoopAndDump(0);
  StepFor(3.2);
  ScoopAndDump(1);
  EXPECT_EQ(rig.clean->Dumps(), 2);
  StepFor(4);
  EXPECT_EQ(LogCount("Script Number is out Of Range............", start), 1);
}

// The dump depends on touching the open bin, not on carrying something. The marker at index 0 is
// then the spade's only child, and the removal at the end of the tilt must leave it alone.
TEST_F(SpadeTest, TouchingTheOpenBinIsADumpAlsoWithNothingOnTheSpade) {
  Make(2, 0);
  mg::SetComponentEnabled(rig.bin->FindComponent<mg::Shape2D>(), true);
  const double dumped = engine.GameTime();
  SpadeTo(kBinAt);
  EXPECT_EQ(rig.clean->Dumps(), 1);
  Until(dumped + 3.1);
  EXPECT_EQ(rig.spade->CountChildren(), 1) << "nothing at child index 1: nothing removed";
  EXPECT_FALSE(rig.dirtyFix->IsDestroyed());
  EXPECT_NE(SpadeDrag(), nullptr) << "the tilt back runs as usual";
  // A closed bin (and anything else) is no dump.
  SpadeTo({0, -2, 0});
  Step();
  SpadeTo(kBinAt);
  EXPECT_EQ(rig.clean->Dumps(), 1);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// The real timings: the end and the tilt-back completion fall in one 60 Hz frame.
TEST_F(SpadeTest, InTheGameFrameLoopTheEndAndTheTiltBackMeetAndTheSpadeStaysUnarmed) {
  Make(1, 0);
  SpadeTo(kPieceAt[0]);
  Step();
  // A 60 Hz frame lasts about 0.0167 s, less than a 0.02 s physics step, so a frame can pass
  // without a step. The loop runs frames until the overlap has been seen.
  rig.spade->SetWorldPosition(kBinAt);
  while (rig.clean->Dumps() == 0) Frame();
  Until(engine.GameTime() + 3.2);
  const auto ends = TimesOf("call", "Process_Complete");
  const auto againReady = TimesOf("message", "Again_Ready");
  ASSERT_EQ(ends.size(), 1u);
  ASSERT_EQ(againReady.size(), 1u);
  // Equal times mean one frame, which is the meeting this test is about; without it the final
  // check could pass for another reason.
  EXPECT_DOUBLE_EQ(ends[0], againReady[0]);
  Until(engine.GameTime() + 1);
  EXPECT_EQ(SpadeDrag(), nullptr);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// ---- DustBin_Script ----

class DustBinTest : public CleaningTest {
 protected:
  mg::SceneObject* bin = nullptr;
  DustBin_Script* counter = nullptr;
  mg::SceneObject* watched = nullptr;
  mg::SceneObject* fix = nullptr;
  std::vector<mg::SceneObject*> pieces;
  mg::SceneObject* outsider = nullptr;

  // Builds a bin that is itself the moving object, one watched group of two pieces and one piece
  // outside it. The marker's local and world positions differ, so the tests can tell which of them
  // is copied.
  void Make(int limit, int scriptNumber) {
    mg::SceneObject* burst = BurstTemplate("bin_burst");
    Build([&](mg::Engine& e) {
      Camera(e);
      pieces.clear();
      watched = Spots(e, "watched", {{-3, 0, 0}, {3, 0, 0}}, &pieces);
      outsider = Spots(e, "other", {{0, 3, 0}})->ChildAt(0);
      auto* parent = Placement(e, "fix_parent", {5, 5, 0});
      fix = e.CreateObject("spade_fix_position", parent);
      fix->SetLocalPosition({-4, -7, 2});  // world (1, -2, 2)
      bin = Toucher(e, "bin", {0, -3, 0});
      e.AttachComponent<Drag>(bin);
      counter = e.AttachComponent<DustBin_Script>(bin);
      counter->Particles = burst;
      counter->CollisionCounterLimit = limit;
      counter->ScriptNumber = scriptNumber;
      counter->check_component = watched;
      counter->spade_fix_position = fix;
    });
    engine.Step(kPhysicsStep);
  }
  void TouchAt(mg::Vec3 p) {
    bin->SetWorldPosition(p);
    engine.Step(kPhysicsStep);
  }
};

// A touch outside the watched group only counts and bursts: the bin stays and the other shape is
// kept. A touch inside it also removes the piece's shape, puts Enable_Collider on the group and
// moves the bin to the marker.
TEST_F(DustBinTest, EveryOverlapCountsAndBurstsAndTheWatchedGroupSendsTheObjectToTheMarker) {
  Make(5, 1);
  TouchAt({0, 3, 0});
  EXPECT_EQ(counter->Counter(), 1);
  EXPECT_EQ(BurstsAt("bin_burst", {0, 3, 0}), 1);
  ExpectNear(bin->WorldPosition(), {0, 3, 0});
  EXPECT_NE(outsider->FindComponent<mg::Shape2D>(), nullptr);

  TouchAt({-3, 0, 0});
  EXPECT_EQ(counter->Counter(), 2);
  EXPECT_EQ(BurstsAt("bin_burst", {-3, 0, 0}), 1);
  ExpectNear(bin->WorldPosition(), fix->WorldPosition());  // a copy of the world position
  EXPECT_EQ(pieces[0]->FindComponent<mg::Shape2D>(), nullptr);
  EXPECT_NE(watched->FindComponent<Enable_Collider>(), nullptr);
  const double at = engine.GameTime();
  Until(at + 0.5);
  EXPECT_NEAR(bin->WorldPosition().z, 2.0f, 1e-4) << "the sink waits 0.5 s";
  Until(at + 1.55);
  // The sink begins 0.5 s after the touch and is over by 1.55 s, 30.03 beyond the marker's z of 2,
  // with x and y unchanged.
  ExpectNear(bin->WorldPosition(), {1, -2, 32.03f});
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// The bin moves away between the touches so that the same shape begins a new overlap, which takes
// the count to 2. The end then acts 3 s later, between the checks at 2.9 and 3.1 s.
TEST_F(DustBinTest, AtTheLimitTheEndNumberDecidesWhetherTheDragGoes) {
  struct Case {
    int scriptNumber;
    bool dragGoes;
    bool logs;
  };
  for (const Case& c : {Case{0, true, false}, Case{3, false, false}, Case{9, false, true}}) {
    SCOPED_TRACE(c.scriptNumber);
    Make(2, c.scriptNumber);
    const double start = engine.GameTime();
    TouchAt({0, 3, 0});
    TouchAt({0, -3, 0});
    TouchAt({0, 3, 0});  // a second begin on the same shape counts too
    EXPECT_EQ(counter->Counter(), 2);
    Until(engine.GameTime() + 2.9);
    EXPECT_NE(bin->FindComponent<Drag>(), nullptr);
    Until(engine.GameTime() + 0.2);
    EXPECT_EQ(bin->FindComponent<Drag>() == nullptr, c.dragGoes);
    EXPECT_EQ(LogCount("Script Number is out Of Range............", start), c.logs ? 1 : 0);
    EXPECT_NE(bin->FindComponent<DustBin_Script>(), nullptr) << "the counter stays";
  }
}

// ---- Paodeen_Script ----

const mg::Vec3 kPowderHome{4, 3, 0};

class PowderTest : public CleaningTest {
 protected:
  mg::SceneObject* powder = nullptr;
  // A Ref, because the script removes itself when the step ends and FadeUntilDone still asks about
  // it afterwards.
  mg::Ref<Paodeen_Script> script;
  mg::SoundPlayer* sound = nullptr;
  mg::ParticleEmitter* emitter = nullptr;
  std::vector<mg::SceneObject*> dust;

  void Make(float colorValue, mg::Vec3 home = kPowderHome, mg::Vec3 zoneAt = {}, bool withDrag = false) {
    Build([&](mg::Engine& e) {
      Camera(e);
      auto* controller = e.CreateObject("5th_Scene");
      static_cast<StepRecorder*>(e.AttachComponent(controller, StepRecorder::ClassNamed("Five_Scene")))->calls = &steps;
      auto* zone = Drawn(e, "zone", zoneAt, zoneSprite);  // 2 x 2
      dust.clear();
      for (int i = 0; i < 3; ++i) {
        auto* d = Drawn(e, "dust" + std::to_string(i), {-0.5f + 0.5f * static_cast<float>(i), 0, 0}, square);
        // Two sprites start at alpha 0 and the third at 0.5, all tinted, so the tests can see that
        // each fades from its own alpha and that the tint turns white.
        d->FindComponent<mg::SpriteImage>()->SetColor({1, 0.4f, 0.4f, i == 2 ? 0.5f : 0.0f});
        dust.push_back(d);
      }
      powder = Drawn(e, "powder", home, square, true);
      sound = LoopingSound(e, powder);
      emitter = LoopingEmitter(e, e.CreateObject("puff", powder));
      if (withDrag) {  // a plain Drag before the script, armed, with the hint arrow
        auto* drag = e.AttachComponent<Drag>(powder);
        drag->Arrow = Drawn(e, "Arrow", {0, 3, 0}, square);
        drag->arrowSelf_position = Placement(e, "arrow_self", {4, 4, 0});
      }
      script = e.AttachComponent<Paodeen_Script>(powder);
      script->Rects = {zone};
      for (auto* d : dust) script->Dust.emplace_back(d);
      script->color_Value = colorValue;
      script->blore_particles = emitter;
    });
    Frame();
  }
  float Alpha(int i) const { return dust[static_cast<size_t>(i)]->FindComponent<mg::SpriteImage>()->GetColor().a; }
  // Presses the powder at its home and runs one frame, then moves the pointer without a frame. The
  // caller's next frame is thus the first one at the new place, and the press frame never counts
  // as a fade.
  void Hold(mg::Vec2 at) {
    PressAt({kPowderHome.x, kPowderHome.y});
    Frame();
    MoveTo(at);
  }
  // Drag frames inside the zone until the script has gone; returns the frames that faded.
  int FadeUntilDone(int maxFrames) {
    // Every fading frame logs "yes" once, so the difference is the number of fades. The frame that
    // ends the step logs nothing and is not counted.
    const int before = LogCount("yes");
    for (int i = 0; i < maxFrames && script && !script->IsRemovalPending(); ++i) Frame();
    return LogCount("yes") - before;
  }
};

// Each frame adds 0.008, so 124 frames give about 0.992 and the 125th goes just over 1 through
// float rounding. The limit is tested before adding, so the 126th frame finds it reached and ends
// the step without a fade.
TEST_F(PowderTest, FadesThePowderInOverHundredTwentyFiveFramesAndTheNextEndsTheStepOnce) {
  Make(1);
  Hold({0, 0});
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_TRUE(emitter->IsPlaying());
  Frames(124);
  EXPECT_EQ(LogCount("yes"), 124);
  EXPECT_LT(Alpha(0), 1.0f);
  Frame();
  EXPECT_EQ(LogCount("yes"), 125);
  float sum = 0;
  // Repeats the additions in float, because the comparison is exact and 125 * 0.008f may round
  // differently from 125 single additions.
  for (int i = 0; i < 125; ++i) sum += 0.008f;
  EXPECT_EQ(Alpha(0), sum);
  EXPECT_GT(Alpha(0), 1.0f);
  float third = 0.5f;
  for (int i = 0; i < 125; ++i) third += 0.008f;
  EXPECT_EQ(Alpha(2), third) << "each sprite from its own alpha";
  for (auto* d : dust) {
    const mg::Color c = d->FindComponent<mg::SpriteImage>()->GetColor();
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 1.0f) << "any tint is replaced by white";
  }
  EXPECT_TRUE(steps.empty());

  Frame();  // the 126th: no fade, the end
  EXPECT_EQ(LogCount("yes"), 125);
  EXPECT_EQ(Alpha(0), sum);
  EXPECT_EQ(steps, std::vector<std::string>{"Five_Scene.Tool2"});
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_FALSE(emitter->IsPlaying());
  EXPECT_EQ(powder->FindComponent<Paodeen_Script>(), nullptr);

  // Gone: no further step, and the release does not send it back.
  MoveTo({0.5f, 0.5f});
  Frames(5);
  Release();
  Frame();
  EXPECT_EQ(steps.size(), 1u);
  ExpectNear(powder->WorldPosition(), {0, 0, 0});
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// The starting alpha of 0 already meets a colour value of 0, so the first frame inside takes the
// end branch before any fade.
TEST_F(PowderTest, WithColourValueZeroTheFirstFrameInsideEndsTheStepWithoutFading) {
  Make(0);
  Hold({0, 0});
  Frame();
  EXPECT_EQ(LogCount("yes"), 0);
  EXPECT_EQ(Alpha(0), 0.0f);
  EXPECT_EQ(steps, std::vector<std::string>{"Five_Scene.Tool2"});
}

// The powder is held still at the world origin (the screen centre, so the pointer's world point
// is exact) and the 2 x 2 zone is placed around it.
TEST_F(PowderTest, OnlyAPointStrictlyInsideTheZoneWithTheGateOpenFades) {
  struct Case {
    const char* name;
    mg::Vec3 zoneAt;
    bool gateClosed;
    bool noZone;
    bool fades;
  };
  // The pointer stays at the origin and the zone moves. At x 1 the 2 wide zone spans 0 to 2, which
  // puts the pointer exactly on its left edge; at 1.5 it spans 0.5 to 2.5 and misses it.
  const Case cases[] = {
      {"inside", {0.5f, -0.5f, 0}, false, false, true},
      {"on the left edge", {1, 0, 0}, false, false, false},
      {"on the right edge", {-1, 0, 0}, false, false, false},
      {"on the bottom edge", {0, 1, 0}, false, false, false},
      {"on the top edge", {0, -1, 0}, false, false, false},
      {"outside", {1.5f, 0, 0}, false, false, false},
      {"drop gate closed", {0, 0, 0}, true, false, false},
      {"no zone", {0, 0, 0}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(1, {0, 0, 0}, c.zoneAt);
    if (c.noZone) script->Rects.clear();
    // The gate belongs to a shared instance and outlives the scene, so each case sets it; the last
    // one leaves it open.
    GameManager::Instance().depthMaskObjectNotInstansited = c.gateClosed;
    const double start = engine.GameTime();
    PressAt({0, 0});
    Frames(4);
    ASSERT_EQ(powder->WorldPosition().x, 0.0f);
    ASSERT_EQ(powder->WorldPosition().y, 0.0f);
    // Four frames give three fades, because the frame of the press does not fade even with the
    // pointer already inside.
    EXPECT_EQ(LogCount("yes", start), c.fades ? 3 : 0);
    EXPECT_EQ(Alpha(0) > 0, c.fades);
    Release();
    Frame();
  }
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(PowderTest, AReleaseReturnsThePowderAndKeepsTheFadeForTheNextDrag) {
  Make(1);
  Hold({0.3f, 0.2f});
  Frames(10);
  ExpectNear(powder->WorldPosition(), {0.3f, 0.2f, 0}, 1e-3f);  // it follows the pointer
  Release();
  Frame();
  ExpectNear(powder->WorldPosition(), kPowderHome);
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_FALSE(emitter->IsPlaying());
  EXPECT_NEAR(Alpha(0), 0.08f, 1e-6);
  // The press position is taken again at the next press; the offset keeps the grip.
  Hold({-0.2f, 0.1f});
  Frames(10);
  EXPECT_NEAR(Alpha(0), 0.16f, 1e-6);
  // The two holds have used 20 of the 125 fades, so 105 remain. A fade restarted by the release
  // would give 125 here.
  EXPECT_EQ(FadeUntilDone(200), 105);
  EXPECT_EQ(steps, std::vector<std::string>{"Five_Scene.Tool2"});
}

// A Drag next to the script follows the same grip and returns to the same press position; at
// the end it goes as well, so the used powder stays where the step ended until it is sent away.
TEST_F(PowderTest, APlainDragOnThePowderAgreesWhileHeldAndGoesAtTheEnd) {
  Make(0.1f, kPowderHome, {}, true);
  Hold({0.2f, 0.3f});
  Frames(5);
  ExpectNear(powder->WorldPosition(), {0.2f, 0.3f, 0}, 1e-3f);
  Release();
  Frame();
  ExpectNear(powder->WorldPosition(), kPowderHome);
  Hold({0.2f, 0.3f});
  // The limit of 0.1 needs 13 fades: 12 reach 0.096 and the 13th 0.104. Five came from the first
  // hold, so eight are left.
  EXPECT_EQ(FadeUntilDone(100), 8);
  Frame();
  EXPECT_EQ(powder->FindComponent<Drag>(), nullptr);
  EXPECT_FLOAT_EQ(engine.FindObject("Arrow")->FindComponent<mg::SpriteImage>()->GetColor().a, 0.0f);
  // The pointer is still down and moves away. With both the script and the Drag gone, neither this
  // move nor the release may shift the powder.
  MoveTo({-2, -2});
  Frames(30);
  Release();
  Frames(3);
  ExpectNear(powder->WorldPosition(), {0.2f, 0.3f, 0}, 1e-3f);
  EXPECT_EQ(steps, std::vector<std::string>{"Five_Scene.Tool2"});
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// The controller is destroyed before the step ends, so there is nothing to send it to. The script
// must still remove itself and log no error.
TEST_F(PowderTest, WithoutItsControllerTheStepEndsQuietly) {
  Make(0);
  engine.DestroyObject(engine.FindObject("5th_Scene"));
  Frame();
  Hold({0, 0});
  Frame();
  EXPECT_EQ(powder->FindComponent<Paodeen_Script>(), nullptr);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

}  // namespace
