// The shipped cleaning scenes, checked against what their scripts rely on, loaded from their
// files at their list positions.
#include <string>
#include <vector>

#include "cleaning_fixture.h"
#include "platform/physics2d.h"

namespace {

using namespace frame;
using namespace patient_care;
using cleantest::CleaningTest;
using cleantest::kFiveTaskPosition;
using cleantest::kTwoTaskPosition;
using doctortest::ExpectNear;

// Half the visible world: 1280 x 720 pixels with a camera of size 5.
constexpr float kHalfWidth = 5.0f * 1280 / 720;
// An orthographic camera's size is half the visible height, so the view reaches 5 units up and
// down and about 8.89 to each side.
constexpr float kHalfHeight = 5.0f;
// Where the first frame puts the edge containers.
const mg::Vec3 kEdgeAt[4] = {{-10, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, -10, 0}};

// Compares x and y and ignores z. Boxes that merely share an edge do not overlap.
bool Overlap(const mg::Bounds& a, const mg::Bounds& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class CleaningSceneTest : public CleaningTest {
 protected:
  void SetUp() override {
    CleaningTest::SetUp();
    InstallCleaningGame();
  }

  // Returns null if the object or its component is missing, so callers must assert before using
  // the result. The checks in here are EXPECTs because an ASSERT cannot leave a function that
  // returns a value.
  template <class C>
  C* Load(int position, const char* controllerName) {
    EXPECT_TRUE(engine.LoadScene(position));
    mg::SceneObject* obj = engine.FindObject(controllerName);
    EXPECT_NE(obj, nullptr) << controllerName;
    return obj ? obj->FindComponent<C>() : nullptr;
  }
  // An index past the end of the list throws, so tests assert the size first. An empty slot comes
  // back as null.
  static mg::SceneObject* At(const SceneController* c, int slot) {
    return c->Arrays.at(static_cast<size_t>(slot)).Get();
  }
  // Gives 0 to 3 for left, right, top and bottom, the order of kEdgeAt, and -1 for other parents.
  // Only the direct parent is looked at.
  static int EdgeOf(const SceneController* c, const mg::SceneObject* o) {
    for (int i = 0; i < 4; ++i)
      if (o->Parent() == c->LeftRighUpDown.at(static_cast<size_t>(i)).Get()) return i;
    return -1;
  }
  // The whole box must lie beyond one side. A box that still touches the screen's edge counts as
  // on screen.
  static bool OffScreen(const mg::Bounds& b) {
    return b.min.x > kHalfWidth || b.max.x < -kHalfWidth || b.min.y > kHalfHeight || b.max.y < -kHalfHeight;
  }
  // The tools' arrival from off screen to their home crosses no trigger shape.
  void ExpectArrivalsCrossNoTrigger(const SceneController* c, const std::vector<int>& toolSlots) {
    // Must run before the first frame, while the containers have not yet moved and the tools still
    // stand at their homes. The bounds of the drawing are used for those of the shape.
    std::vector<mg::Bounds> triggers;
    engine.ForEachLiveObject([&](mg::SceneObject* o) {
      if (auto* s = o->FindComponent<mg::Shape2D>(); s && s->IsTrigger())
        triggers.push_back(mg::Require(o->FindComponent<mg::Drawable>(), "drawing")->WorldBounds());
    });
    // With no triggers the loop below would pass without comparing anything.
    ASSERT_FALSE(triggers.empty());
    for (int slot : toolSlots) {
      mg::SceneObject* tool = At(c, slot);
      SCOPED_TRACE(tool->Name());
      const int edge = EdgeOf(c, tool);
      ASSERT_GE(edge, 0) << "the tool starts off screen under an edge container";
      mg::Bounds home = tool->FindComponent<mg::Drawable>()->WorldBounds();
      mg::Bounds swept = home;
      const mg::Vec3 start = kEdgeAt[edge];
      // The box around the straight path from off screen to home. For a tool under the right
      // container start.x is 10, so the left side stays at home.min.x and the right side moves to
      // home.max.x + 10, with y unchanged.
      swept.min = {std::min(home.min.x, home.min.x + start.x), std::min(home.min.y, home.min.y + start.y), 0};
      swept.max = {std::max(home.max.x, home.max.x + start.x), std::max(home.max.y, home.max.y + start.y), 0};
      for (const mg::Bounds& t : triggers) EXPECT_FALSE(Overlap(swept, t));
    }
  }
  // A tool's fly-away leaves the screen.
  static void ExpectUpLeavesTheScreen(mg::SceneObject* o) {
    Up* up = o->FindComponent<Up>();
    ASSERT_NE(up, nullptr) << o->Name();
    // An Up that was enabled at load would not wait for the step that switches it on.
    EXPECT_FALSE(up->Enabled()) << o->Name();
    mg::Bounds b = o->FindComponent<mg::Drawable>()->WorldBounds();
    // The tween values are taken as an offset from where the object stands, here its home, so this
    // too belongs before the first frame.
    const mg::Vec3 d{up->tween_x, up->tween_y, 0};
    b.min = b.min + d;
    b.max = b.max + d;
    EXPECT_TRUE(OffScreen(b)) << o->Name();
  }
};

// Everything is checked on the scene as loaded, with no frame run, so the objects are still at
// their homes and the switches are as the files and the controller's creation left them.
TEST_F(CleaningSceneTest, TheFiveTaskSceneHasFiveButtonsAndEverySlotItsScriptsNeed) {
  Five_Scene* five = Load<Five_Scene>(kFiveTaskPosition, "5th_Scene");
  ASSERT_NE(five, nullptr);
  ASSERT_EQ(five->Arrays.size(), 13u);
  for (int slot = 0; slot < 13; ++slot) EXPECT_NE(At(five, slot), nullptr) << slot;
  // The count decides which landing makes the first button live; with 5 it is the third.
  EXPECT_EQ(five->ButtonCount(), 5);
  EXPECT_EQ(five->HomeMarkers().size(), 13u);

  const char* next[2] = {"Button_Next", "Button_Back"};
  for (int slot = 0; slot < 2; ++slot) EXPECT_EQ(At(five, slot)->FindComponent<SpriteButton>()->ActionDown, next[slot]);
  for (int slot = 2; slot <= 6; ++slot) {
    mg::SceneObject* b = At(five, slot);
    SCOPED_TRACE(b->Name());
    EXPECT_EQ(EdgeOf(five, b), 2);
    // A child icon or second sprite would be counted as another button and put off the first live
    // one by a landing.
    EXPECT_EQ(b->CountChildren(), 0);
    EXPECT_EQ(b->FindComponentsInTree<mg::SpriteImage>().size(), 1u);
    SpriteButton* sb = b->FindComponent<SpriteButton>();
    ASSERT_NE(sb, nullptr);
    // The message number is the slot less 1, so slot 2 sends Button1.
    EXPECT_EQ(sb->ActionDown, "Button" + std::to_string(slot - 1));
    EXPECT_EQ(sb->targetObject.Get(), five->Object());
    EXPECT_FALSE(sb->Enabled()) << "switched off at creation";
  }
  for (int slot = 7; slot <= 11; ++slot) {
    mg::SceneObject* tool = At(five, slot);
    SCOPED_TRACE(tool->Name());
    Drag* drag = tool->FindComponent<Drag>();
    ASSERT_NE(drag, nullptr);
    EXPECT_FALSE(drag->Enabled());
    EXPECT_FALSE(drag->fixed_position) << "a cleaning tool never snaps";
    EXPECT_TRUE(drag->Rects.empty());
    mg::Body2D* body = tool->FindComponent<mg::Body2D>();
    ASSERT_NE(body, nullptr);
    // A kinematic body is not pulled by gravity or pushed by contacts, so the tool stays where its
    // slide or the finger puts it.
    EXPECT_TRUE(body->kinematic);
    ExpectUpLeavesTheScreen(tool);
  }
  mg::SceneObject* bin = At(five, 12);
  EXPECT_EQ(bin->Name(), "dustbin");
  // Tool11 finds the bin by name while the slide-in uses the slot. Both ways must lead to the same
  // object, so a second "dustbin" found first would break the step.
  EXPECT_EQ(engine.FindObject("dustbin"), bin);
  ExpectUpLeavesTheScreen(bin);
  EXPECT_GE(EdgeOf(five, bin), 0) << "it comes in with the spade";
  ASSERT_NE(engine.FindObject("I1"), nullptr);

  // Tasks 3 to 5: their finishers, placed enabled, each with a spot tree of its own.
  struct Finisher {
    int slot;
    const char* cls;
    int scriptNumber;
  };
  // Collects the spot trees met so far, so that each new finisher can be compared with them. Two
  // tools sharing a tree would work on the same spots.
  std::vector<const mg::SceneObject*> trees;
  for (const Finisher& f : {Finisher{9, "CollissionScript", 5}, Finisher{10, "Collision_Color_Down", 6},
                            Finisher{11, "Collition_Tube", 0}}) {
    mg::SceneObject* tool = At(five, f.slot);
    SCOPED_TRACE(f.cls);
    auto* finisher = tool->FindComponent<CollisionFinisher>();
    ASSERT_NE(finisher, nullptr);
    EXPECT_EQ(finisher->Class().Name(), f.cls);
    EXPECT_TRUE(finisher->Enabled());
    EXPECT_EQ(finisher->ScriptNumber, f.scriptNumber);
    EXPECT_EQ(finisher->OtherSceneObject.Get(), five->Object());
    // The reference must point back at the tool that carries the finisher, not at another tool's
    // object.
    EXPECT_EQ(finisher->remove_drag.Get(), tool);
    ASSERT_TRUE(finisher->check_component);
    EXPECT_GE(finisher->check_component->FindComponentsInTree<mg::Shape2D>().size(), 2u);
    for (const auto* t : trees) EXPECT_NE(t, finisher->check_component.Get());
    trees.push_back(finisher->check_component.Get());
    for (const auto& spot : finisher->check_component->Children()) {
      // The colour fader reads the sprite's alpha; the tube reveals a spot's single child.
      const float alpha = spot->FindComponent<mg::SpriteImage>()->GetColor().a;
      // Each condition passes at once for other slots: the alpha counts for slot 10 alone and the
      // single child for slot 11 alone.
      EXPECT_TRUE(f.slot != 10 || alpha == 1.0f) << spot->Name();
      EXPECT_TRUE(f.slot != 11 || spot->CountChildren() == 1) << spot->Name();
    }
  }

  // Task 2: the powder.
  mg::SceneObject* powder = At(five, 8);
  auto* paodeen = powder->FindComponent<Paodeen_Script>();
  ASSERT_NE(paodeen, nullptr);
  EXPECT_EQ(paodeen->color_Value, 1.0f);
  ASSERT_EQ(paodeen->Rects.size(), 1u);
  EXPECT_NE(paodeen->Rects[0]->FindComponent<mg::Drawable>(), nullptr);
  // An empty list would let the loop below pass without a check. The dust has to start fully
  // transparent.
  ASSERT_FALSE(paodeen->Dust.empty());
  for (const auto& d : paodeen->Dust) EXPECT_EQ(d->FindComponent<mg::SpriteImage>()->GetColor().a, 0.0f);

  ExpectArrivalsCrossNoTrigger(five, {7, 8, 9, 10, 11});
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(CleaningSceneTest, TheSpadeCarriesTwoShapesOneChildAndAPoseOverTheBin) {
  Five_Scene* five = Load<Five_Scene>(kFiveTaskPosition, "5th_Scene");
  ASSERT_NE(five, nullptr);
  mg::SceneObject* spade = At(five, 7);
  auto* clean = spade->FindComponent<Spade_Clean>();
  ASSERT_NE(clean, nullptr);
  EXPECT_EQ(clean->ScriptNumber, 0);
  // Equal to the number of pieces in the pile, which is checked further down.
  EXPECT_EQ(clean->CollisionCounterLimit, 2);
  EXPECT_EQ(clean->OtherSceneObject.Get(), five->Object());
  EXPECT_EQ(clean->check_component1.Get(), At(five, 12));

  // Two own shapes, the first on and the second off; exactly one child, the piece's seat.
  std::vector<mg::Shape2D*> shapes;
  // Walks the component list because the order matters here: the first shape has to be the enabled
  // one. FindComponent would give a single shape.
  for (auto& c : spade->Components())
    if (auto* s = dynamic_cast<mg::Shape2D*>(c.get())) shapes.push_back(s);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_TRUE(shapes[0]->Enabled());
  EXPECT_FALSE(shapes[1]->Enabled());
  ASSERT_EQ(spade->CountChildren(), 1);
  EXPECT_EQ(spade->ChildAt(0), clean->dirty_fix_position.Get());

  // The pile: two pieces with their own trigger shapes, further apart than the spade is wide.
  mg::SceneObject* pile = clean->check_component.Get();
  ASSERT_EQ(pile->CountChildren(), 2);
  const float spadeWidth = spade->FindComponent<mg::Drawable>()->WorldBounds().Size().x;
  mg::Bounds a = pile->ChildAt(0)->FindComponent<mg::Drawable>()->WorldBounds();
  mg::Bounds b = pile->ChildAt(1)->FindComponent<mg::Drawable>()->WorldBounds();
  // Also fixes the order, with child 0 on the left. A gap wider than the spade keeps it from
  // touching both pieces at once.
  EXPECT_GT(b.min.x - a.max.x, spadeWidth);
  for (int i = 0; i < 2; ++i) {
    auto* s = pile->ChildAt(i)->FindComponent<mg::Shape2D>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsTrigger());
    EXPECT_TRUE(s->Enabled());
  }
  // The bin's shapes start off.
  for (auto* s : At(five, 12)->FindComponentsInTree<mg::Shape2D>()) EXPECT_FALSE(s->Enabled());

  // The pose is copied as a local position: the marker sits under the spade's container, so its
  // place after the first frame is the spade's pose over the landed bin.
  mg::SceneObject* fix = clean->spade_fix_position.Get();
  EXPECT_EQ(fix->Parent(), spade->Parent());
  // Moves the containers to their off-screen places, and the marker with its own. Its world
  // position before this frame would not be the pose.
  Frame();
  mg::Bounds binAtHome = At(five, 12)->FindComponent<mg::Drawable>()->WorldBounds();
  const mg::Vec3 binHome = five->HomeMarkers()[12]->WorldPosition();
  const mg::Vec3 binNow = At(five, 12)->WorldPosition();
  // The bin is now off screen with its container, so its box is moved by the distance from where
  // it stands to its home marker. The result is the box it will have after landing.
  binAtHome.min = binAtHome.min + (binHome - binNow);
  binAtHome.max = binAtHome.max + (binHome - binNow);
  const mg::Vec3 pose = fix->WorldPosition();
  // The pose has to be between the bin's sides and above its top, by less than 1.5 units.
  EXPECT_GT(pose.x, binAtHome.min.x);
  EXPECT_LT(pose.x, binAtHome.max.x);
  EXPECT_GT(pose.y, binAtHome.max.y);
  EXPECT_LT(pose.y - binAtHome.max.y, 1.5f);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(CleaningSceneTest, TheTwoTaskSceneUsesSlotsTwoThreeEightAndElevenAndStandInsElsewhere) {
  Eight_Scirpt* eight = Load<Eight_Scirpt>(kTwoTaskPosition, "8th_Scene");
  ASSERT_NE(eight, nullptr);
  ASSERT_EQ(eight->Arrays.size(), 13u);
  for (int slot = 0; slot < 13; ++slot) EXPECT_NE(At(eight, slot), nullptr) << slot;
  // These fit the press table of Eight_Scirpt: Button2 acts on slot 2 and brings the tool in slot
  // 8, Button5 acts on slot 3 and brings slot 11.
  const char* messages[2] = {"Button2", "Button5"};
  for (int slot = 2; slot <= 3; ++slot) {
    SpriteButton* sb = At(eight, slot)->FindComponent<SpriteButton>();
    ASSERT_NE(sb, nullptr);
    EXPECT_EQ(sb->ActionDown, messages[slot - 2]);
    EXPECT_FALSE(sb->Enabled());
    EXPECT_GE(EdgeOf(eight, At(eight, slot)), 0);
  }
  // Bare objects fill the positions that this scene does not use. The list keeps its 13 entries
  // without a null, and the used slots keep the indices the controller relies on.
  for (int slot : {4, 5, 6, 7, 9, 10, 12}) EXPECT_TRUE(At(eight, slot)->Components().empty()) << slot;
  struct Finisher {
    int slot;
    const char* cls;
    int scriptNumber;
  };
  // The same two finisher classes as in the five-task scene, but with other script numbers: 7 in
  // place of 5, and 1 in place of 0.
  for (const Finisher& f : {Finisher{8, "CollissionScript", 7}, Finisher{11, "Collition_Tube", 1}}) {
    mg::SceneObject* tool = At(eight, f.slot);
    SCOPED_TRACE(f.cls);
    auto* finisher = tool->FindComponent<CollisionFinisher>();
    ASSERT_NE(finisher, nullptr);
    EXPECT_EQ(finisher->Class().Name(), f.cls);
    EXPECT_EQ(finisher->ScriptNumber, f.scriptNumber);
    EXPECT_EQ(finisher->OtherSceneObject.Get(), eight->Object());
    EXPECT_EQ(finisher->remove_drag.Get(), tool);
    ASSERT_NE(tool->FindComponent<Drag>(), nullptr);
    EXPECT_FALSE(tool->FindComponent<Drag>()->Enabled());
    ExpectUpLeavesTheScreen(tool);
  }
  // Only the two real tools are swept; the bare objects have no drawing to measure.
  ExpectArrivalsCrossNoTrigger(eight, {8, 11});
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

}  // namespace
