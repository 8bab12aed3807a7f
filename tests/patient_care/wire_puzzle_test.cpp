// The wire puzzle: WireDrag's presses and releases on a small panel, Wire_Tarvok, and the shipped
// scene file.
#include <array>
#include <string>
#include <vector>

#include "doctor_fixture.h"
#include "frame/one_shots.h"
#include "patient_care/wires/wire_puzzle.h"
#include "platform/tween.h"
#include "shipped_scene.h"

namespace {

using namespace frame;
using namespace patient_care;
using doctortest::DoctorTest;
using doctortest::ExpectNear;

// The per-colour index counts in this order throughout, black 0 to yellow 4, for the zones, the
// flag tables, the lines and the germs. The colour is also the prefix of its objects' names, as in
// "blue1Rect".
const char* const kColours[] = {"black", "blue", "green", "red", "yellow"};
constexpr float kStartX = -4;
constexpr float kEndX = 4;
// 1 x 1 zones: start zones from the top in table order, end zones in reverse.
mg::Vec2 StartOf(int i) { return {kStartX, 2.0f - static_cast<float>(i)}; }
// The two columns run in opposite directions: black goes from (-4, 2) to (4, -2) and yellow from
// (-4, -2) to (4, 2). A release level with its start therefore lands on another colour's end zone,
// except for green at y 0.
mg::Vec2 EndOf(int i) { return {kEndX, -2.0f + static_cast<float>(i)}; }

// Pointers to members let the tests loop over the flags by colour index. The order has to match
// kColours, or a failure would be reported for the wrong colour.
std::array<bool GameManager::*, 5> kPicked = {&GameManager::isBlackWire, &GameManager::isBlueWire,
                                             &GameManager::isGreenWire, &GameManager::isRedWire,
                                             &GameManager::isYellowWire};
std::array<bool GameManager::*, 5> kJoined = {&GameManager::isBlackWireDone, &GameManager::isBlueWireDone,
                                             &GameManager::isGreenwireDone, &GameManager::isRedWireDone,
                                             &GameManager::isYellowWireDone};

class WireTest : public DoctorTest {
 protected:
  WireDrag* drag = nullptr;
  Wire_Tarvok* controller = nullptr;
  mg::SceneObject* base = nullptr;
  mg::SceneObject* panel = nullptr;
  mg::SceneObject* spark = nullptr;
  mg::SceneObject* nextButton = nullptr;
  std::vector<mg::Polyline*> lines;
  // Held as a Ref, unlike the raw pointers above, because a join can remove this object: the
  // release test converts it to bool afterwards to see whether it is still there.
  mg::Ref<mg::SceneObject> germOnBlue;

  void SetUp() override {
    DoctorTest::SetUp();
    // A static member outlives the test that wrote it, so it is cleared to keep one test's value
    // from reaching the next.
    WireDrag::setPosOnUP = {};
  }

  // The panel with its zones and sprites; blueOnGreen puts blue's start zone over green's.
  void BuildPanel(const char* baseName = "wiresBase", bool blueOnGreen = false) {
    lines.clear();
    Build([&](mg::Engine& e) {
      Camera(e);
      panel = e.CreateObject("WireRepairDialog");
      auto* up = e.AttachComponent<Up>(panel);
      up->tween_y = 12;
      // Starts disabled, so finding it enabled later shows that the fifth join did it. Once
      // enabled it takes the panel to y 12.
      e.SetComponentEnabled(up, false);
      for (int i = 0; i < 5; ++i) {
        const std::string c = kColours[i];
        mg::Vec2 s = (blueOnGreen && i == 1) ? StartOf(2) : StartOf(i);
        Drawn(e, c + "1Rect", {s.x, s.y, 0}, square, false, panel);
        Drawn(e, c + "2Rect", {EndOf(i).x, EndOf(i).y, 0}, square, false, panel);
        Drawn(e, c + "1", {s.x + 1, s.y, 0}, square, false, panel);
        Drawn(e, c + "2", {EndOf(i).x - 1, EndOf(i).y, 0}, square, false, panel);
        Drawn(e, c + "3", {0, 0, 0}, square, false, panel)->SetLocalScale({0, 0, 0});
      }
      germOnBlue = Drawn(e, "germ_on_blue", {-2, 1, 0}, square, false, panel);
      base = e.CreateObject(baseName);
      e.AttachComponent<mg::BoxShape2D>(base)->size = {11, 9};
      drag = e.AttachComponent<WireDrag>(base);
      drag->Particles1 = BurstTemplate("join_burst1");
      drag->Particles2 = BurstTemplate("pick_burst");
      drag->Particles4 = BurstTemplate("join_burst4");
      for (int i = 0; i < 5; ++i) {
        auto* l = e.AttachComponent<mg::Polyline>(e.CreateObject(std::string("line_") + kColours[i]));
        l->SetPointCount(2);
        lines.push_back(l);
        // The same line sits at the same index in lines and in drag->line, so LineNumber() can
        // index either.
        drag->line.emplace_back(l);
      }
      // With just blue's entry set, a join of black or green meets a null germ, and the tests
      // expect no error from it.
      drag->germs = {nullptr, germOnBlue, nullptr, nullptr, nullptr};
      spark = e.CreateObject("electricityImage");
      // The spark starts away from the points the tests press, so staying put can be told from
      // moving to the press. Its z of 1 is kept when it moves.
      spark->SetLocalPosition({7, 7, 1});
      spark->SetLocalScale({0, 0, 0});
      e.AttachComponent<mg::FrameAnimator>(spark);
      LoopingSound(e, e.CreateObject("electricitySound2"));
      e.AttachComponent<mg::SoundPlayer>(e.CreateObject("endSound"))->PlayOnStart = false;
      auto* c = e.CreateObject("66th_Scene");
      controller = e.AttachComponent<Wire_Tarvok>(c);
      controller->wire_Dialog = panel;
      controller->wire_dialog_position = Placement(e, "panel_place", {0, 0, 0});
      nextButton = Placement(e, "next_button", {7, -8, 0});
      controller->next_button = nextButton;
      controller->next_button_positon = Placement(e, "next_place", {7, -4, 0});
    });
    // The controller clears the GameManager flags on its first frame, so that frame is run here,
    // before any press. Otherwise flags left by an earlier test could still be set, or the first
    // pick be wiped.
    Frame();
  }

  // Press and move fall in separate frames so that the pick is decided at from, before the pointer
  // reaches to. The last frame lets the release take effect, so callers can check its results at
  // once.
  void Stroke(mg::Vec2 from, mg::Vec2 to) {
    PressAt(from);
    Frame();
    MoveTo(to);
    Frames(2);
    Release();
    Frame();
  }
  // Sound events of an object whose detail starts with verb ("play", "stop").
  int SoundEvents(const std::string& object, const std::string& verb) {
    int n = 0;
    for (auto& ev : Events("sound")) n += ev.object == object && ev.detail.rfind(verb, 0) == 0;
    return n;
  }
  // One digit per colour in kColours order: "01000" means that blue alone is joined.
  std::string Joined() const {
    std::string out;
    for (auto f : kJoined) out += GameManager::Instance().*f ? '1' : '0';
    return out;
  }
  bool AnyPicked() const {
    for (auto f : kPicked)
      if (GameManager::Instance().*f) return true;
    return false;
  }
  bool Shaking(const mg::SceneObject* o) {
    for (mg::TweenKind k : engine.Tweens().RunningKinds(o))
      if (k == mg::TweenKind::ShakePosition) return true;
    return false;
  }
  mg::SceneObject* Named(const std::string& n) const { return mg::Require(engine.FindObject(n), n.c_str()); }
};

// ---- presses: the state after the press frame and one drag frame ----

struct PressCase {
  const char* name;
  const char* baseName;
  bool blueOnGreen;
  std::vector<int> joinedBefore;  // colours joined by earlier strokes
  mg::Vec2 press;
  int picked;            // colour picked, -1 none
  bool sparkAtPress;     // the spark stands at the press point before any drag frame
};

class WirePress : public WireTest, public ::testing::WithParamInterface<PressCase> {};

// Earlier joins leave sounds, clones and a moved spark behind, so counts and positions are taken
// just before the press and compared with those after it. One drag frame then shows that the
// current line and the spark follow the pointer even without a pick.
TEST_P(WirePress, Press) {
  const PressCase& c = GetParam();
  BuildPanel(c.baseName, c.blueOnGreen);
  // With blueOnGreen nothing lies at StartOf(1), so blue has to be drawn from StartOf(2).
  for (int i : c.joinedBefore) Stroke(c.blueOnGreen && i == 1 ? StartOf(2) : StartOf(i), EndOf(i));
  ASSERT_EQ(Joined().find('1') == std::string::npos, c.joinedBefore.empty());
  const int cracklesBefore = SoundEvents("electricitySound2", "play");
  const size_t clonesBefore = Events("clone").size();
  const mg::Vec3 sparkBefore = spark->LocalPosition();
  const int lineBefore = drag->LineNumber();

  PressAt(c.press);
  Frame();
  EXPECT_EQ(SoundEvents("electricitySound2", "play") - cracklesBefore, c.picked < 0 ? 0 : 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GameManager::Instance().*kPicked[i], i == c.picked) << kColours[i];
  if (c.picked < 0) {
    EXPECT_EQ(drag->LineNumber(), lineBefore);
    // In the case of a joined start zone, the earlier release had put this point back to (0, 0,
    // 0), so the depth comes from the press itself.
    EXPECT_FLOAT_EQ(lines[static_cast<size_t>(lineBefore)]->points[0].z, -15000) << "drawn where no camera looks";
    EXPECT_EQ(Events("clone").size(), clonesBefore) << "no burst";
    ExpectNear(spark->LocalScale(), {0, 0, 0});
    EXPECT_FALSE(spark->FindComponent<mg::FrameAnimator>()->IsPlaying());
  } else {
    EXPECT_EQ(drag->LineNumber(), c.picked);
    ExpectNear(lines[static_cast<size_t>(c.picked)]->points[0], {c.press.x, c.press.y, 0});
    ExpectNear(spark->LocalScale(), {1, 1, 1});
    EXPECT_TRUE(spark->FindComponent<mg::FrameAnimator>()->IsPlaying());
    EXPECT_TRUE(Named("electricitySound2")->FindComponent<mg::SoundPlayer>()->IsPlaying());
    ASSERT_EQ(Events("clone").size(), clonesBefore + 1);
    mg::SceneObject* burst = nullptr;  // the newest
    engine.ForEachLiveObject([&](mg::SceneObject* o) {
      if (o->Name() == "pick_burst") burst = o;
    });
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->FindComponent<mg::ParticleEmitter>()->DrawOrder(), 100);
    const mg::Vec3 zone = Named(std::string(kColours[c.picked]) + "1Rect")->WorldPosition();
    ExpectNear(burst->WorldPosition(), zone, 0.2f);  // the panel may still shake from an earlier join
    // Black is the one picked case here that leaves the spark at its old place, (7, 7, 1), until
    // the drag frame. Blue and green put it at the press point in the press frame.
    if (c.sparkAtPress)
      ExpectNear(spark->LocalPosition(), {c.press.x, c.press.y, 1});
    else
      ExpectNear(spark->LocalPosition(), sparkBefore);
  }
  // A drag frame moves the current line's end and the spark, whatever was picked.
  MoveTo({1, 3});
  Frame();
  const int line = drag->LineNumber();
  ExpectNear(lines[static_cast<size_t>(line)]->points[1], {1, 3, 0});
  ExpectNear(spark->LocalPosition(), {1, 3, 1});
  Release();
  Frame();
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// StartOf(2) is (-4, 0), inside both blue's and green's zone when blueOnGreen is set. The first
// press there picks blue, index 1 before 2; with blue already joined, the same point picks green.
INSTANTIATE_TEST_SUITE_P(
    Presses, WirePress,
    ::testing::Values(PressCase{"OutsideEveryStartZone", "wiresBase", false, {}, {0, 3}, -1, false},
                      PressCase{"BlackLeavesTheSparkWhereItWas", "wiresBase", false, {}, StartOf(0), 0, false},
                      PressCase{"BlueMovesTheSparkAtOnce", "wiresBase", false, {}, StartOf(1), 1, true},
                      PressCase{"OverlappingStartsPickTheFirstInTableOrder", "wiresBase", true, {}, StartOf(2), 1,
                                true},
                      PressCase{"OverlappingStartsSkipAJoinedColour", "wiresBase", true, {1}, StartOf(2), 2, true},
                      PressCase{"AJoinedStartZonePicksNothing", "wiresBase", false, {3}, StartOf(3), -1, false},
                      PressCase{"AnotherObjectPicksNothing", "otherBase", false, {}, StartOf(0), -1, false}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// ---- releases ----

struct ReleaseCase {
  const char* name;
  const char* baseName;
  mg::Vec2 press;
  mg::Vec2 release;
  int joined;  // colour joined, -1 none
};

class WireRelease : public WireTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(WireRelease, Release) {
  const ReleaseCase& c = GetParam();
  BuildPanel(c.baseName);
  const bool onPanel = std::string(c.baseName) == "wiresBase";
  Stroke(c.press, c.release);

  for (int i = 0; i < 5; ++i) EXPECT_EQ(GameManager::Instance().*kJoined[i], i == c.joined) << kColours[i];
  // What every release clears.
  EXPECT_FALSE(AnyPicked());
  ExpectNear(lines[static_cast<size_t>(drag->LineNumber())]->points[0], {0, 0, 0});
  ExpectNear(lines[static_cast<size_t>(drag->LineNumber())]->points[1], {0, 0, 0});
  ExpectNear(base->WorldPosition(), {0, 0, 0});
  if (onPanel) {
    ExpectNear(spark->LocalScale(), {0, 0, 0});
    EXPECT_FALSE(spark->FindComponent<mg::FrameAnimator>()->IsPlaying());
    EXPECT_FALSE(Named("electricitySound2")->FindComponent<mg::SoundPlayer>()->IsPlaying());
  }
  const bool joined = c.joined >= 0;
  EXPECT_EQ(SoundEvents("endSound", "play"), joined ? 1 : 0);
  EXPECT_EQ(CountEvents("clone", "join_burst1", "join_burst1"), joined ? 1 : 0);
  EXPECT_EQ(CountEvents("clone", "join_burst4", "join_burst4"), joined ? 1 : 0);
  EXPECT_EQ(Shaking(panel), joined) << "the panel shakes on a join";
  if (joined) {
    const std::string colour = kColours[c.joined];
    ExpectNear(Named(colour + "1")->LocalScale(), {0, 0, 0});
    ExpectNear(Named(colour + "2")->LocalScale(), {0, 0, 0});
    // A join swaps sprites by scale: the two halves go to 0 and the third sprite grows from 0 to
    // 1.2125 wide. The zones lose their width and height but keep a z scale of 1.
    ExpectNear(Named(colour + "3")->LocalScale(), {1.2125f, 1, 1});
    ExpectNear(Named(colour + "1Rect")->LocalScale(), {0, 0, 1});
    ExpectNear(Named(colour + "2Rect")->LocalScale(), {0, 0, 1});
    EXPECT_EQ(static_cast<bool>(germOnBlue), c.joined != 1) << "the blue wire's germ goes with its join";
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// EndOf(2) is (4, 0) and the zone is 1 wide, so its left edge is at x 3.5. A release at exactly
// 3.5 joins nothing and one at 3.51 joins, so the edge counts as outside. Red's end zone at (4, 1)
// is level with blue's start, which makes it the wrong end for a straight stroke.
INSTANTIATE_TEST_SUITE_P(
    Releases, WireRelease,
    ::testing::Values(ReleaseCase{"BlackJoins", "wiresBase", StartOf(0), EndOf(0), 0},
                      ReleaseCase{"BlueJoinsAndItsGermGoes", "wiresBase", StartOf(1), EndOf(1), 1},
                      ReleaseCase{"BlueOnRedsEndJoinsNothing", "wiresBase", StartOf(1), EndOf(3), -1},
                      ReleaseCase{"OnTheEndZonesEdgeJoinsNothing", "wiresBase", StartOf(2),
                                  {EndOf(2).x - 0.5f, EndOf(2).y}, -1},
                      ReleaseCase{"JustInsideTheEdgeJoins", "wiresBase", StartOf(2), {EndOf(2).x - 0.49f, EndOf(2).y},
                                  2},
                      ReleaseCase{"NothingPickedJoinsNothing", "wiresBase", {0, 3}, EndOf(0), -1},
                      ReleaseCase{"AnotherObjectJoinsNothing", "otherBase", StartOf(0), EndOf(0), -1}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

// Comparing the whole list pins the order as well: the end sound starts before the crackle stops,
// and no other sound is logged. Details are cut to four letters to drop whatever follows the verb.
TEST_F(WireTest, AJoinPlaysTheEndSoundAndStopsTheCrackle) {
  BuildPanel();
  Stroke(StartOf(4), EndOf(4));
  std::vector<std::string> sounds;
  for (auto& ev : Events("sound")) sounds.push_back(ev.object + " " + ev.detail.substr(0, 4));
  EXPECT_EQ(sounds, (std::vector<std::string>{"electricitySound2 play", "endSound play", "electricitySound2 stop"}));
}

TEST_F(WireTest, TheFifthJoinCallsTool1AndEveryLaterReleaseAgain) {
  BuildPanel();
  Up* up = panel->FindComponent<Up>();
  for (int i = 0; i < 4; ++i) Stroke(StartOf(i), EndOf(i));
  EXPECT_FALSE(up->Enabled());
  EXPECT_FALSE(mg::HasTweens(nextButton));
  Stroke(StartOf(4), EndOf(4));
  EXPECT_EQ(Joined(), "11111");
  EXPECT_TRUE(up->Enabled()) << "Tool1 sends the panel away";
  EXPECT_TRUE(mg::HasTweens(nextButton));
  Until(engine.GameTime() + 2.1);
  ExpectNear(nextButton->WorldPosition(), {7, -4, 0});
  ExpectNear(panel->WorldPosition(), {0, 12, 0}, 0.2f);  // sent away from where the last shake left it
  // A later release anywhere on the panel calls Tool1 again: the panel stays away (its Up has
  // acted), the next button's tween is issued again.
  nextButton->SetWorldPosition({7, -8, 0});
  // The button was put back to y -8 so that a second arrival can be seen. This stroke runs down x
  // 0, clear of the zones at x -4 and 4, so neither a pick nor a join can have caused the new
  // tween.
  Stroke({0, 3}, {0, -3});
  EXPECT_TRUE(mg::HasTweens(nextButton));
  Until(engine.GameTime() + 2.1);
  ExpectNear(nextButton->WorldPosition(), {7, -4, 0});
  ExpectNear(panel->WorldPosition(), {0, 12, 0}, 0.2f);  // sent away from where the last shake left it
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// GameManager is shared and its flags could already be false, so each is set first to make the
// clearing visible. BuildPanel is not used because it runs the controller's first frame itself.
TEST_F(WireTest, TheControllersFirstFrameClearsTheFlagsAndBringsThePanelIn) {
  GameManager& shared = GameManager::Instance();
  for (auto f : kPicked) shared.*f = true;
  for (auto f : kJoined) shared.*f = true;
  Build([&](mg::Engine& e) {
    Camera(e);
    panel = e.CreateObject("panel");
    panel->SetWorldPosition({0, 11, 0});
    auto* c = e.AttachComponent<Wire_Tarvok>(e.CreateObject("66th_Scene"));
    c->wire_Dialog = panel;
    c->wire_dialog_position = Placement(e, "place", {0, -0.2f, 0});
    controller = c;
  });
  Frame();
  EXPECT_FALSE(AnyPicked());
  EXPECT_EQ(Joined(), "00000");
  EXPECT_TRUE(engine.HasPendingCall(controller, "AdsShow"));
  Until(1.0);
  // After 1 second the panel must still be above its place, which shows a gradual move from y 11
  // and not a jump; by 2.05 it has arrived.
  EXPECT_GT(panel->WorldPosition().y, -0.2f + 0.01f);
  Until(2.05);
  ExpectNear(panel->WorldPosition(), {0, -0.2f, 0});
  Until(4.1);
  EXPECT_FALSE(engine.HasPendingCall(controller, "AdsShow"));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors() << "the completion name has no receiver and is silent";
}

// ---- the shipped scene ----

class WireSceneFile : public WireTest {
 protected:
  void SetUp() override {
    WireTest::SetUp();
    doctortest::LoadShippedScene(engine, 9);
  }
};

TEST_F(WireSceneFile, APressDuringThePanelsArrivalLeavesTheTouchAreaInPlace) {
  mg::SceneObject* wiresBase = Named("wiresBase");
  // Taken before the press as the reference for the check below: the press comes while the panel
  // is moving and the release after it has stopped, yet the touch area must end where it was.
  const mg::Vec3 home = wiresBase->WorldPosition();
  Frames(30);  // the panel is still coming in
  PressAt({-4.6f, 2.2f});
  Frames(3);
  MoveTo({4, -1});
  Until(2.6);  // arrival over
  Release();
  Frames(30);  // through the shake of a join, if any
  ExpectNear(wiresBase->WorldPosition(), home);
  // The black wire can still be drawn from its place once the panel is in.
  const mg::Vec3 start = Named("black1Rect")->WorldPosition();
  // Both zones are looked up now that the panel has stopped; positions taken during its arrival
  // could be out of date by the time of the press.
  const mg::Vec3 end = Named("black2Rect")->WorldPosition();
  PressAt({start.x, start.y});
  Frames(3);
  MoveTo({end.x, end.y});
  Frames(3);
  Release();
  Frame();
  EXPECT_TRUE(GameManager::Instance().isBlackWireDone);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

}  // namespace
