/*
 * Plays the main menu's intro, its play button and its store links in simulated time, then checks
 * object positions, scales and traced events. LoadMenu creates the particle templates, builds the
 * scene and fills the pointers the tests read, so it has to run before they are used. Until moves
 * to an absolute time and Seconds moves on from the current one, which lets a test look just
 * before and just after an event. Presses are sent to the menu's object by method name, without
 * pointer input.
 */
#include <gtest/gtest.h>

#include "frame/app_flow/main_menu.h"
#include "frame/effects.h"
#include "tests/frame/app_flow_fixture.h"

using namespace frame;

namespace {

using flowtest::FlowTest;

class MenuTest : public FlowTest {
 protected:
  Main_Manue* menu = nullptr;
  mg::SceneObject* title = nullptr;
  mg::SceneObject* play = nullptr;
  mg::SceneObject* more = nullptr;
  mg::SceneObject* rate = nullptr;
  mg::SceneObject* extra = nullptr;
  // The z of 0.5 tells two steps apart: the push off screen writes z as 0, and the landing has to
  // bring 0.5 back.
  const mg::Vec3 kPlayHome{0, -1, 0.5f};
  const mg::Vec3 kMoreHome{-3, -2, 0};
  const mg::Vec3 kRateHome{3, -2, 0};

  void LoadMenu(bool withTitle = true, bool withExtra = false) {
    auto* p1 = Particles("P1");
    auto* p2 = Particles("P2");
    auto* p3 = Particles("P3");
    auto* p4 = Particles("P4");
    auto* marker = engine.CreateTemplate("marker");
    Build([&](mg::Engine& e) {
      if (withTitle) {
        title = e.CreateObject("name");
        title->SetLocalPosition({0, 2, 0});
        title->SetLocalScale({0.2f, 0.2f, 0.7f});
      }
      play = e.CreateObject("Play");
      play->SetLocalPosition(kPlayHome);
      more = e.CreateObject("More");
      more->SetLocalPosition(kMoreHome);
      rate = e.CreateObject("Rate");
      rate->SetLocalPosition(kRateHome);
      if (withExtra) {
        extra = e.CreateObject("Extra");
        extra->SetLocalPosition({5, 5, 0});
      }
      auto* host = e.CreateObject("Menu");
      menu = e.AttachComponent<Main_Manue>(host);
      menu->Particles1 = p1;
      menu->Particles2 = p2;
      menu->Particles3 = p3;
      menu->Particles4 = p4;
      menu->tempObjectUse = marker;
      // Order matters: markers share these indexes and the landings follow them, Play at 0, More
      // at 1, Rate at 2, so extra gets index 3.
      menu->Arrays = {play, more, rate};
      if (withExtra) menu->Arrays.push_back(extra);
    });
  }

  static void ExpectAt(const mg::SceneObject* o, mg::Vec3 p) {
    mg::Vec3 w = o->WorldPosition();
    EXPECT_NEAR(w.x, p.x, 1e-4);
    EXPECT_NEAR(w.y, p.y, 1e-4);
    EXPECT_NEAR(w.z, p.z, 1e-4);
  }
};

TEST_F(MenuTest, FirstFrameTakesMarkersThenPushesButtonsOffScreen) {
  LoadMenu(true, true);
  Frames(1);
  // Markers hold the homes although the buttons have already left, so they must be taken before
  // the push.
  ASSERT_EQ(menu->Markers().size(), 4u);
  ExpectAt(menu->Markers()[0].Get(), kPlayHome);
  ExpectAt(menu->Markers()[1].Get(), kMoreHome);
  ExpectAt(menu->Markers()[2].Get(), kRateHome);
  ExpectAt(menu->Markers()[3].Get(), {5, 5, 0});
  // World values written as local ones, z dropped.
  ExpectAt(play, {0, 9, 0});
  // Each button moves 10 units along one axis: Play up from y -1 to 9, More left from -3 to -13,
  // Rate right from 3 to 13.
  ExpectAt(more, {-13, -2, 0});
  ExpectAt(rate, {13, -2, 0});
}

TEST_F(MenuTest, TitleGrowsInThreeSecondsAfterHalfASecondDelay) {
  LoadMenu();
  Until(0.5);
  EXPECT_NEAR(title->LocalScale().x, 0.2f, 1e-3);
  Until(2.0);
  // At 2.0 s the growth is half done, 1.5 of its 3 s. A linear run would read 0.2 + 0.8 * 0.5 =
  // 0.6; the wide bounds leave the easing open.
  EXPECT_GT(title->LocalScale().x, 0.3f);
  EXPECT_LT(title->LocalScale().x, 0.9f);
  Until(3.6);
  EXPECT_NEAR(title->LocalScale().x, 1, 1e-4);
  EXPECT_NEAR(title->LocalScale().y, 1, 1e-4);
  EXPECT_NEAR(title->LocalScale().z, 0.7f, 1e-4);  // z is left as the scene gives it
}

TEST_F(MenuTest, IntroTimelineBurstsAndLandsEachButtonInTurn) {
  LoadMenu(true, true);
  Until(14);
  const double tol = 0.05;
  // Title bursts at 3.5 s: Particles4, then Particles1, drawn on top.
  auto p4 = ClonesOf("P4");
  auto p1 = ClonesOf("P1");
  ASSERT_EQ(p4.size(), 1u);
  ASSERT_EQ(p1.size(), 1u);
  EXPECT_NEAR(p4[0].t, 3.5, tol);
  EXPECT_NEAR(p1[0].t, 3.5, tol);
  auto events = Events("clone");
  // Index of the first clone made from src, or events.size() if there is none. Both title bursts
  // come at about the same time, so trace order has to tell them apart.
  auto pos = [&](const std::string& src) {
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i].detail == src) return i;
    return events.size();
  };
  EXPECT_LT(pos("P4"), pos("P1"));
  // Landings at 6.5, 9.5 and 12.5 s, one burst each.
  auto landings = ClonesOf("P3");
  // The moves follow one another, 3 s each, from the title's burst on: 3.5 + 3 = 6.5, then 9.5,
  // then 12.5.
  ASSERT_EQ(landings.size(), 3u);
  EXPECT_NEAR(landings[0].t, 6.5, tol);
  EXPECT_NEAR(landings[1].t, 9.5, tol);
  EXPECT_NEAR(landings[2].t, 12.5, tol);
  // Every button back exactly where the scene put it (z from the marker).
  ExpectAt(play, kPlayHome);
  ExpectAt(more, kMoreHome);
  ExpectAt(rate, kRateHome);
  // An entry past [2] gets a marker but is never moved.
  ExpectAt(extra, {5, 5, 0});
  for (auto* o : LiveNamed("P3")) EXPECT_EQ(DrawOrderOf(o), 100);
  for (auto* o : LiveNamed("P4")) EXPECT_EQ(DrawOrderOf(o), 100);
  for (auto* o : LiveNamed("P1")) EXPECT_EQ(DrawOrderOf(o), 100);
  EXPECT_NE(title->FindComponent<LeftArrowEffect>(), nullptr);
  EXPECT_FALSE(ErrorLogged());
}

TEST_F(MenuTest, ButtonsAreStillOffScreenBeforeTheirLanding) {
  LoadMenu();
  Until(6.0);
  EXPECT_GT(play->WorldPosition().y, kPlayHome.y + 0.1f);  // still bouncing in
  ExpectAt(more, {-13, -2, 0});
  Until(9.3);
  ExpectAt(play, kPlayHome);
  ExpectAt(rate, {13, -2, 0});
}

// The first frame still pushes the buttons away, but their landings hang on the title's animation,
// so without an object called "name" they stay where the push left them.
TEST_F(MenuTest, WithoutTitleTheChainNeverRunsAndButtonsStayAway) {
  LoadMenu(false);
  Until(14);
  EXPECT_TRUE(ErrorLogged());
  EXPECT_TRUE(ClonesOf("P3").empty());
  ExpectAt(play, {0, 9, 0});
  ExpectAt(more, {-13, -2, 0});
}

TEST_F(MenuTest, PlayDuringTheIntroLoadsPositionOneTwoSecondsLater) {
  LoadMenu();
  Until(1.0);
  engine.SendByName(menu->Object(), "PlayGame");
  auto bursts = ClonesOf("P2");
  ASSERT_EQ(bursts.size(), 1u);
  auto live = LiveNamed("P2");
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(DrawOrderOf(live[0]), 7);  // keeps the template's order
  Until(2.9);
  // A scene made by Build has no list position and reports -1. The press came at 1.0 s, so the
  // load is due at 3.0 s.
  EXPECT_EQ(engine.CurrentSceneIndex(), -1);
  Until(3.1);
  EXPECT_EQ(engine.CurrentSceneIndex(), 1);
  EXPECT_EQ(LiveNamed("in_scene_1").size(), 1u);
}

TEST_F(MenuTest, EveryPlayPressBurstsAndSchedulesItsOwnLoad) {
  LoadMenu();
  Until(14);
  engine.SendByName(menu->Object(), "PlayGame");
  Seconds(0.5);
  engine.SendByName(menu->Object(), "PlayGame");
  EXPECT_EQ(ClonesOf("P2").size(), 2u);
  EXPECT_EQ(LiveNamed("P2").size(), 2u);
  EXPECT_TRUE(engine.HasPendingCall(menu, "NextScene"));
  // Presses at 14.0 and 14.5 s fall due at 16.0 and 16.5 s. The clock reaches 16.1 s here and 17.1
  // s before the last check, so a surviving second call would show as a second scene event.
  Seconds(1.6);  // the first load has happened; the menu and its second call are gone
  EXPECT_EQ(engine.CurrentSceneIndex(), 1);
  Seconds(1.0);
  EXPECT_EQ(engine.GetTrace().EventsOfKind("scene").size(), 1u);
}

// The load falls due after the same two seconds and would clear the burst along with the scene,
// hiding whether the burst is removed on its own.
TEST_F(MenuTest, PlayBurstIsRemovedAfterTwoSeconds) {
  LoadMenu();
  Until(14);
  // Keep the menu scene: drop the load by leaving no scene list position 1 reachable.
  engine.SetSceneList({});
  engine.SendByName(menu->Object(), "PlayGame");
  Seconds(1.9);
  EXPECT_EQ(LiveNamed("P2").size(), 1u);
  Seconds(0.2);
  EXPECT_TRUE(LiveNamed("P2").empty());
}

struct LinkCase {
  const char* method;
  std::vector<std::pair<std::string, std::string>> settings;
  std::string expected;
};

class MenuLinkTest : public MenuTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(MenuLinkTest, StoreButtonsOpenTheirPage) {
  for (auto& [k, v] : GetParam().settings) engine.SetSetting(k, v);
  LoadMenu();
  Frames(1);
  engine.SendByName(menu->Object(), GetParam().method);
  auto links = Events("link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].detail, GetParam().expected);
}

// Package names are percent-encoded, so "a b&c=d" stays one query value: space becomes %20, &
// becomes %26, = becomes %3D. In the last case scheme and host fall back to the defaults while the
// package is still taken.
INSTANTIATE_TEST_SUITE_P(
    Links, MenuLinkTest,
    ::testing::Values(
        LinkCase{"MoreGame", {}, "https://store.example/store/search?q=com.Quorvane.Pollivant&hl=en"},
        LinkCase{"RateGame", {}, "https://store.example/store/apps/details?id=com.quorvane.gablomix&hl=en"},
        LinkCase{"RateGame",
                 {{"store.scheme", "http"}, {"store.host", "shop.test:8080"}, {"store.ratePackage", "a b&c=d"}},
                 "http://shop.test:8080/store/apps/details?id=a%20b%26c%3Dd&hl=en"},
        LinkCase{"MoreGame",
                 {{"store.scheme", "file"}, {"store.host", "evil/x?y"}, {"store.moreGamesPackage", "p#1"}},
                 "https://store.example/store/search?q=p%231&hl=en"}));

TEST_F(MenuTest, RefusedStoreSettingsAreLogged) {
  engine.SetSetting("store.scheme", "javascript");
  engine.SetSetting("store.host", "a b");
  LoadMenu();
  engine.SendByName(menu->Object(), "MoreGame");
  EXPECT_EQ(engine.GetLog().Count("setting store.scheme: 'javascript' is refused; using https"), 1u);
  EXPECT_EQ(engine.GetLog().Count("setting store.host: 'a b' is refused; using store.example"), 1u);
}

}  // namespace
