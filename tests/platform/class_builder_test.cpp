// Methods given to a class as callables (test doubles), also after the class is in use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/script.h"

namespace {

// Test double that logs its calls in order. Known is registered in Describe, while Late is added
// from outside by the test.
class Recorder : public mg::ObjectScript {
  MG_CLASS(Recorder, mg::ObjectScript)
 public:
  std::vector<std::string> got;
  void Known() { got.push_back("Known"); }
  static void Describe(mg::ClassBuilder<Recorder>& c) { c.Method("Known", &Recorder::Known); }
};

class SubRecorder : public Recorder {
  MG_CLASS(SubRecorder, Recorder)
};

TEST(ClassBuilderTest, HandlersAddedAfterUseAreFoundInTheClassAndItsSubclasses) {
  mg::Engine engine;
  Recorder* rec = nullptr;
  SubRecorder* sub = nullptr;
  engine.LoadSceneFrom([&](mg::Engine& e) {
    rec = e.AttachComponent<Recorder>(e.CreateObject("rec"));
    sub = e.AttachComponent<SubRecorder>(e.CreateObject("sub"));
  });
  // Both method tables are built by these first lookups.
  EXPECT_TRUE(engine.SendByName(rec->Object(), "Known"));
  // This failed lookup matters: it builds the subclass table before Late exists, so the later
  // success shows that a finished table still picks up the addition.
  EXPECT_FALSE(engine.SendByName(sub->Object(), "Late", 3, true));

  // Handler is applied to the class itself, so objects made earlier gain the method too.
  mg::ClassBuilder<Recorder>(Recorder::StaticClass())
      .Handler("Late", [](Recorder& r, const mg::CallArg& a) {
        // Sending 3 records Late3. Sending no argument leaves the kind other than Int, so -1 is
        // used and the entry reads Late-1.
        r.got.push_back("Late" + std::to_string(a.kind == mg::CallArg::Kind::Int ? a.i : -1));
      });
  EXPECT_TRUE(engine.SendByName(rec->Object(), "Late", 3));
  EXPECT_TRUE(engine.SendByName(sub->Object(), "Late"));
  EXPECT_TRUE(engine.SendByName(sub->Object(), "Known"));
  EXPECT_EQ(rec->got, (std::vector<std::string>{"Known", "Late3"}));
  EXPECT_EQ(sub->got, (std::vector<std::string>{"Late-1", "Known"}));
}

}  // namespace
