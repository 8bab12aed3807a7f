/*
 * Builds small scenes in code, advances the engine by hand and checks what the scripts and the
 * engine recorded. Probe scripts write their hooks and calls to a journal that outlives a single
 * test, which is why the fixture clears it first, and Hooked scripts run a lambda as their frame
 * hook. Loading a scene runs the created and enable hooks at once, while first frames, delayed
 * calls, waiting routines and pending removals need a later Step or Run. Results are then read
 * from the journal, the error log, the event trace or a Ref, which turns false once its target is
 * gone.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/script.h"
#include "platform/snapshot.h"
#include "probe.h"

using namespace mg;
using mgtest::Hooked;
using mgtest::Journal;
using mgtest::kFrame;
using mgtest::Probe;

namespace {

// Looks up a sibling by name in OnCreated, which works only if the whole scene exists before the
// first hook runs.
struct Finder : ObjectScript {
  MG_CLASS(Finder, ObjectScript)
 public:
  bool found = false;
  void OnCreated() override { found = FindObject("late") != nullptr; }
};

struct Chain : ObjectScript {
  MG_CLASS(Chain, ObjectScript)
 public:
  int n = 0;
  // Reschedules itself with no delay, so it would run without end if new calls joined the phase
  // that is already running.
  void Again() { ++n; CallLater("Again", 0); }
  static void Describe(ClassBuilder<Chain>& c) { c.Method("Again", &Chain::Again); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Engine e;
  // Loads a one-scene list built by fn.
  void Load(std::function<void(Engine&)> fn) {
    // The list has one entry, so index 0 is the only valid scene in tests that use this helper.
    e.SetSceneList({{"test", std::move(fn)}});
    ASSERT_TRUE(e.LoadScene(0));
  }
  // The label is set after attaching. During a load the hooks are still held back, so they report
  // the given label. On a live object created and enable run inside AttachComponent and report the
  // default label p. Disabling works the same way: during a load it comes before the enable hook.
  Probe* AddProbe(SceneObject* o, const std::string& label, bool enabled = true) {
    auto* p = e.AttachComponent<Probe>(o);
    p->label = label;
    if (!enabled) e.SetComponentEnabled(p, false);
    return p;
  }
  // Looks for part of the text and skips lines that are not errors.
  bool ErrorLogged(const std::string& part) const {
    for (auto& l : e.GetLog().Lines())
      if (l.error && l.text.find(part) != std::string::npos) return true;
    return false;
  }
};

// ---- lifecycle ----

TEST_F(EngineTest, SceneLoadCreatesEverythingBeforeTheFirstOnCreated) {
  Finder* f = nullptr;
  Load([&](Engine& en) {
    f = en.AttachComponent<Finder>(en.CreateObject("early"));
    en.CreateObject("late");
  });
  EXPECT_TRUE(f->found);
}

TEST_F(EngineTest, HookOrderOfALoadedSceneFollowsTheTree) {
  Load([&](Engine& en) {
    auto* a = en.CreateObject("a");
    auto* b = en.CreateObject("b");
    auto* a1 = en.CreateObject("a1", a);
    // The probes are attached in the order b, a1, a on purpose, so a journal in tree order cannot
    // come from the order of attachment.
    AddProbe(b, "b");
    AddProbe(a1, "a1");
    AddProbe(a, "a");
  });
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.created", "a.enable", "a1.created", "a1.enable",
                                                 "b.created", "b.enable"}));
  Journal().clear();
  e.Step(kFrame);
  // The second step shows that the first-frame hook is not repeated.
  e.Step(kFrame);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.first", "a1.first", "b.first"}));
}

TEST_F(EngineTest, FirstFrameRules) {
  Probe* p = nullptr;
  Load([&](Engine& en) { p = AddProbe(en.CreateObject("o"), "p", /*enabled=*/false); });
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.created"}));  // created while disabled
  e.Step(kFrame);
  EXPECT_EQ(Journal().size(), 1u);  // disabled: no first frame
  e.SetComponentEnabled(p, true);
  EXPECT_EQ(Journal().back(), "p.enable");  // inside the enabling
  e.Step(kFrame);
  EXPECT_EQ(Journal().back(), "p.first");
  // The first frame is already spent, so switching off and on brings another enable but no second
  // first frame.
  e.SetComponentEnabled(p, false);
  e.SetComponentEnabled(p, true);
  e.Step(kFrame);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "p.first"), 1);  // never again
}

TEST_F(EngineTest, SwitchedOffBeforeTheNextFrameGetsNoFirstFrameUntilSwitchedOnAgain) {
  Probe* p = nullptr;
  Load([&](Engine& en) { p = AddProbe(en.CreateObject("o"), "p", false); });
  // On and off again before a step: the first frame that was due must be dropped, yet not counted
  // as done.
  e.SetComponentEnabled(p, true);
  e.SetComponentEnabled(p, false);
  e.Step(kFrame);
  e.Step(kFrame);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "p.first"), 0);
  e.SetComponentEnabled(p, true);
  e.Step(kFrame);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "p.first"), 1);
}

TEST_F(EngineTest, AttachedComponentStartsOnTheNextFrame) {
  Hooked* h = nullptr;
  Load([&](Engine& en) { h = en.AttachComponent<Hooked>(en.CreateObject("o")); });
  h->onFrame = [&](Hooked& self) {
    // Without this check the hook would attach one more probe in each frame.
    if (!self.Object()->FindComponent<Probe>()) AddProbe(self.Object(), "late");
  };
  e.Step(kFrame);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.created", "p.enable"}));  // labelled after
  e.Step(kFrame);
  EXPECT_EQ(Journal().back(), "late.first");
}

TEST_F(EngineTest, InactiveObjectIsCreatedWhenFirstActivatedAndEnabledOnEachActivation) {
  SceneObject* o = nullptr;
  Load([&](Engine& en) {
    o = en.CreateObject("o");
    // The object goes inactive before the load ends, so both hooks are held back until its first
    // activation.
    en.SetObjectActive(o, false);
    AddProbe(o, "p");
  });
  EXPECT_TRUE(Journal().empty());
  e.SetObjectActive(o, true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.created", "p.enable"}));
  e.Step(kFrame);
  // The second activation repeats the enable hook, while the count of created entries stays at
  // one.
  e.SetObjectActive(o, false);
  e.SetObjectActive(o, true);
  EXPECT_EQ(Journal().back(), "p.enable");
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "p.created"), 1);
}

TEST_F(EngineTest, DisabledScriptAndInactiveObjectGetNoFrame) {
  Probe *p1 = nullptr, *p2 = nullptr;
  SceneObject* o2 = nullptr;
  Load([&](Engine& en) {
    p1 = AddProbe(en.CreateObject("o1"), "p1");
    o2 = en.CreateObject("o2");
    p2 = AddProbe(o2, "p2");
  });
  p1->noteFrames = p2->noteFrames = true;
  e.Step(kFrame);
  // The first step journals the first frames and ordinary frames. Clearing here leaves just what
  // happens after the switch-off.
  Journal().clear();
  e.SetComponentEnabled(p1, false);
  e.SetObjectActive(o2, false);
  e.Step(kFrame);
  EXPECT_TRUE(Journal().empty());
}

TEST_F(EngineTest, RemovalTakesEffectAfterTheFrameAndARemovedComponentGetsNoLaterHook) {
  Hooked* h = nullptr;
  Probe* p = nullptr;
  SceneObject* o = nullptr;
  Load([&](Engine& en) {
    o = en.CreateObject("o");
    h = en.AttachComponent<Hooked>(o);
    p = AddProbe(o, "p");
  });
  p->noteFrames = true;
  // A raw pointer cannot tell whether the component still exists, so its life is followed through
  // this Ref.
  Ref<Probe> ref(p);
  bool stillThere = false;
  // This step runs before the hook is set, so the probe's first frame is over and cannot mix with
  // the check below.
  e.Step(kFrame);  // first frames
  h->onFrame = [&](Hooked& self) {
    // Hooked was attached before the probe and runs first, so the probe is marked for removal
    // before its own turn in the same frame.
    DestroyObject(self.Object()->FindComponent<Probe>());
    stillThere = static_cast<bool>(ref);  // removal waits for the end of the frame
  };
  Journal().clear();
  e.Step(kFrame);
  EXPECT_TRUE(stillThere);
  EXPECT_TRUE(Journal().empty());  // pending removal: no OnFrame after the hook that removed it
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->FindComponent<Probe>(), nullptr);
}

TEST_F(EngineTest, HandlerThatDestroysItsOwnObjectFinishesAndTheObjectIsGone) {
  Ref<SceneObject> obj;
  Load([&](Engine& en) {
    auto* o = en.CreateObject("o");
    obj = o;
    auto* h = en.AttachComponent<Hooked>(o);
    h->onFrame = [](Hooked& self) {
      DestroyObject(self.Object());
      self.Object()->SetName("renamed");  // still usable inside the hook
    };
  });
  e.Step(kFrame);
  EXPECT_FALSE(obj);
  EXPECT_EQ(e.FindObject("renamed"), nullptr);
  // Removing the object adds one destroy event, with no extra one for the script that went with
  // it.
  EXPECT_EQ(e.GetTrace().EventsOfKind("destroy").size(), 1u);
}

TEST_F(EngineTest, DestroyLaterWaitsItsTimeAndZeroMeansThisFrame) {
  SceneObject *a = nullptr, *b = nullptr;
  Load([&](Engine& en) {
    a = en.CreateObject("a");
    b = en.CreateObject("b");
  });
  Ref<SceneObject> ra(a), rb(b);
  e.DestroyLater(a, 0);
  e.DestroyLater(b, 0.5f);
  e.Step(kFrame);
  EXPECT_FALSE(ra);
  EXPECT_TRUE(rb);
  // The step above already used up part of the delay, so half a second more is sure to pass the
  // due time.
  e.Run(0.5f);
  EXPECT_FALSE(rb);
}

// ---- script errors ----

TEST_F(EngineTest, ScriptErrorStopsOnlyThatHandler) {
  Probe* after = nullptr;
  Load([&](Engine& en) {
    auto* h = en.AttachComponent<Hooked>(en.CreateObject("bad"));
    h->onFrame = [](Hooked&) {
      // Using an empty Ref raises a script error. It ends this hook for the frame, and the object
      // that comes later still gets its own.
      Ref<SceneObject> missing;
      missing->SetName("x");  // required reference not set
    };
    after = AddProbe(en.CreateObject("good"), "good");
  });
  after->noteFrames = true;
  e.Step(kFrame);
  e.Step(kFrame);
  // Two steps give two frames, so the error that recurs in the first object costs the second one
  // nothing.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "good.frame"), 2);
  EXPECT_TRUE(ErrorLogged("reference is not set"));
  EXPECT_TRUE(ErrorLogged("OnFrame of Hooked on 'bad'"));
}

// ---- messages ----

TEST_F(EngineTest, SendByNameReachesEveryScriptWithTheMethodEnabledOrNot) {
  SceneObject* o = nullptr;
  Load([&](Engine& en) {
    o = en.CreateObject("o");
    AddProbe(o, "a");
    AddProbe(o, "b", false);
    en.AttachComponent<Hooked>(o);  // has no Ping
  });
  Journal().clear();
  EXPECT_TRUE(e.SendByName(o, "Ping"));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Ping", "b.Ping"}));
  // The call goes to a and then b, so the last entry belongs to b, the disabled one.
  EXPECT_TRUE(e.SendByName(o, "Count", 3));
  EXPECT_EQ(Journal().back(), "b.Count3");
  EXPECT_TRUE(e.SendByName(o, "Static"));
  EXPECT_EQ(Journal().back(), "static");
}

TEST_F(EngineTest, SendByNameToAMissingMethodLogsAnErrorAndQuietDoesNot) {
  SceneObject* o = nullptr;
  Load([&](Engine& en) { o = en.CreateObject("o"); AddProbe(o, "a"); });
  // The empty braces stand for no argument and are needed to reach the quiet flag. The result is
  // false either way; the flag only drops the error line.
  EXPECT_FALSE(e.SendByName(o, "Nope", {}, /*quiet=*/true));
  EXPECT_FALSE(ErrorLogged("Nope"));
  EXPECT_FALSE(e.SendByName(o, "Nope"));
  EXPECT_TRUE(ErrorLogged("Nope"));
}

TEST_F(EngineTest, AFailingReceiverDoesNotStopTheOthers) {
  SceneObject* o = nullptr;
  Load([&](Engine& en) { o = en.CreateObject("o"); AddProbe(o, "a"); AddProbe(o, "b"); });
  e.SendByName(o, "Fail");
  e.SendByName(o, "Ping");
  auto lines = e.GetLog().Lines();
  // Two error lines mean that both probes ran and failed. Ping then reaches both without adding a
  // third.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const Log::Line& l) { return l.error; }), 2);
  EXPECT_EQ(Journal().back(), "b.Ping");
}

// ---- delayed calls ----

TEST_F(EngineTest, CallLaterNeverRunsInsideTheSchedulingCall) {
  Hooked* h = nullptr;
  Probe* p = nullptr;
  Load([&](Engine& en) {
    auto* o = en.CreateObject("o");
    h = en.AttachComponent<Hooked>(o);
    p = AddProbe(o, "p", false);  // disabled: calls reach it anyway
  });
  e.CallLater(p, "Ping", 0);
  // Even a delay of zero leaves the call waiting until the next step.
  EXPECT_EQ(p->hits, 0);
  e.Step(kFrame);
  EXPECT_EQ(p->hits, 1);
  // A zero-delay call scheduled from a call runs in the next frame's call phase.
  auto* c = e.AttachComponent<Chain>(h->Object());
  e.CallLater(c, "Again", 0);
  e.Step(kFrame);
  // Again has already rescheduled itself by now. A count of 1 shows that the new call was not
  // taken up in the same phase.
  EXPECT_EQ(c->n, 1);
  e.Step(kFrame);
  EXPECT_EQ(c->n, 2);
}

TEST_F(EngineTest, CallLaterTimingCancelAndMissingMethod) {
  Probe* p = nullptr;
  Load([&](Engine& en) { p = AddProbe(en.CreateObject("o"), "p"); });
  e.CallLater(p, "Ping", 0.5f);
  // Arguments are checked when the call falls due, not when it is scheduled, so the error appears
  // during the run.
  e.CallLater(p, "Count", 0.1f);  // needs an int: error line
  e.CallLater(p, "Missing", 0.1f);
  e.Run(0.45f);
  EXPECT_EQ(p->hits, 0);
  EXPECT_TRUE(ErrorLogged("Missing"));
  EXPECT_TRUE(ErrorLogged("needs an int"));
  // Together the runs reach 0.55 seconds, which passes the 0.5 second delay.
  e.Run(0.1f);
  EXPECT_EQ(p->hits, 1);
  e.CallLater(p, "Ping", 0.1f);
  e.CancelCalls(p, "Ping");
  e.Run(0.5f);
  EXPECT_EQ(p->hits, 1);
}

TEST_F(EngineTest, CallRepeatingKeepsGoingUntilCancelledOrTheTargetIsGone) {
  Probe* p = nullptr;
  Load([&](Engine& en) { p = AddProbe(en.CreateObject("o"), "p"); });
  // The first number is the initial delay and the second the interval. A fifth call would be due
  // at 1.1, just past the run.
  e.CallRepeating(p, "Ping", 0.1f, 0.25f);
  e.Run(1.0f);  // 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(p->hits, 4);
  e.DestroyObject(p->Object());
  e.Run(1.0f);  // no crash, nothing more
  EXPECT_EQ(e.HasPendingCall(p, "Ping"), false);
}

// ---- routines ----

namespace routines {
// Shared by the routines below, so a test clears it before starting a new one.
std::vector<std::string> log;
// Without the wait it finishes without ever suspending, so the caller continues in the same go.
Routine Inner(bool wait) {
  log.push_back("inner start");
  if (wait) co_await NextFrame{};
  log.push_back("inner end");
}
Routine Outer(Engine& e, bool wait) {
  log.push_back("outer start " + std::to_string(e.FrameCount()));
  co_await Inner(wait);
  log.push_back("outer after " + std::to_string(e.FrameCount()));
  co_await WaitSeconds{0.5f};
  log.push_back("outer done " + std::to_string(e.FrameCount()));
}
// The coroutine keeps a reference to the counter, so the counter must outlive the routine's last
// resume.
Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}
Routine Throws() {
  // Waiting first moves the error into a later engine step, outside the StartRoutine call.
  co_await NextFrame{};
  ThrowScriptError("routine broke");
}
}  // namespace routines

TEST_F(EngineTest, RoutineRunsToItsFirstWaitAtOnceAndNestedEndsInTheSameFrame) {
  Hooked* h = nullptr;
  Load([&](Engine& en) { h = en.AttachComponent<Hooked>(en.CreateObject("o")); });
  routines::log.clear();
  // With no inner wait it runs straight to the half-second wait, so four lines are logged before
  // any frame passes.
  e.StartRoutine(h, routines::Outer(e, false));
  EXPECT_EQ(routines::log, (std::vector<std::string>{"outer start 0", "inner start", "inner end",
                                                     "outer after 0"}));
  e.Run(0.45f);
  EXPECT_EQ(routines::log.size(), 4u);
  e.Run(0.05f);
  // Compares only the start of the line, because the frame number depends on the step length.
  EXPECT_EQ(routines::log.back().rfind("outer done", 0), 0u);
  routines::log.clear();
  e.StartRoutine(h, routines::Outer(e, true));
  e.Step(kFrame);
  uint64_t f = e.FrameCount();
  EXPECT_EQ(routines::log[2], "inner end");
  // The inner routine resumed in frame f, and the outer one went on in that same frame instead of
  // one later.
  EXPECT_EQ(routines::log[3], "outer after " + std::to_string(f));
}

TEST_F(EngineTest, SwitchingTheObjectOffEndsItsRoutinesDisablingDoesNot) {
  Hooked* h = nullptr;
  Load([&](Engine& en) { h = en.AttachComponent<Hooked>(en.CreateObject("o")); });
  int ticks = 0;
  e.StartRoutine(h, routines::Forever(ticks));
  e.SetComponentEnabled(h, false);
  e.Step(kFrame);
  // One tick comes from the start and one from the step, although the script is disabled.
  EXPECT_EQ(ticks, 2);
  e.SetObjectActive(h->Object(), false);
  e.SetObjectActive(h->Object(), true);
  e.Step(kFrame);
  // Switching the object back on does not revive the routine: the count stays at 2 and none is
  // left in the engine.
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(e.RoutineCount(), 0u);
}

TEST_F(EngineTest, RoutineErrorEndsItWithAnErrorLine) {
  Hooked* h = nullptr;
  Load([&](Engine& en) { h = en.AttachComponent<Hooked>(en.CreateObject("o")); });
  e.StartRoutine(h, routines::Throws());
  e.Step(kFrame);
  EXPECT_TRUE(ErrorLogged("routine broke"));
  EXPECT_EQ(e.RoutineCount(), 0u);
}

TEST_F(EngineTest, DestroyingTheOwnerEndsItsRoutinesCallsAndTweensSafely) {
  Hooked* h = nullptr;
  Load([&](Engine& en) { h = en.AttachComponent<Hooked>(en.CreateObject("o")); });
  int ticks = 0;
  e.StartRoutine(h, routines::Forever(ticks));
  e.CallLater(h, "Anything", 0.1f);
  e.DestroyObject(h->Object());
  e.Step(kFrame);
  e.Run(0.5f);
  EXPECT_EQ(e.RoutineCount(), 0u);
  // A call to an unknown method logs its name when it falls due, so silence here means the call
  // was dropped with its owner.
  EXPECT_FALSE(ErrorLogged("Anything"));
}

// ---- scenes ----

TEST_F(EngineTest, SceneSwitchHappensAfterTheFrameAndKeptObjectsSurvive) {
  int loads1 = 0;
  e.SetSceneList({{"zero",
                   [](Engine& en) {
                     auto* k = en.CreateObject("kept");
                     en.KeepAcrossScenes(k);
                     en.CreateObject("local");
                   }},
                  {"one", [&](Engine& en) { ++loads1; en.CreateObject("other"); }}});
  e.LoadScene(0);
  // Attached to the scene's own object and not the kept one, so the script disappears with the old
  // scene.
  auto* h = e.AttachComponent<Hooked>(e.FindObject("local"));
  bool sawOld = false;
  h->onFrame = [&](Hooked& self) {
    // The switch is only requested here. The old scene can still be searched on the next line,
    // until the frame is over.
    self.GetEngine().SwitchScene(1);
    sawOld = self.GetEngine().FindObject("local") != nullptr;
  };
  e.Step(kFrame);
  // The second step runs in the new scene and shows that it was loaded just once.
  e.Step(kFrame);
  EXPECT_TRUE(sawOld);
  EXPECT_EQ(e.CurrentSceneIndex(), 1);
  EXPECT_EQ(loads1, 1);
  EXPECT_NE(e.FindObject("kept"), nullptr);
  EXPECT_NE(e.FindObject("other"), nullptr);
  EXPECT_EQ(e.FindObject("local"), nullptr);
}

TEST_F(EngineTest, SceneOutsideTheListIsRefusedAndTheSceneGoesOn) {
  Load([](Engine& en) { en.CreateObject("here"); });
  // Both sides of the range are tried; each request is refused and scene 0 stays loaded.
  e.SwitchScene(5);
  e.SwitchScene(-1);
  e.Step(kFrame);
  EXPECT_EQ(e.CurrentSceneIndex(), 0);
  EXPECT_NE(e.FindObject("here"), nullptr);
  EXPECT_TRUE(ErrorLogged("outside the scene list"));
}

TEST_F(EngineTest, FindSkipsInactiveAndTagSearchesAreInTreeOrder) {
  Load([](Engine& en) {
    auto* a = en.CreateObject("a");
    a->SetTag("t");
    auto* hidden = en.CreateObject("hidden");
    hidden->SetTag("t");
    // The child is not switched off itself. It is skipped because its parent is inactive.
    en.CreateObject("child", hidden)->SetTag("t");
    en.SetObjectActive(hidden, false);
    en.CreateObject("b")->SetTag("t");
  });
  EXPECT_EQ(e.FindObject("hidden"), nullptr);
  EXPECT_EQ(e.FindObject("child"), nullptr);
  auto all = e.FindAllByTag("t");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->Name(), "a");
  EXPECT_EQ(all[1]->Name(), "b");
  EXPECT_EQ(e.FindObjectByTag("t")->Name(), "a");
}

// ---- clone ----

class Linker : public ObjectScript {
  MG_CLASS(Linker, ObjectScript)
 public:
  Ref<SceneObject> target;
  Ref<Probe> probe;
  std::vector<Ref<SceneObject>> list;
  int n = 0;
  // Registers the four fields by name; the clone test expects each of them to be carried over.
  static void Describe(ClassBuilder<Linker>& c) {
    c.Field("target", &Linker::target).Field("probe", &Linker::probe).Field("list", &Linker::list).Field("n", &Linker::n);
  }
};

TEST_F(EngineTest, CloneCopiesFieldsAndPointsInnerReferencesIntoTheClone) {
  SceneObject* outside = nullptr;
  SceneObject* tmpl = nullptr;
  Load([&](Engine& en) {
    outside = en.CreateObject("outside");
    tmpl = en.CreateTemplate("germ");
    auto* child = en.CreateTemplateChild(tmpl, "eye");
    auto* l = en.AttachComponent<Linker>(tmpl);
    auto* p = en.AttachComponent<Probe>(child);
    p->label = "tmpl";
    l->target = child;
    l->probe = p;
    // One entry lies inside the template and one outside, so a single list covers both rules:
    // inner references move to the clone's own child, outer ones stay as they are.
    l->list = {child, outside};
    l->n = 7;
  });
  EXPECT_TRUE(Journal().empty());  // templates get no hooks
  auto* c = e.CloneObject(tmpl, {1, 2, 3}, Quat::Identity());
  EXPECT_EQ(c->WorldPosition(), (Vec3{1, 2, 3}));
  auto* l = c->FindComponent<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->n, 7);
  EXPECT_EQ(l->target.Get(), c->ChildAt(0));
  EXPECT_EQ(l->probe.Get(), c->ChildAt(0)->FindComponent<Probe>());
  EXPECT_EQ(l->list[0].Get(), c->ChildAt(0));
  EXPECT_EQ(l->list[1].Get(), outside);
  // The hooks already report the copied label, so the fields were filled in before OnCreated ran.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"tmpl.created", "tmpl.enable"}));
  EXPECT_EQ(e.GetTrace().EventsOfKind("clone").size(), 1u);
}

// ---- placement ----

TEST_F(EngineTest, ReparentKeepsWorldPlacement) {
  SceneObject *a = nullptr, *b = nullptr;
  Load([&](Engine& en) {
    a = en.CreateObject("a");
    a->SetLocalPosition({5, 0, 0});
    a->SetLocalAngles({0, 0, 90});
    a->SetLocalScale({2, 2, 1});
    b = en.CreateObject("b");
    b->SetLocalPosition({1, 1, 0});
  });
  // To stay at (1, 1) under a parent at x = 5, turned by 90 degrees and scaled by 2, the local
  // position has to become (0.5, 2), with an angle of -90 and a scale of 0.5.
  b->Reparent(a);
  EXPECT_NEAR(b->WorldPosition().x, 1, 1e-5);
  EXPECT_NEAR(b->WorldPosition().y, 1, 1e-5);
  EXPECT_NEAR(b->WorldAngles().z, 0, 1e-4);
  EXPECT_NEAR(b->WorldScale().x, 1, 1e-5);
  EXPECT_EQ(b->Parent(), a);
  EXPECT_TRUE(b->IsInSubtreeOf(a));
  EXPECT_EQ(a->CountChildren(), 1);
  // b is now below a, so putting a under b would close a loop in the tree.
  EXPECT_THROW(a->Reparent(b), ScriptError);
}

TEST(Placement, WorldAnglesSumAboutZAndUpDirectionTurns) {
  Engine e;
  auto* p = e.CreateObject("p");
  auto* c = e.CreateObject("c", p);
  // Seven full turns. Angles are kept as given and not wrapped, so the child reads 2520 + 90 =
  // 2610.
  p->SetLocalAngles({0, 0, 2520});
  c->SetLocalAngles({0, 0, 90});
  EXPECT_FLOAT_EQ(c->WorldAngles().z, 2610);
  Vec3 up = c->UpDirection();
  // Whole turns cancel out in the direction: a net 90 degrees takes up to negative x.
  EXPECT_NEAR(up.x, -1, 1e-4);
  EXPECT_NEAR(up.y, 0, 1e-4);
  c->SetWorldAngles({0, 0, 30});
  EXPECT_FLOAT_EQ(c->LocalAngles().z, 30 - 2520);
}

TEST(Placement, FindComponentsInTreeSkipsInactiveDescendantsButKeepsDisabledComponents) {
  Engine e;
  auto* root = e.CreateObject("root");
  auto* on = e.CreateObject("on", root);
  auto* off = e.CreateObject("off", root);
  e.AttachComponent<BoxShape2D>(root);
  auto* disabled = e.AttachComponent<BoxShape2D>(on);
  e.SetComponentEnabled(disabled, false);
  e.AttachComponent<BoxShape2D>(off);
  e.SetObjectActive(off, false);
  // Searching for the base type finds the box shapes. The starting object counts too, and comes
  // first.
  auto shapes = root->FindComponentsInTree<Shape2D>();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0]->Object(), root);
  EXPECT_EQ(shapes[1], disabled);
  EXPECT_EQ(on->FindComponentInTree<Shape2D>(), disabled);
}

TEST(RandomSource, SameSeedSameSequence) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    float x = a.Range(0.0f, 1.0f);
    EXPECT_EQ(x, b.Range(0.0f, 1.0f));
    EXPECT_GE(x, 0.0f);
    EXPECT_LE(x, 1.0f);
    // Floats and integers are drawn in turn, so both sources must advance equally for either kind.
    // The integer upper bound is excluded: 3 to 6 can come out, not 7.
    int k = a.Range(3, 7);
    EXPECT_EQ(k, b.Range(3, 7));
    EXPECT_GE(k, 3);
    EXPECT_LT(k, 7);
  }
}

TEST_F(EngineTest, OpenLinkRecordsAndRefusesEmpty) {
  std::vector<std::string> opened;
  e.SetLinkOpener([&](const std::string& u) { opened.push_back(u); });
  // The empty address is stopped before the opener and the trace, so both hold just the second
  // link.
  e.OpenLink("");
  e.OpenLink("market://details?id=x");
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=x"}));
  EXPECT_TRUE(ErrorLogged("empty address"));
  EXPECT_EQ(e.GetTrace().EventsOfKind("link").size(), 1u);
}

TEST_F(EngineTest, NonLoopingSoundStopsPlayingAfterItsLengthAndPlayOnStartWaitsForTheFirstFrame) {
  auto* clip = e.Assets().Add<SoundClip>("sounds/ding");
  clip->length = 0.5f;
  SoundPlayer* s = nullptr;
  Load([&](Engine& en) {
    s = en.AttachComponent<SoundPlayer>(en.CreateObject("o"));
    s->clip = clip;
    auto* doomed = en.AttachComponent<SoundPlayer>(en.CreateObject("doomed"));
    doomed->clip = clip;
    en.DestroyObject(doomed->Object());  // removed during the load: never starts
  });
  EXPECT_FALSE(s->IsPlaying());
  // Playing starts with the first frame and not with the load, which is why the player was still
  // silent above.
  e.Step(kFrame);
  EXPECT_TRUE(s->IsPlaying());
  e.Run(0.5f);
  EXPECT_FALSE(s->IsPlaying());
  auto sounds = e.GetTrace().EventsOfKind("sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].object, "o");
}

// A one-shot sounds for its clip's length beside the main clip; Stop ends what still sounds.
TEST_F(EngineTest, OneShotCountsAsPlayingForItsLengthAndStopEndsIt) {
  // The lengths differ so that a later run can outlast this clip while the other still sounds.
  auto* main = e.Assets().Add<SoundClip>("sounds/hum");
  main->length = 0.2f;
  auto* voice = e.Assets().Add<SoundClip>("sounds/voice");
  voice->length = 1.0f;
  SoundPlayer* s = nullptr;
  Load([&](Engine& en) {
    s = en.AttachComponent<SoundPlayer>(en.CreateObject("o"));
    s->clip = main;
    s->PlayOnStart = false;
  });
  // Reads the trace afresh on each call, so later results include the earlier lines.
  auto details = [&] {
    std::vector<std::string> out;
    for (auto& ev : e.GetTrace().EventsOfKind("sound")) out.push_back(ev.detail);
    return out;
  };
  s->PlayOnce(voice);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NE(SnapshotJson(e).find("\"sounds_playing\": [\"o\"]"), std::string::npos);
  e.Run(0.5f);
  EXPECT_TRUE(s->IsPlaying()) << "still within its second";
  // Half of the one-second clip has been heard, so there is still something to stop and a stop
  // line is written.
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(details(), (std::vector<std::string>{"once sounds/voice", "stop sounds/voice"}));
  EXPECT_NE(SnapshotJson(e).find("\"sounds_playing\": []"), std::string::npos);

  // Played out: nothing left to stop. The main clip and a second one-shot each get their line.
  s->PlayOnce(voice);
  e.Run(1.1f);
  EXPECT_FALSE(s->IsPlaying());
  s->Play();
  s->PlayOnce(voice);
  s->PlayOnce(main);
  e.Run(0.5f);  // the main clip and the short one-shot have played out
  EXPECT_TRUE(s->IsPlaying());
  s->Stop();
  const std::vector<std::string> all = details();
  // Skips the two lines checked earlier and the one-shot that played out without a stop line. Of
  // the three sounds started after it, just the long one was still sounding at the stop.
  EXPECT_EQ(std::vector<std::string>(all.begin() + 3, all.end()),
            (std::vector<std::string>{"play sounds/hum", "once sounds/voice", "once sounds/hum",
                                      "stop sounds/voice"}));
  s->Stop();  // nothing sounds: no line
  EXPECT_EQ(details().size(), all.size());
}

TEST_F(EngineTest, EmitterThatRemovesItsObjectWhenFinished) {
  SceneObject* tmpl = nullptr;
  Load([&](Engine& en) {
    tmpl = en.CreateTemplate("burst");
    auto* pe = en.AttachComponent<ParticleEmitter>(tmpl);
    pe->playWhenCreated = true;
    pe->removeObjectWhenFinished = true;
    pe->duration = 0.3f;
  });
  // Held by a Ref, since the emitter takes its whole object away and a raw pointer would dangle.
  Ref<SceneObject> clone = e.CloneObject(tmpl, {}, {});
  e.Step(kFrame);
  EXPECT_TRUE(clone->FindComponent<ParticleEmitter>()->IsPlaying());
  // With the step before it, this passes the 0.3 second duration.
  e.Run(0.35f);
  EXPECT_FALSE(clone);
}

}  // namespace

namespace {

struct Reloader : ObjectScript {
  MG_CLASS(Reloader, ObjectScript)
 public:
  // The load happens at once, unlike SwitchScene, so this script's own object is unloaded while
  // the method is still running.
  void Reload() { GetEngine().LoadSceneFrom([](Engine& en) { en.CreateObject("fresh"); }); }
  static void Describe(ClassBuilder<Reloader>& c) { c.Method("Reload", &Reloader::Reload); }
};

TEST(Reentrancy, HandlerThatReloadsTheSceneMidMessageIsSafe) {
  Engine e;
  SceneObject* o = e.CreateObject("o");
  e.AttachComponent<Reloader>(o);
  // The second reloader and the probe are receivers still waiting when the first handler unloads
  // the object. Delivery must cope with their being gone.
  e.AttachComponent<Reloader>(o);
  e.AttachComponent<Probe>(o);
  e.SendByName(o, "Reload");  // the object is unloaded inside the first handler
  EXPECT_NE(e.FindObject("fresh"), nullptr);
  EXPECT_EQ(e.FindObject("o"), nullptr);
}

}  // namespace
