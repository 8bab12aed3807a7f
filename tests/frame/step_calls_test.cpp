// Handing a step to a controller: typed and by name, controller there or not, silent or loud.
#include "frame/templates/step_calls.h"

#include <string>

#include "platform/script.h"
#include "support/engine_fixture.h"

using namespace frame;

namespace steptest {

class StepProbe : public mg::ObjectScript {
  MG_CLASS(StepProbe, mg::ObjectScript)
 public:
  int steps = 0;
  void Step() { ++steps; }
  void Fail() { mg::ThrowScriptError("step failed"); }
  static void Describe(mg::ClassBuilder<StepProbe>& c) {
    c.Method("Step", &StepProbe::Step).Method("Fail", &StepProbe::Fail);
  }
};

// Found by its base class's name too.
class DerivedStepProbe : public StepProbe {
  MG_CLASS(DerivedStepProbe, StepProbe)
};

class StepCallTest : public support::EngineTest {
 protected:
  StepProbe* ctrl = nullptr;
  StepProbe* hidden = nullptr;
  DerivedStepProbe* derived = nullptr;

  void SetUp() override {
    mg::RegisterPlatformClasses();
    engine.LoadSceneFrom([this](mg::Engine& e) {
      ctrl = e.AttachComponent<StepProbe>(e.CreateObject("ctrl"));
      derived = e.AttachComponent<DerivedStepProbe>(e.CreateObject("derived"));
      auto* off = e.CreateObject("hidden");
      hidden = e.AttachComponent<StepProbe>(off);
      e.SetObjectActive(off, false);  // only active objects are found by name
      e.CreateObject("bare");
    });
  }

  // Runs a call as a drop would, inside a handler: returns what it returned (false when it
  // stopped the handler) and whether the handler went on after it.
  struct Outcome {
    bool called = false;
    bool wentOn = false;
  };
  template <class F>
  Outcome AsHandler(F call) {
    Outcome o;
    engine.Guard("Drop", nullptr, [&] {
      o.called = call();
      o.wentOn = true;
    });
    return o;
  }
};

struct Case {
  const char* label;
  bool typed;
  const char* object;
  const char* className;  // by name only
  IfMissing ifMissing;
  bool called;
  const char* error;  // nullptr: no error line
};

TEST_F(StepCallTest, FindsTheControllerOrWaitsOrFailsAsAsked) {
  const Case cases[] = {
      {"typed, present", true, "ctrl", "", IfMissing::Silent, true, nullptr},
      {"typed, present, loud", true, "ctrl", "", IfMissing::Loud, true, nullptr},
      {"typed, no object, silent", true, "nowhere", "", IfMissing::Silent, false, nullptr},
      {"typed, inactive object, silent", true, "hidden", "", IfMissing::Silent, false, nullptr},
      {"typed, no controller, silent", true, "bare", "", IfMissing::Silent, false, nullptr},
      {"typed, no object, loud", true, "nowhere", "", IfMissing::Loud, false,
       "script error in Drop: required 'StepProbe on nowhere' is missing"},
      {"typed, no controller, loud", true, "bare", "", IfMissing::Loud, false,
       "script error in Drop: required 'StepProbe on bare' is missing"},
      {"by name, present", false, "ctrl", "StepProbe", IfMissing::Silent, true, nullptr},
      {"by name, base class name", false, "derived", "StepProbe", IfMissing::Silent, true, nullptr},
      {"by name, no object, silent", false, "nowhere", "StepProbe", IfMissing::Silent, false,
       nullptr},
      {"by name, no controller, silent", false, "bare", "StepProbe", IfMissing::Silent, false,
       nullptr},
      {"by name, no object, loud", false, "nowhere", "StepProbe", IfMissing::Loud, false,
       "script error in Drop: required 'StepProbe on nowhere' is missing"},
      {"by name, no controller, loud", false, "bare", "StepProbe", IfMissing::Loud, false,
       "script error in Drop: required 'StepProbe on bare' is missing"},
      // A controller of a scene still to come, and its object not there either: silent.
      {"by name, unknown class, no object", false, "nowhere", "NoSuchController", IfMissing::Silent,
       false, nullptr},
      // The object is there but the registry knows no such class: a typo, said even when silent.
      {"by name, unknown class", false, "bare", "NoSuchController", IfMissing::Silent, false,
       "no controller class 'NoSuchController' for 'bare'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    engine.GetLog().Clear();
    const int before = ctrl->steps + derived->steps + hidden->steps;
    Outcome o = AsHandler([&] {
      return c.typed ? CallStep(engine, c.object, &StepProbe::Step, c.ifMissing)
                     : CallStepByName(engine, c.object, c.className, "Step", c.ifMissing);
    });
    EXPECT_EQ(o.called, c.called);
    EXPECT_EQ(ctrl->steps + derived->steps + hidden->steps - before, c.called ? 1 : 0);
    EXPECT_EQ(hidden->steps, 0);
    // A loud miss stops the handler; everything else lets it go on.
    EXPECT_EQ(o.wentOn, c.called || c.ifMissing == IfMissing::Silent);
    if (c.error) {
      ASSERT_EQ(ErrorLines(), 1u) << AllErrors();
      EXPECT_NE(AllErrors().find(c.error), std::string::npos) << AllErrors();
    } else {
      EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
    }
  }
}

TEST_F(StepCallTest, ByNameOnAHeldObjectTreatsUnsetAndDestroyedAsMissing) {
  mg::Ref<mg::SceneObject> held = ctrl->Object();
  EXPECT_TRUE(CallStepByName(held, "StepProbe", "Step", IfMissing::Silent));
  EXPECT_EQ(ctrl->steps, 1);
  // Inactive objects held in a field are still reached (nothing looks them up by name).
  EXPECT_TRUE(CallStepByName(mg::Ref<mg::SceneObject>(hidden->Object()), "StepProbe", "Step",
                             IfMissing::Silent));
  EXPECT_EQ(hidden->steps, 1);

  EXPECT_FALSE(CallStepByName(mg::Ref<mg::SceneObject>(), "StepProbe", "Step", IfMissing::Silent));
  mg::DestroyObject(ctrl->Object());
  Frame();
  EXPECT_FALSE(CallStepByName(held, "StepProbe", "Step", IfMissing::Silent));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  Outcome o = AsHandler([&] { return CallStepByName(held, "StepProbe", "Step", IfMissing::Loud); });
  EXPECT_FALSE(o.wentOn);
  EXPECT_TRUE(ErrorLogged("required 'StepProbe on (unset)' is missing")) << AllErrors();
}

TEST_F(StepCallTest, AFailingStepStopsTheCallerOnlyInTheTypedForm) {
  // Typed: a direct call, so the error is the caller's.
  Outcome typed =
      AsHandler([&] { return CallStep(engine, "ctrl", &StepProbe::Fail, IfMissing::Silent); });
  EXPECT_FALSE(typed.wentOn);
  EXPECT_TRUE(ErrorLogged("script error in Drop: step failed")) << AllErrors();
  engine.GetLog().Clear();
  // By name: a message, so the error is the controller's and the caller goes on.
  Outcome named = AsHandler(
      [&] { return CallStepByName(engine, "ctrl", "StepProbe", "Fail", IfMissing::Silent); });
  EXPECT_TRUE(named.wentOn);
  EXPECT_TRUE(named.called);
  EXPECT_TRUE(ErrorLogged("script error in Fail of StepProbe on 'ctrl': step failed"))
      << AllErrors();
  engine.GetLog().Clear();
  // A method the controller lacks is the message's error line.
  EXPECT_FALSE(CallStepByName(engine, "ctrl", "StepProbe", "Tool9", IfMissing::Silent));
  EXPECT_TRUE(ErrorLogged("no method 'Tool9' on StepProbe")) << AllErrors();
}

}  // namespace steptest
