// What every scene load resets in the shared state: the drop count, once the creation hooks have
// run and before the first frame.
#include <gtest/gtest.h>

#include "frame/game_manager.h"
#include "frame/scene_load_resets.h"
#include "platform/script.h"
#include "support/scene_fixture.h"

namespace {

// Records the drop count its scene's hooks see; its creation sets the count as Scene1's does.
class CountWatcher : public mg::ObjectScript {
  MG_CLASS(CountWatcher, mg::ObjectScript)
 public:
  int setAtCreation = -1;  // -1: leave the count alone
  int seenAtFirstFrame = -1;
  void OnCreated() override {
    if (setAtCreation >= 0) frame::GameManager::Instance().drag_couting = setAtCreation;
  }
  void OnFirstFrame() override {
    seenAtFirstFrame = frame::GameManager::Instance().drag_couting;
    frame::GameManager::Instance().drag_couting = 2;  // a first frame may still set it
  }
};

class SceneLoadResetsTest : public support::SceneTest {
 protected:
  void TearDown() override {
    frame::GameManager::Instance().drag_couting = 0;
    SceneTest::TearDown();
  }
  CountWatcher* LoadWatched(int setAtCreation) {
    CountWatcher* w = nullptr;
    Build([&](mg::Engine& e) {
      w = e.AttachComponent<CountWatcher>(e.CreateObject("watcher"));
      w->setAtCreation = setAtCreation;
    });
    return w;
  }
};

TEST_F(SceneLoadResetsTest, EveryLoadStartsTheDropCountAtZeroBeforeTheFirstFrame) {
  for (int left : {0, 3, 1000, -4}) {
    SCOPED_TRACE(left);
    frame::GameManager::Instance().drag_couting = left;
    CountWatcher* w = LoadWatched(-1);
    EXPECT_EQ(frame::GameManager::Instance().drag_couting, 0);
    Frame();
    EXPECT_EQ(w->seenAtFirstFrame, 0);
    EXPECT_EQ(frame::GameManager::Instance().drag_couting, 2);
  }
}

TEST_F(SceneLoadResetsTest, TheResetComesAfterTheCreationHooks) {
  CountWatcher* w = LoadWatched(7);
  Frame();
  EXPECT_EQ(w->seenAtFirstFrame, 0);
}

TEST(SceneLoadResets, OnlyAnEngineWithTheResetsInstalledResets) {
  mg::Engine bare;
  frame::GameManager::Instance().drag_couting = 5;
  bare.LoadSceneFrom([](mg::Engine& e) { e.CreateObject("o"); });
  EXPECT_EQ(frame::GameManager::Instance().drag_couting, 5);
  frame::InstallSceneLoadResets(bare);
  bare.LoadSceneFrom([](mg::Engine& e) { e.CreateObject("o"); });
  EXPECT_EQ(frame::GameManager::Instance().drag_couting, 0);
}

}  // namespace
