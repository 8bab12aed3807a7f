/*
 * Checks GameManager from two sides: the values its fields hold when the object is first made, and
 * what its helper calls do to scene objects. The defaults are turned into text and compared in a
 * child process, because the object lives as long as the process and another test here writes to
 * it. The remaining tests share a fixture with two scenes and a recorder on a "Receiver" object.
 * They start a helper, step frames past its duration, then read the object's state and the calls
 * the recorder got by name. A test that writes to the manager's fields has to put them back
 * itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "frame/game_manager.h"
#include "frame/sprite_button.h"
#include "frame_fixture.h"

using namespace frame;

using frametest::ExpectNear;
using frametest::FrameRecorder;
using frametest::FrameTest;

namespace {

// Puts values of different types into one comparable form. Streaming gives 0 for both an int and a
// float zero, so the table need not care which type a field has. Floats print with six significant
// digits, so a smaller difference would go unseen.
template <class T>
std::string Text(const T& v) {
  std::ostringstream os;
  os << v;
  return os.str();
}
// The zero vector becomes "0,0,0". A negative zero would print as "-0" and show up as a mismatch.
std::string Text(const mg::Vec3& v) { return Text(v.x) + "," + Text(v.y) + "," + Text(v.z); }
// For a bool this exact overload is preferred to the template, which would print 0 or 1 and never
// match "false" in the table.
std::string Text(bool v) { return v ? "true" : "false"; }
// Tells only whether the reference holds a pointer, as an address would differ from run to run.
std::string Text(const mg::Ref<mg::SceneObject>& r) { return r.Raw() ? "set" : "none"; }

// Every field and its value on creation, in declaration order; mismatches as text.
std::string DefaultMismatches(const GameManager& g) {
  // Both sides are text so that one table can hold flags, numbers, strings, vectors and
  // references.
  struct Row {
    const char* name;
    std::string actual, expected;
  };
  const std::string F = "false", Z = "0", E = "";
  const std::vector<Row> rows = {
      {"b_FirstTimeGame", Text(g.b_FirstTimeGame), F},
      {"b_IsFirstTime", Text(g.b_IsFirstTime), F},
      {"b_ratingDialogShown", Text(g.b_ratingDialogShown), F},
      {"b_OneDirtDone", Text(g.b_OneDirtDone), F},
      {"b_TwoDirtDone", Text(g.b_TwoDirtDone), F},
      {"b_ThreeDirtDone", Text(g.b_ThreeDirtDone), F},
      {"b_FourDirtDone", Text(g.b_FourDirtDone), F},
      {"b_FiveDirtDone", Text(g.b_FiveDirtDone), F},
      {"b_SixDirtDone", Text(g.b_SixDirtDone), F},
      {"b_DirstCompleted", Text(g.b_DirstCompleted), F},
      {"b_SecondTyreDone", Text(g.b_SecondTyreDone), F},
      {"b_ThirdTyreDone", Text(g.b_ThirdTyreDone), F},
      {"b_FirstTyreDone", Text(g.b_FirstTyreDone), F},
      {"b_AllTyreDone", Text(g.b_AllTyreDone), F},
      {"b_SoapFirstPos", Text(g.b_SoapFirstPos), F},
      {"b_SoapCompleted", Text(g.b_SoapCompleted), F},
      {"b_SoapUpdateStopper", Text(g.b_SoapUpdateStopper), F},
      {"b_WaterShowerDone", Text(g.b_WaterShowerDone), F},
      {"b_WaterShowerFirst", Text(g.b_WaterShowerFirst), F},
      {"b_WaterCompleted", Text(g.b_WaterCompleted), F},
      {"b_TowelDone", Text(g.b_TowelDone), F},
      {"b_TowelCompleted", Text(g.b_TowelCompleted), F},
      {"b_ShinerDone", Text(g.b_ShinerDone), F},
      {"b_ShinerCompleted", Text(g.b_ShinerCompleted), F},
      {"b_CrackFirstDone", Text(g.b_CrackFirstDone), F},
      {"b_CrackSecondDone", Text(g.b_CrackSecondDone), F},
      {"b_AllCrackDone", Text(g.b_AllCrackDone), F},
      {"b_ExitDialogEnable", Text(g.b_ExitDialogEnable), F},
      {"b_BtnEnabled", Text(g.b_BtnEnabled), F},
      {"v_LastPosition", Text(g.v_LastPosition), "0,0,0"},
      {"v_CurrentPosition", Text(g.v_CurrentPosition), "0,0,0"},
      {"depthMaskObjectNotInstansited", Text(g.depthMaskObjectNotInstansited), F},
      {"isBlackWire", Text(g.isBlackWire), F},
      {"isBlackWireDone", Text(g.isBlackWireDone), F},
      {"isBlueWire", Text(g.isBlueWire), F},
      {"isBlueWireDone", Text(g.isBlueWireDone), F},
      {"isGreenWire", Text(g.isGreenWire), F},
      {"isGreenwireDone", Text(g.isGreenwireDone), F},
      {"isRedWire", Text(g.isRedWire), F},
      {"isRedWireDone", Text(g.isRedWireDone), F},
      {"isYellowWire", Text(g.isYellowWire), F},
      {"isYellowWireDone", Text(g.isYellowWireDone), F},
      {"i_TruckNo", Text(g.i_TruckNo), "1"},
      {"i_TruckColorNo", Text(g.i_TruckColorNo), "3"},
      {"i_SelectedCar", Text(g.i_SelectedCar), "1"},
      {"i_SelectedColor", Text(g.i_SelectedColor), "1"},
      {"i_SelectedSticker", Text(g.i_SelectedSticker), Z},
      {"i_SelectedAddon", Text(g.i_SelectedAddon), Z},
      {"i_SelectedLight", Text(g.i_SelectedLight), Z},
      {"i_SelectedTyre", Text(g.i_SelectedTyre), "1"},
      {"i_SelectedSmiley", Text(g.i_SelectedSmiley), Z},
      {"i_SelectedBg", Text(g.i_SelectedBg), Z},
      {"holeNumber", Text(g.holeNumber), Z},
      {"imageNumber", Text(g.imageNumber), Z},
      {"index_array", Text(g.index_array), Z},
      {"selection_number", Text(g.selection_number), "1"},
      {"sprite_change_index", Text(g.sprite_change_index), "1"},
      {"f_StickerX", Text(g.f_StickerX), Z},
      {"f_StickerY", Text(g.f_StickerY), Z},
      {"f_SmileyX", Text(g.f_SmileyX), Z},
      {"f_SmileyY", Text(g.f_SmileyY), Z},
      {"f_AddonX", Text(g.f_AddonX), Z},
      {"f_AddonY", Text(g.f_AddonY), Z},
      {"f_SoapDummyValue", Text(g.f_SoapDummyValue), Z},
      {"f_ShowerDummyValue", Text(g.f_ShowerDummyValue), Z},
      {"s_DialogObjectName", g.s_DialogObjectName, E},
      {"Enable_Drag_function", g.Enable_Drag_function, E},
      {"oil_rotate_function1", g.oil_rotate_function1, E},
      {"oil_rotate_function2", g.oil_rotate_function2, E},
      {"oil_rotate_function3", g.oil_rotate_function3, E},
      {"Enable_Drag_Index", Text(g.Enable_Drag_Index), "2"},
      {"drag_couting", Text(g.drag_couting), Z},
      {"isCarrotEnabled", Text(g.isCarrotEnabled), F},
      {"HandObject", Text(g.HandObject), "none"},
      {"target_score", Text(g.target_score), Z},
      {"germs_home_value", Text(g.germs_home_value), "20"},
      {"germs_home1_value", Text(g.germs_home1_value), "30"},
      {"germs_home2_value", Text(g.germs_home2_value), "15"},
  };
  std::string out;
  // Guards the table itself: a row lost in an edit would otherwise pass unnoticed, as only listed
  // fields are compared. It cannot see a field newly added to the class, so add the row and raise
  // 78 together.
  if (rows.size() != 78) out += "expected 78 fields, listed " + std::to_string(rows.size()) + "\n";
  // Gathers the mismatches instead of stopping at the first, so one run names each wrong field.
  for (const Row& r : rows)
    if (r.actual != r.expected)
      out += std::string(r.name) + " is " + r.actual + ", expected " + r.expected + "\n";
  return out;
}

// Runs in a fresh process, so this is the first Instance() call of its run.
TEST(GameManagerDeathTest, FirstInstanceHasTheDefaults) {
  // The "threadsafe" style starts the test binary again for the child, so no earlier test has
  // touched the object there. A plain fork would inherit whatever this process had already done to
  // it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code, 0 when the mismatch text is empty. The text goes to
  // stderr because gtest captures that stream and prints it when the check fails. _Exit skips
  // destructors and need not flush streams, hence the flush before it.
  EXPECT_EXIT(
      {
        std::string bad = DefaultMismatches(GameManager::Instance());
        std::fputs(bad.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(bad.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Sets its own scene list instead of calling Load, which makes a single scene, because the scene
// switch test needs a second one to go to.
class GameManagerTest : public FrameTest {
 public:
  // Set again by each scene's build step, so after a switch this and rec belong to the scene
  // loaded last.
  mg::SceneObject* receiver = nullptr;
  FrameRecorder* rec = nullptr;
  void SetUp() override {
    // The scene functions below hold copies of this lambda, because they run after SetUp has
    // returned when a test switches scenes.
    auto build = [this](mg::Engine& e) {
      receiver = e.CreateObject("Receiver");
      rec = e.AttachComponent<FrameRecorder>(receiver);
    };
    // Only scene "a" makes a camera. Scene "b" builds just the receiver, so after a switch the
    // camera member is not renewed.
    engine.SetSceneList({{"a", [this, build](mg::Engine& e) {
                            camera = e.CreateObject("Main Camera");
                            camera->SetLocalPosition({0, 0, -10});
                            e.AttachComponent<mg::SceneCamera>(camera)->main = true;
                            build(e);
                          }},
                         {"b", build}});
    // A fatal failure in SetUp makes gtest skip the test body, which would otherwise use a null
    // receiver.
    ASSERT_TRUE(engine.LoadScene(0));
  }
};

TEST_F(GameManagerTest, OneObjectForTheWholeProcessThatSceneSwitchesLeaveAlone) {
  GameManager& g = GameManager::Instance();
  EXPECT_EQ(&g, &GameManager::Instance());
  // Three fields of different types are given values other than their defaults, so a manager made
  // anew by the switch would be noticed.
  g.depthMaskObjectNotInstansited = true;
  g.drag_couting = 7;
  g.oil_rotate_function2 = "T2_Coming";
  g.NewScene(engine, 1);
  EXPECT_EQ(engine.CurrentSceneIndex(), 0);  // switches at the end of the frame
  Frames(1);
  EXPECT_EQ(engine.CurrentSceneIndex(), 1);
  GameManager& again = GameManager::Instance();
  EXPECT_EQ(&again, &g);
  EXPECT_TRUE(again.depthMaskObjectNotInstansited);
  EXPECT_EQ(again.drag_couting, 7);
  EXPECT_EQ(again.oil_rotate_function2, "T2_Coming");
  // The object outlives this test, so the defaults are put back for the tests that run after it in
  // the same process.
  g.depthMaskObjectNotInstansited = false;
  g.drag_couting = 0;
  g.oil_rotate_function2.clear();
}

TEST_F(GameManagerTest, MoveHelpersTakeEaseAndLoopByNameAndReportTheirCompletion) {
  GameManager& g = GameManager::Instance();
  auto* a = Obj("a", {0, 0, 5});
  auto* b = Obj("b");
  auto* dest = Obj("dest", {-3, 4, 1});
  auto* param = Obj("param");
  // Moves to x 2 and y 3 over 0.5 s after a 0.1 s delay, then sends "Done" to the receiver without
  // an argument.
  g.MoveToValue(a, 2, 3, 0.5f, 0.1f, "linear", "none", "Done", receiver);
  // Takes its end place from another object, and passes param along with "Done". The recorder
  // writes that call as "Done(object)", which keeps it apart from the first one.
  g.MoveToObjectParams(b, dest, 0.5f, 0, "easeOutBounce", "none", "Done", receiver, param);
  Frames(1);
  // Of the 0.3 s, 0.1 s is delay, so 0.2 s of the 0.5 s move has run: 0.4 of the way, or x = 0.8.
  // The tolerance of 0.1 equals 0.025 s of travel at 4 units a second, which leaves room for frame
  // steps.
  Seconds(0.3);
  EXPECT_NEAR(a->WorldPosition().x, 2 * 0.4f, 0.1f);  // linear, after the delay
  Seconds(0.4);
  ExpectNear(a->WorldPosition(), {2, 3, 5});  // z untouched
  ExpectNear(b->WorldPosition(), {-3, 4, 1});
  EXPECT_EQ(rec->Count("Done()"), 1u);
  EXPECT_EQ(rec->Count("Done(object)"), 1u);
  EXPECT_FALSE(ErrorLogged("unknown"));
}

TEST_F(GameManagerTest, UnknownEaseOrLoopNameFallsBackToTheDefaultsWithAnErrorLine) {
  auto* a = Obj("a");
  // Both names are unknown, and each must get its own error line. The move still runs to its end,
  // and no tween is left afterwards, so the loop used in place of "sometimes" does not repeat.
  GameManager::Instance().MoveToValue(a, 1, 1, 0.5f, 0, "wobbly", "sometimes", "", nullptr);
  EXPECT_TRUE(ErrorLogged("wobbly"));
  EXPECT_TRUE(ErrorLogged("sometimes"));
  Frames(1);
  Seconds(0.6);
  ExpectNear(a->WorldPosition(), {1, 1, 0});
  EXPECT_FALSE(mg::HasTweens(a));
}

TEST_F(GameManagerTest, RotateScaleAndShakeHelpers) {
  GameManager& g = GameManager::Instance();
  auto* r = Obj("r");
  auto* s = Obj("s");
  auto* shake = Obj("shake", {1, 1, 0});
  g.RotateToValue(r, 0, 0, 90, 0.5f, 0, "linear", "none", "", nullptr);
  // Takes two pairs of method name and receiver. The exact list checked below shows that "Process"
  // arrives once, before "Done", and not on each frame.
  g.ScaleToValue(s, 2, 3, 4, 0.5f, 0, "linear", "none", "Process", receiver, "Done", receiver);
  g.ShakeToValuePosition(shake, 0.5f, 0.5f, 0, 0.5f, 0, "linear", "none", "", nullptr);
  Frames(1);
  Seconds(0.6);
  EXPECT_NEAR(r->WorldAngles().z, 90, 0.01f);
  ExpectNear(s->LocalScale(), {2, 3, 4});
  // A shake has to end where it began, with no offset left over.
  ExpectNear(shake->WorldPosition(), {1, 1, 0});
  EXPECT_EQ(rec->Texts(), (std::vector<std::string>{"Process()", "Done()"}));
}

TEST_F(GameManagerTest, CreateObjectClonesTheTemplateAtEachObjectByIndexName) {
  auto* tmpl = engine.CreateTemplate("Star");
  std::vector<mg::Ref<mg::SceneObject>> spots = {Obj("p0", {1, 0, 0}), Obj("p1", {2, 0, 0}),
                                                 Obj("p2", {3, 0, 0})};
  GameManager::Instance().CreateObject(spots, {}, tmpl);
  EXPECT_TRUE(engine.GetLog().Contains("3"));
  for (int i = 0; i < 3; ++i) {
    mg::SceneObject* clone = engine.FindObject("object" + std::to_string(i));
    // Stops here on a missing clone, since the next line dereferences it. Clone i is expected at x
    // = i + 1, because spots 0, 1 and 2 stand at 1, 2 and 3.
    ASSERT_NE(clone, nullptr) << i;
    ExpectNear(clone->WorldPosition(), {static_cast<float>(i + 1), 0, 0});
  }
}

TEST_F(GameManagerTest, SoundParticleAndTweenSwitches) {
  GameManager& g = GameManager::Instance();
  auto* fx = Obj("fx");
  auto* emitter = mg::AttachComponent<mg::ParticleEmitter>(fx);
  emitter->loop = true;
  auto* snd = Obj("snd");
  auto* player = mg::AttachComponent<mg::SoundPlayer>(snd);
  // Keeps the player from starting on its own, so that IsPlaying below speaks for AudioPlay alone.
  player->PlayOnStart = false;
  player->clip = engine.Assets().Add<mg::SoundClip>("snd/loop");
  player->loop = true;
  g.ParticlesPlay(fx);
  EXPECT_EQ(emitter->DrawOrder(), 500);
  EXPECT_TRUE(emitter->IsPlaying());
  // Moved away from 500 so that the next check proves the stop call sets the order too, and does
  // not just keep what the play call left.
  emitter->SetDrawOrder(3);
  g.PartilcesStop(fx);
  EXPECT_EQ(emitter->DrawOrder(), 500);
  EXPECT_FALSE(emitter->IsPlaying());
  g.AudioPlay(snd);
  EXPECT_TRUE(player->IsPlaying());
  g.AudioStop(snd);
  EXPECT_FALSE(player->IsPlaying());

  auto* mover = Obj("mover");
  g.MoveToValue(mover, 5, 0, 1, 0, "linear", "none", "", nullptr);
  Frames(1);
  mg::PauseTweens(mover);
  Frames(10);
  // Read after ten paused frames, so the larger x below can only come from the resumed tween.
  float x = mover->WorldPosition().x;
  g.TweenResume(mover);
  Frames(5);
  EXPECT_GT(mover->WorldPosition().x, x);
  g.TweenStop(mover);
  EXPECT_FALSE(mg::HasTweens(mover));

  // A missing component is a script error, not a crash.
  EXPECT_THROW(g.AudioPlay(fx), mg::ScriptError);
  // A null object ends in the same script error as a missing component.
  EXPECT_THROW(g.ParticlesPlay(nullptr), mg::ScriptError);
}

TEST_F(GameManagerTest, SmallHelpers) {
  GameManager& g = GameManager::Instance();
  g.Buttons_Coming(engine);
  EXPECT_TRUE(engine.GetLog().Contains("ulvenn"));

  auto* button = Obj("button");
  g.AddPlayButtonScript(button);
  EXPECT_NE(button->FindComponent<PlayButtonTween>(), nullptr);

  auto* set = engine.Assets().Add<mg::SpriteSet>("set");
  // The two lists run in parallel: a name's index in names is the index of its sprite, so "b"
  // gives spriteId 1.
  set->sprites = {engine.Assets().Add<mg::Sprite>("a"), engine.Assets().Add<mg::Sprite>("b")};
  set->names = {"a", "b"};
  auto* pic = Obj("pic");
  auto* atlas = mg::AttachComponent<mg::AtlasSprite>(pic);
  atlas->spriteSet = set;
  g.SpriteChange(pic, "b");
  EXPECT_EQ(atlas->spriteId, 1);
  // An unknown name leaves the sprite as it was and logs an error that holds the name.
  g.SpriteChange(pic, "missing");
  EXPECT_EQ(atlas->spriteId, 1);
  EXPECT_TRUE(ErrorLogged("missing"));
}

}  // namespace
