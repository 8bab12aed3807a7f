// The wire panel's ends: the first frame, the wire and spark while held, and what a release
// joins, as one table of cases over a small panel of three ends; then the end of the panel and
// broken scene data.
#include <functional>
#include <string>
#include <vector>

#include "cooking/dial_cooking/wire_drag_latest.h"
#include "cooking_fixture.h"
#include "frame/one_shots.h"
#include "platform/tween.h"

namespace {

using cooktest::CookingTest;
using cooktest::ExpectNear;
using cooktest::Steps;
using namespace cooking;

// Hands out the game manager's own join counter by reference, so a test can set it as well as read
// it. The three ends share this one number, so SetUp zeroes it before every test.
int& Count() { return frame::GameManager::Instance().drag_couting; }

// Three ends at (-4, y) with their pick zones around them and their sockets at (4, y), for y = 2,
// 0, -2; each joined picture starts inactive. The ends count towards Scene33.Tool1 at 3.
class WirePanelTest : public CookingTest {
 public:
  static constexpr float kRow[3] = {2, 0, -2};
  // Index i in both lists belongs to the end at kRow[i]. The scene owns the objects and Stage
  // refills the lists for each new panel, so a pointer kept from before a Stage call must not be
  // used after it.
  std::vector<Wire_Drag_Latest*> ends;
  std::vector<mg::SceneObject*> joined;
  mg::SceneObject* panel = nullptr;
  mg::SceneObject* spark = nullptr;
  mg::SceneObject* arrow = nullptr;
  const mg::SoundClip* voice = nullptr;
  mg::SceneObject* socketBurst = nullptr;
  mg::SceneObject* baseBurst = nullptr;

  // Assets are made here, not in Stage, because one test may stage the panel many times with the
  // same clips and burst templates. The voice lasts one second, so it is still playing after the
  // single frame that Stage runs.
  void SetUp() override {
    CookingTest::SetUp();
    auto* clip = engine.Assets().Add<mg::SoundClip>("test/voice");
    clip->length = 1;
    voice = clip;
    auto* sparkle = engine.Assets().Add<mg::FrameClip>("test/spark");
    sparkle->frames = {0, 1};
    sparkle->loop = true;
    socketBurst = BurstTemplate("socket_burst");
    baseBurst = BurstTemplate("base_burst");
    // This member is static and outlives the scene, so a value left by one test would otherwise
    // reach the next.
    Wire_Drag_Latest::setPosOnUP = {};
    Count() = 0;
  }

  // The panel; more() adjusts the ends before the first frame.
  void Stage(const std::function<void(mg::Engine&)>& more = {}) {
    // Without clearing, a second Stage in the same test would append, and index 0 would still
    // point into the previous panel.
    ends.clear();
    joined.clear();
    Build([&](mg::Engine& e) {
      Camera(e);
      auto* target = StandIn(e, "Scene33");
      panel = Drawn(e, "WireRepairDialog", {0, 0, 1}, zoneSprite);
      auto* up = e.AttachComponent<frame::Up>(panel);
      // The fly-off is prepared but switched off. The join that reaches the limit enables it, so
      // Enabled() later tells whether the panel was sent away.
      up->tween_y = 12;
      up->Tween_delay = 0;
      mg::SetComponentEnabled(up, false);
      Placement(e, "wiresBase", {0, -4, 0});
      // The flames start unshown so that the last join can be seen switching them on. The names
      // matter, since a missing one is reported by name.
      for (const char* flame : {"stove_fire", "stove_fire1", "lighter_fire"})
        Drawn(e, flame, {5, -4, 0}, square)->FindComponent<mg::SpriteImage>()->shown = false;
      // Scale is what hides and shows the spark: zero means unlit and one means lit, and the tests
      // read it that way.
      spark = e.CreateObject("spark");
      spark->SetLocalScale({0, 0, 0});
      e.AttachComponent<mg::FrameAnimator>(spark)->clips = {
          engine.Assets().Find<mg::FrameClip>("test/spark")};
      arrow = Drawn(e, "Arrow", {0, 4, 0}, square);
      for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        auto* pick = Drawn(e, "pick" + n, {-4, kRow[i], 0}, zoneSprite);
        auto* socket = Drawn(e, "socket" + n, {4, kRow[i], 0}, zoneSprite);
        auto* picture = Drawn(e, "joined" + n, {4, kRow[i], 0}, square);
        mg::SetObjectActive(picture, false);
        joined.push_back(picture);
        auto* end = Drawn(e, "end" + n, {-4, kRow[i], 0}, square, true);
        auto* line = e.AttachComponent<mg::Polyline>(end);
        line->SetPointCount(2);
        auto* wire = e.AttachComponent<Wire_Drag_Latest>(end);
        // The order is fixed: index 0 is the zone where the press is checked, index 1 the socket
        // where the release is checked.
        wire->Rects = {pick, socket};
        wire->fixed_Particles = socketBurst;
        wire->Particles4 = baseBurst;
        wire->spriteAnimation = spark;
        wire->line = line;
        wire->target_object = target;
        wire->function_Name = "Tool1";
        wire->drag_couting_limit = 3;
        // A join switches its own end off, so the same end cannot be joined again unless a case
        // empties this list.
        wire->deactive_list = {end};
        wire->active_list = {picture};
        ends.push_back(wire);
      }
      // Runs after all three ends exist but before any frame, so what it sets is already in place
      // for the ends' first-frame work.
      if (more) more(e);
    });
    Frame();  // the ends' first frames
  }

  mg::SceneObject* End(int i) const { return ends[static_cast<size_t>(i)]->Object(); }
  mg::Polyline* Line(int i) const { return End(i)->FindComponent<mg::Polyline>(); }
  // Counts both kinds of burst since the trace was last cleared. The number only grows within a
  // case, so a caller takes it before and after a drag and compares.
  size_t Bursts() {
    size_t n = 0;
    for (auto& ev : Events("clone")) n += ev.detail == "socket_burst" || ev.detail == "base_burst";
    return n;
  }
  // Presses end i at its place, drags to `to` over two frames and lets go there.
  void Wire(int i, mg::Vec2 to) {
    PressAt({-4, kRow[i]});
    Frame();
    // The halfway stop gets a frame of its own, so the wire is dragged and does not jump straight
    // to its goal. For end 1 released at (4, 0) it is (0, 0).
    MoveTo({0, (kRow[i] + to.y) / 2});
    Frame();
    MoveTo(to);
    Frame();
    Release();
    Frame();
  }
};

TEST_F(WirePanelTest, TheFirstFramePlaysTheVoiceOnANewPlayerPointsTheArrowAndResetsTheCount) {
  Count() = 5;
  Stage([&](mg::Engine& e) {
    // Only end 0 gets a voice and an arrow. End 1 stays without, to show that a sound player is
    // not added for nothing.
    ends[0]->tool_voice_sound = voice;
    ends[0]->Arrow = arrow;
    ends[0]->arrowSelf_position = Placement(e, "arrow_end0", {-4, 3, 0});
  });
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(ends[0]->drag_counting, 0);
  auto* player = End(0)->FindComponent<mg::SoundPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->PlayOnStart);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(CountEvents("sound", "end0", "once test/voice"), 1);
  ExpectNear(arrow->WorldPosition(), {-4, 3, 0}, 0.25f);
  EXPECT_EQ(End(1)->FindComponent<mg::SoundPlayer>(), nullptr);  // no voice, no player
}

TEST_F(WirePanelTest, WhileHeldTheWireAndTheSparkFollowThePointerAndTheEndStaysPut) {
  Stage();
  PressAt({-4, 2});
  Frame();
  ExpectNear(Line(0)->points[0], {-4, 2, 0});
  ExpectNear(spark->LocalScale(), {1, 1, 1});
  EXPECT_TRUE(spark->FindComponent<mg::FrameAnimator>()->IsPlaying());
  int moves = 0;
  // Subscribed after the press frame, so the count of one belongs to the move that follows.
  ends[0]->ActionMoveEvent.Subscribe([&] { ++moves; });
  MoveTo({1, 3});
  Frame();
  ExpectNear(Line(0)->points[1], {1, 3, 0});
  ExpectNear(spark->LocalPosition(), {1, 3, 1});
  ExpectNear(End(0)->WorldPosition(), {-4, 2, 0});
  EXPECT_EQ(moves, 1);
  // The pointer is at (1, 3), well outside the socket, so this release joins nothing and must put
  // the wire and the spark back to rest.
  Release();
  Frame();
  ExpectNear(Line(0)->points[0], {0, 0, 0});
  ExpectNear(Line(0)->points[1], {0, 0, 0});
  ExpectNear(spark->LocalScale(), {0, 0, 0});
  EXPECT_FALSE(spark->FindComponent<mg::FrameAnimator>()->IsPlaying());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// One drag: which end is pressed, where it is let go, and whether that should count as a join.
struct Join {
  int end;
  mg::Vec2 release;
  bool joins;
};

struct JoinCase {
  const char* name;
  std::function<void(WirePanelTest&, mg::Engine&)> setup;  // after the first frame
  std::vector<Join> joins;
  bool sparkLit;  // at the first press
  int count;      // the shared count at the end
  int messages;   // Scene33.Tool1 calls
};

// Socket 0 reaches from x 3 to 5 and y 1 to 3, and its borders do not count as inside, so releases
// at (3, 2), (4, 3) and (5, 1.5) join nothing. The pick zone decides only whether the wire lights
// up: a press on its border or outside it still joins. Without a target the join shows its picture
// but is not counted. The message goes out when the count equals 3, so a fourth join raises it to
// 4 and sends nothing.
const std::vector<JoinCase>& JoinCases() {
  static const std::vector<JoinCase> cases = {
      {"release outside the socket", {}, {{0, {0, 2}, false}}, true, 0, 0},
      {"in the socket, counted", {}, {{0, {4, 2}, true}}, true, 1, 0},
      {"in the socket, no target",
       [](WirePanelTest& t, mg::Engine&) { t.ends[0]->target_object = nullptr; },
       {{0, {4, 2}, true}}, true, 0, 0},
      {"three ends reach the limit", {},
       {{0, {4, 2}, true}, {1, {4.5f, 0.5f}, true}, {2, {3.5f, -2.5f}, true}}, true, 3, 1},
      {"a fourth join ends nothing more",
       [](WirePanelTest& t, mg::Engine&) { t.ends[2]->deactive_list.clear(); },
       {{0, {4, 2}, true}, {1, {4, 0}, true}, {2, {4, -2}, true}, {2, {4, -2}, true}}, true, 4, 1},
      {"the same end twice, left live",
       [](WirePanelTest& t, mg::Engine&) { t.ends[0]->deactive_list.clear(); },
       {{0, {4, 2}, true}, {0, {4, 2}, true}}, true, 2, 0},
      {"the same end twice, switched off by its join", {},
       {{0, {4, 2}, true}, {0, {4, 2}, false}}, true, 1, 0},
      {"a closed gate",
       [](WirePanelTest&, mg::Engine&) {
         // With this flag set the press does not light the spark and a release inside the socket
         // does not join.
         frame::GameManager::Instance().depthMaskObjectNotInstansited = true;
       },
       {{0, {4, 2}, false}}, false, 0, 0},
      {"a release on the socket's border", {},
       {{0, {3, 2}, false}, {0, {4, 3}, false}, {0, {5, 1.5f}, false}}, true, 0, 0},
      {"a press on the pick zone's border",
       [](WirePanelTest& t, mg::Engine&) { t.ends[0]->Rects[0]->SetWorldPosition({-3, 2, 0}); },
       {{0, {4, 2}, true}}, false, 1, 0},
      {"a press outside the pick zone",
       [](WirePanelTest& t, mg::Engine&) { t.ends[0]->Rects[0]->SetWorldPosition({-8, 4, 0}); },
       {{0, {4, 2}, true}}, false, 1, 0},
  };
  return cases;
}

TEST_F(WirePanelTest, EachJoinCase) {
  for (const JoinCase& c : JoinCases()) {
    SCOPED_TRACE(c.name);
    // All cases run on one engine, so calls, trace and log left by the previous case have to go
    // first.
    Steps().clear();
    engine.GetTrace().Clear();
    engine.GetLog().Clear();
    Stage();
    if (c.setup) c.setup(*this, engine);  // after the load, which opens the drop gate
    for (size_t k = 0; k < c.joins.size(); ++k) {
      const Join& j = c.joins[k];
      SCOPED_TRACE("join " + std::to_string(k));
      const size_t bursts = Bursts();
      // A picture stays on once its end has joined, so a repeated drag that fails must still find
      // it on.
      const bool pictureWasOn = joined[static_cast<size_t>(j.end)]->ActiveSelf();
      PressAt({-4, kRow[j.end]});
      Frame();
      // The lit check is made for the first press only, because a later one may hit an end that
      // its own join has switched off. An unlit press leaves the wire's start at z -15000, where a
      // lit one has it at 0.
      if (k == 0) {
        EXPECT_EQ(spark->LocalScale().x, c.sparkLit ? 1 : 0);
        EXPECT_EQ(Line(j.end)->points[0].z, c.sparkLit ? 0 : -15000);
      }
      MoveTo({0, kRow[j.end]});
      Frame();
      MoveTo(j.release);
      Frame();
      Release();
      Frame();
      // A join clones one burst at the socket and one at the base, hence two.
      EXPECT_EQ(Bursts() - bursts, j.joins ? 2u : 0u);
      EXPECT_EQ(mg::HasTweens(panel, mg::TweenKind::ShakePosition), j.joins);
      EXPECT_EQ(joined[static_cast<size_t>(j.end)]->ActiveSelf(), pictureWasOn || j.joins);
      ExpectNear(spark->LocalScale(), {0, 0, 0});
      ExpectNear(End(j.end)->WorldPosition(), {-4, kRow[j.end], 0});
      // Without this wait, a following drag that should not join would still find the shake of the
      // one before.
      Seconds(0.5);  // the shake is over
    }
    EXPECT_EQ(Count(), c.count);
    EXPECT_EQ(static_cast<int>(Steps().size()), c.messages);
    EXPECT_EQ(panel->FindComponent<frame::Up>()->Enabled(), c.messages > 0);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(WirePanelTest, TheJoinThatReachesTheLimitSendsThePanelOffAndLightsTheStove) {
  Stage();
  // Two joins bring the count to 2 of 3: the pictures change, but the flames must stay out until
  // the third.
  Wire(0, {4, 2});
  Wire(1, {4, 0});
  EXPECT_FALSE(End(0)->ActiveSelf());
  EXPECT_TRUE(joined[0]->ActiveSelf());
  for (const char* flame : {"stove_fire", "stove_fire1", "lighter_fire"})
    EXPECT_FALSE(engine.FindObject(flame)->FindComponent<mg::SpriteImage>()->shown) << flame;
  Wire(2, {4, -2});
  EXPECT_EQ(Steps(), std::vector<std::string>{"Scene33.Tool1"});
  for (const char* flame : {"stove_fire", "stove_fire1", "lighter_fire"})
    EXPECT_TRUE(engine.FindObject(flame)->FindComponent<mg::SpriteImage>()->shown) << flame;
  // The panel shakes, then its Up flies it 12 up in 1 s.
  WaitFor([&] { return panel->WorldPosition().y > 11.9f; }, 2, "the panel to fly off");
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(WirePanelTest, BrokenSceneDataStopsTheHookWithAnErrorLine) {
  struct Broken {
    const char* name;
    std::function<void(WirePanelTest&)> breakIt;
    const char* error;
  };
  // Each entry breaks one thing and names a piece of text that the error line must contain.
  // Cutting Rects to one entry leaves the socket's index 1 out of range. The panel is merely
  // switched off, which is enough for it to count as missing.
  const std::vector<Broken> cases = {
      {"no line", [](WirePanelTest& t) { t.ends[0]->line = nullptr; }, "line"},
      {"no spark", [](WirePanelTest& t) { t.ends[0]->spriteAnimation = nullptr; },
       "spriteAnimation"},
      {"only the pick zone", [](WirePanelTest& t) { t.ends[0]->Rects.resize(1); }, "out of range"},
      {"no wiresBase", [](WirePanelTest& t) { mg::DestroyObject(t.engine.FindObject("wiresBase")); },
       "wiresBase"},
      {"no panel",
       [](WirePanelTest& t) { mg::SetObjectActive(t.panel, false); }, "WireRepairDialog"},
  };
  for (const Broken& b : cases) {
    SCOPED_TRACE(b.name);
    engine.GetLog().Clear();
    Stage();
    // The damage is done after Stage, so the first frame has run normally and the error comes from
    // later work. The count stays at the zero that frame gave it.
    b.breakIt(*this);
    Frame();
    Wire(0, {4, 2});
    EXPECT_TRUE(ErrorLogged(b.error)) << AllErrors();
    EXPECT_EQ(Count(), 0);
  }
  // A missing flame ends the last join there: the message has gone out before it.
  engine.GetLog().Clear();
  Steps().clear();
  Stage();
  // The second of the three flames is removed, so the result shows the order: the first is lit,
  // the lookup of the second fails, and the third is never reached.
  mg::DestroyObject(engine.FindObject("stove_fire1"));
  Frame();
  Wire(0, {4, 2});
  Wire(1, {4, 0});
  Wire(2, {4, -2});
  EXPECT_TRUE(ErrorLogged("stove_fire1")) << AllErrors();
  EXPECT_EQ(Steps(), std::vector<std::string>{"Scene33.Tool1"});
  EXPECT_TRUE(engine.FindObject("stove_fire")->FindComponent<mg::SpriteImage>()->shown);
  EXPECT_FALSE(engine.FindObject("lighter_fire")->FindComponent<mg::SpriteImage>()->shown);
}

}  // namespace
