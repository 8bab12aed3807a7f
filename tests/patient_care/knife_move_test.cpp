// The stroke steps on a scene built in code: the tool's linear move and the mark's growth, both
// from 0.5 s to 2.5 s with the defaults, the mark's z scale kept, and one stroke per component.
#include "doctor_fixture.h"
#include "patient_care/drag/knife_move.h"
#include "platform/tween.h"

using namespace frame;
using namespace patient_care;

namespace knifetest {

using doctortest::ExpectNear;

class StrokeTest : public doctortest::DoctorTest {
 protected:
  mg::SceneObject* tool = nullptr;
  mg::SceneObject* mark = nullptr;
  mg::SceneObject* end = nullptr;
  StrokeStep* step = nullptr;

  // The tool at (0, 0, 2), the mark at scale (0, 0, 3), the end point at (4, -2, 7).
  template <class Step>
  Step* Build() {
    Build([this](mg::Engine& e) {
      Camera(e);
      tool = Drawn(e, "tool", {0, 0, 2}, square);
      mark = Drawn(e, "mark", {1, 1, 0}, square);
      mark->SetLocalScale({0, 0, 3});
      end = Placement(e, "end", {4, -2, 7});
      Step* s = e.AttachComponent<Step>(tool);
      s->other_obj = mark;
      if constexpr (std::is_same_v<Step, Knife_Move1>) {
        s->move_position = end;
      } else {
        s->withx_sale_move = 4;
        s->withy_sale_move = -2;
      }
      e.SetComponentEnabled(s, false);
      step = s;
    });
    return static_cast<Step*>(step);
  }
  void Build(const std::function<void(mg::Engine&)>& fn) { DoctorTest::Build(fn); }
};

// The two classes differ only in where the move ends: the end point's world position, or the
// point (x, y) with the tool's z kept.
TEST_F(StrokeTest, ToolMovesAndMarkGrowsFromHalfASecondToTwoAndAHalf) {
  struct Case {
    const char* name;
    bool knifeMove1;
    mg::Vec3 endAt;
  };
  const Case cases[] = {{"Knife_Move1", true, {4, -2, 7}}, {"Knife_move", false, {4, -2, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.knifeMove1)
      Build<Knife_Move1>();
    else
      Build<Knife_move>();
    Frame();
    engine.SetComponentEnabled(step, true);
    Frame();  // the first frame: both tweens are requested
    const double started = engine.GameTime() - doctortest::kDt;  // the frame's own tween phase ran
    Until(started + 0.45);
    ExpectNear(tool->WorldPosition(), {0, 0, 2});
    ExpectNear(mark->LocalScale(), {0, 0, 3});
    Until(started + 1.5);
    const mg::Vec3 mid = tool->WorldPosition();
    EXPECT_NEAR(mid.x, 2, 0.1);
    EXPECT_NEAR(mid.y, -1, 0.05);
    EXPECT_NEAR(mark->LocalScale().x, 0.5, 0.05);
    EXPECT_NEAR(mark->LocalScale().y, 0.5, 0.05);
    EXPECT_FLOAT_EQ(mark->LocalScale().z, 3);
    Until(started + 2.55);
    ExpectNear(tool->WorldPosition(), c.endAt);
    ExpectNear(mark->LocalScale(), {1, 1, 3});
    EXPECT_FALSE(mg::HasTweens(tool));
    EXPECT_FALSE(mg::HasTweens(mark));
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();  // the completions reach nobody, silently
  }
}

TEST_F(StrokeTest, EnablingAgainDoesNotStrokeAgain) {
  Build<Knife_Move1>();
  Frame();
  engine.SetComponentEnabled(step, true);
  Until(engine.GameTime() + 2.7);
  ExpectNear(tool->WorldPosition(), {4, -2, 7});
  tool->SetWorldPosition({0, 0, 0});
  mark->SetLocalScale({0, 0, 1});
  engine.SetComponentEnabled(step, false);
  Frame();
  engine.SetComponentEnabled(step, true);
  Until(engine.GameTime() + 3);
  ExpectNear(tool->WorldPosition(), {0, 0, 0});
  ExpectNear(mark->LocalScale(), {0, 0, 1});
}

TEST_F(StrokeTest, ScaleAndTimingFieldsShapeTheStroke) {
  auto* s = Build<Knife_Move1>();
  s->tween_x = 2;
  s->tween_y = 0.5f;
  s->Tween_time = 1;
  s->Tween_delay = 0;
  Frame();
  engine.SetComponentEnabled(step, true);
  Frame();
  const double started = engine.GameTime() - doctortest::kDt;
  Until(started + 1.05);
  ExpectNear(tool->WorldPosition(), {4, -2, 7});
  ExpectNear(mark->LocalScale(), {2, 0.5f, 3});
}

TEST_F(StrokeTest, MissingEndPointStopsWithAnErrorAfterTheGrowthStarted) {
  auto* s = Build<Knife_Move1>();
  s->move_position = nullptr;
  Frame();
  engine.SetComponentEnabled(step, true);
  Frame();
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_NE(AllErrors().find("move_position"), std::string::npos) << AllErrors();
  Until(engine.GameTime() + 3);
  ExpectNear(tool->WorldPosition(), {0, 0, 2});
  ExpectNear(mark->LocalScale(), {1, 1, 3});
}

}  // namespace knifetest
