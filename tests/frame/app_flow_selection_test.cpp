/*
 * Drives three selection screens (a picture carousel, a one-image picker and a plain button) by
 * sending method names to their objects, then checks what the player would see. Each test builds a
 * scene, lets time run in frames or seconds, and reads back counters, positions, burst clones and
 * the current scene index. The number chosen is handed on through the shared GameManager, so tests
 * that check it first put in a value the code must overwrite. Waits stop just short of or just
 * past a flight or delay, which pins down when a step happens as well as that it happens.
 */
#include <gtest/gtest.h>

#include "frame/app_flow/selection.h"
#include "frame/game_manager.h"
#include "frame/sprite_button.h"
#include "platform/tween.h"
#include "tests/frame/app_flow_fixture.h"

using namespace frame;

namespace {

using flowtest::FlowTest;

// ---- picture carousel ----

class CarouselTest : public FlowTest {
 protected:
  Selection_Script* carousel = nullptr;
  // Same order as carousel->Arrays, so an index here is also the carousel's picture index.
  std::vector<mg::SceneObject*> pictures;

  void LoadCarousel(int count = 4) {
    auto* p1 = Particles("P1");
    auto* p2 = Particles("P2");
    auto* p4 = Particles("P4");
    auto* marker = engine.CreateTemplate("marker");
    // 99 is not a value the reset would leave, so the creation test can tell a real write of 0
    // from an untouched field.
    GameManager::Instance().imageNumber = 99;
    Build([&](mg::Engine& e) {
      // The buttons sit at opposite x values, so the x of a burst tells which of them it came
      // from.
      e.CreateObject("button_Next")->SetLocalPosition({4, -3, 0});
      e.CreateObject("button_Back")->SetLocalPosition({-4, -3, 0});
      pictures.clear();
      // Each waiting picture gets its own index as x. Picture 2 waits at (2, 20), so a marker or
      // burst found at x 2 must belong to it.
      for (int i = 0; i < count; ++i) {
        auto* pic = e.CreateObject("pic" + std::to_string(i));
        // Picture 0 on display, the others waiting above the screen.
        pic->SetLocalPosition(i == 0 ? mg::Vec3{0, 0, 0} : mg::Vec3{static_cast<float>(i), 20, 0});
        pictures.push_back(pic);
      }
      carousel = e.AttachComponent<Selection_Script>(e.CreateObject("Carousel"));
      carousel->Particles1 = p1;
      carousel->Particles2 = p2;
      carousel->Particles4 = p4;
      // Cloned by the carousel to make its markers, so these clones also turn up among the clone
      // events.
      carousel->tempObjectUse = marker;
      for (auto* p : pictures) carousel->Arrays.emplace_back(p);
      carousel->imgCounter = 3;  // the scene's value is replaced when created
    });
  }
  void Send(const char* m) { engine.SendByName(carousel->Object(), m); }
};

// The test advances no frame after loading, so the reset, the markers and both bursts must be
// there as soon as the scene is built.
TEST_F(CarouselTest, CreationResetsTheChoiceAndBurstsAtTheFirstPicture) {
  LoadCarousel();
  EXPECT_EQ(carousel->imgCounter, 0);
  EXPECT_EQ(GameManager::Instance().imageNumber, 0);
  ASSERT_EQ(carousel->Markers().size(), 4u);
  EXPECT_EQ(carousel->Markers()[2]->WorldPosition().x, 2);
  auto clones = Events("clone");
  std::vector<std::string> order;
  // Marker clones are dropped from the list, which leaves the particle bursts in the order they
  // were made: P4 first, then P1.
  for (auto& c : clones)
    if (c.detail != "marker") order.push_back(c.detail);
  EXPECT_EQ(order, (std::vector<std::string>{"P4", "P1"}));
  // The carousel gives its bursts draw order 100, unlike the selection button, whose burst keeps
  // the order of its template.
  for (auto* o : LiveNamed("P4")) EXPECT_EQ(DrawOrderOf(o), 100);
}

struct WrapCase {
  int start;
  const char* method;
  int expected;
};
class CarouselWrapTest : public CarouselTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(CarouselWrapTest, NextAndBackWrapAround) {
  LoadCarousel();
  Frames(1);
  // Must come after loading, because creation sets the counter back to 0.
  carousel->imgCounter = GetParam().start;
  Send(GetParam().method);
  EXPECT_EQ(carousel->imgCounter, GetParam().expected);
}

// Four pictures give indexes 0 to 3. Stepping on from 3 must give 0 and stepping back from 0 must
// give 3; the other two cases are plain steps.
INSTANTIATE_TEST_SUITE_P(Cases, CarouselWrapTest,
                         ::testing::Values(WrapCase{0, "ImageIndexPlus", 1}, WrapCase{3, "ImageIndexPlus", 0},
                                           WrapCase{0, "ImageIndexMinus", 3},
                                           WrapCase{2, "ImageIndexMinus", 1}));

// The flights run one after the other, about a second each: picture 0 rises first, and picture 1
// comes down only once that has ended. Each wait of 1.05 s ends just after one flight.
TEST_F(CarouselTest, NextFliesTheCurrentPictureOutAndTheNextOneIn) {
  LoadCarousel();
  Frames(1);
  Send("ImageIndexPlus");
  auto bursts = ClonesOf("P2");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0].object, "P2");
  auto live = LiveNamed("P2");
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0]->WorldPosition().x, 4);  // at "button_Next"
  EXPECT_EQ(DrawOrderOf(live[0]), 100);
  Seconds(1.05);
  EXPECT_NEAR(pictures[0]->WorldPosition().y, 20, 1e-4);
  EXPECT_NEAR(pictures[0]->WorldPosition().x, 0, 1e-4);  // only y moves
  Seconds(1.05);
  EXPECT_NEAR(pictures[1]->WorldPosition().x, 0, 1e-4);  // at the display marker
  EXPECT_NEAR(pictures[1]->WorldPosition().y, 0, 1e-4);
  // Arrival bursts at the new picture.
  EXPECT_EQ(ClonesOf("P4").size(), 2u);
  // Creation already made one P1 and one P4, so a count of 2 means the arrival added exactly one
  // of each.
  EXPECT_EQ(ClonesOf("P1").size(), 2u);
}

TEST_F(CarouselTest, BackBurstsAtTheBackButton) {
  LoadCarousel();
  Frames(1);
  Send("ImageIndexMinus");
  auto live = LiveNamed("P2");
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0]->WorldPosition().x, -4);
  // Long enough for both flights. Going back from index 0 wraps to 3, so the last picture is the
  // one that lands.
  Seconds(2.1);
  EXPECT_NEAR(pictures[3]->WorldPosition().y, 0, 1e-4);
}

// The incoming picture is chosen when a fly-out ends, not when the button is pressed. The presses
// come at 0 s and 0.5 s, so by the end of the first flight at about 1 s the counter is already 2
// and picture 1 is skipped.
TEST_F(CarouselTest, PressDuringAFlyOutBringsInThePictureCurrentWhenItEnds) {
  LoadCarousel();
  Frames(1);
  Send("ImageIndexPlus");  // picture 0 out, counter 1
  Seconds(0.5);
  Send("ImageIndexPlus");  // picture 1 out too, counter 2
  Seconds(0.6);            // the first fly-out ends: picture 2 comes in
  // Now at 2.7 s, which is past the second fly-out (about 1.5 s) and a further second of flying
  // in, so nothing should still be moving.
  Seconds(1.6);
  EXPECT_NEAR(pictures[2]->WorldPosition().y, 0, 1e-4);
  EXPECT_NEAR(pictures[2]->WorldPosition().x, 0, 1e-4);
  EXPECT_EQ(carousel->imgCounter, 2);
}

// The stored number counts from 1 while pictures count from 0: "Image3" stores 3 but bursts at
// picture index 2. The two waits place the scene load between 1.9 and 2.1 s after the pick.
TEST_F(CarouselTest, PickingStoresTheNumberAndLoadsPositionTwoLater) {
  LoadCarousel();
  Frames(1);
  Send("Image3");
  EXPECT_EQ(GameManager::Instance().imageNumber, 3);
  auto live = LiveNamed("P4");
  ASSERT_FALSE(live.empty());
  // Creation may have left an earlier P4 alive, so the newest one is checked.
  EXPECT_EQ(live.back()->WorldPosition().x, 2);  // at picture index 2
  Seconds(1.9);
  EXPECT_EQ(engine.CurrentSceneIndex(), -1);
  Seconds(0.2);
  EXPECT_EQ(engine.CurrentSceneIndex(), 2);
}

// With three pictures there is no index 3 to burst at. The pick must log an error and load
// nothing, even after 2.5 s, which is longer than the usual delay of about two seconds.
TEST_F(CarouselTest, ImageFourNeedsFourPictures) {
  LoadCarousel(3);
  Frames(1);
  Send("Image4");
  EXPECT_TRUE(ErrorLogged());
  Seconds(2.5);
  EXPECT_EQ(engine.CurrentSceneIndex(), -1);
}

// ---- single-image picker ----

class PickerTest : public FlowTest {
 protected:
  SelectionScene* picker = nullptr;
  mg::AtlasSprite* sprite = nullptr;
  mg::SpriteSet* set = nullptr;

  void SetUp() override {
    FlowTest::SetUp();
    set = engine.Assets().Add<mg::SpriteSet>("picker/images");
    // The cover takes index 0, so "img1" is at index 1 and a picture's number equals its index.
    // Names and sprites must be filled in step, since Shown() looks up the name by sprite id.
    set->names.push_back("cover");
    set->sprites.push_back(engine.Assets().Add<mg::Sprite>("picker/cover"));
    for (int i = 1; i <= 9; ++i) {
      set->names.push_back("img" + std::to_string(i));
      set->sprites.push_back(engine.Assets().Add<mg::Sprite>("picker/img" + std::to_string(i)));
    }
    Build([&](mg::Engine& e) {
      auto* img = e.CreateObject("img");
      sprite = e.AttachComponent<mg::AtlasSprite>(img);
      sprite->spriteSet = set;
      picker = e.AttachComponent<SelectionScene>(e.CreateObject("Picker"));
      picker->img = img;
      // Replaced by 1 in the first frame, so a test that needs another start value has to set it
      // after SetUp.
      picker->imgCounter = 5;
    });
    Frames(1);
  }
  void Send(const char* m) { engine.SendByName(picker->Object(), m); }
  // at() throws on an id outside the set, and a negative id becomes a huge index, so a bad sprite
  // id fails the test rather than reading stray memory.
  std::string Shown() const { return set->names.at(static_cast<size_t>(sprite->spriteId)); }
};

TEST_F(PickerTest, FirstFrameStartsAtOne) { EXPECT_EQ(picker->imgCounter, 1); }

struct PickerCase {
  int start;
  const char* method;
  int expected;
};
class PickerStepTest : public PickerTest, public ::testing::WithParamInterface<PickerCase> {};

TEST_P(PickerStepTest, CounterStaysWithinOneToNine) {
  picker->imgCounter = GetParam().start;
  Send(GetParam().method);
  EXPECT_EQ(picker->imgCounter, GetParam().expected);
  Seconds(1.05);  // the fly-out ends: the image shows the counter's sprite
  EXPECT_EQ(Shown(), "img" + std::to_string(GetParam().expected));
}

// Besides the wraps at 1 and 9, two cases start outside the range. Stepping back from 12 must give
// 9 rather than 11, and from 0 it must give 9 rather than -1.
INSTANTIATE_TEST_SUITE_P(Cases, PickerStepTest,
                         ::testing::Values(PickerCase{1, "SpriteChangePlus", 2}, PickerCase{9, "SpriteChangePlus", 1},
                                           PickerCase{1, "SpriteChangeMinus", 9},
                                           PickerCase{5, "SpriteChangeMinus", 4},
                                           PickerCase{0, "SpriteChangeMinus", 9},
                                           PickerCase{12, "SpriteChangeMinus", 9}));

TEST_F(PickerTest, ImageFliesOutAndBackToTheCentre) {
  // Off centre on x and y and at depth 2, so the end position shows that x and y go to 0 while z
  // is kept.
  picker->img->SetWorldPosition({3, 1, 2});
  Send("SpriteChangePlus");
  Seconds(0.9);
  EXPECT_GT(picker->img->WorldPosition().y, 10);  // on its way up
  Seconds(0.15);
  // x is already 0 while y is still near 20: the image is centred sideways at the turn, out of
  // view, and then comes straight down.
  EXPECT_NEAR(picker->img->WorldPosition().x, 0, 1e-4);
  EXPECT_GT(picker->img->WorldPosition().y, 19);  // just turned back
  Seconds(1.05);
  EXPECT_NEAR(picker->img->WorldPosition().y, 0, 1e-4);
  EXPECT_NEAR(picker->img->WorldPosition().z, 2, 1e-4);
  EXPECT_FALSE(ErrorLogged());  // the "not" completion is silent
}

// Three presses within 0.3 s take the counter from 1 to 4. The check comes 1.05 s after the last
// press, when the fly-outs of all three have had time to end.
TEST_F(PickerTest, QuickPressesShowOnlyTheLastNumber) {
  Send("SpriteChangePlus");
  Seconds(0.3);
  Send("SpriteChangePlus");
  Send("SpriteChangePlus");
  Seconds(1.05);
  EXPECT_EQ(Shown(), "img4");
}

TEST_F(PickerTest, NextSceneLoadsTheShownNumberPlusOne) {
  picker->imgCounter = 4;
  Send("NextScene");
  Frames(1);
  EXPECT_EQ(engine.CurrentSceneIndex(), 5);
}

// ---- selection button ----

TEST_F(FlowTest, SelectionButtonWithDefaultsStoresOneAndLoadsPositionOneAtOnce) {
  // Differs from the default choice of 1, so the later check proves that the press wrote it.
  GameManager::Instance().selection_number = 7;
  Selection_Scrip* button = nullptr;
  Build([&](mg::Engine& e) { button = e.AttachComponent<Selection_Scrip>(e.CreateObject("Choice")); });
  Frames(1);
  // The test adds no SpriteButton itself: the script must supply one and aim it at its own object,
  // or a real press would not reach Press_Button.
  auto* sb = button->Object()->FindComponent<SpriteButton>();
  ASSERT_NE(sb, nullptr);
  EXPECT_EQ(sb->ActionDown, "Press_Button");
  EXPECT_EQ(sb->targetObject.Get(), button->Object());
  engine.SendByName(button->Object(), "Press_Button");
  EXPECT_EQ(GameManager::Instance().selection_number, 1);
  Frames(1);
  EXPECT_EQ(engine.CurrentSceneIndex(), 1);
}

TEST_F(FlowTest, SelectionButtonWaitsItsDelayAndBurstsWithTheTemplateOrder) {
  auto* burst = Particles("Spark");
  Selection_Scrip* button = nullptr;
  Build([&](mg::Engine& e) {
    button = e.AttachComponent<Selection_Scrip>(e.CreateObject("Choice"));
    // Scene, delay and number all differ from the defaults seen in the test above, so a field that
    // was ignored would show.
    button->sceneNumber = 13;
    button->press_Delay = 1.5f;
    button->selection_number = 4;
    button->Particles = burst;
  });
  Frames(1);
  engine.SendByName(button->Object(), "Press_Button");
  // Stored at the press itself, well before the 1.5 s delay is over and the scene loads.
  EXPECT_EQ(GameManager::Instance().selection_number, 4);
  auto live = LiveNamed("Spark");
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(DrawOrderOf(live[0]), 7);
  Seconds(1.4);
  EXPECT_EQ(engine.CurrentSceneIndex(), -1);
  Seconds(0.2);
  EXPECT_EQ(engine.CurrentSceneIndex(), 13);
}

}  // namespace
