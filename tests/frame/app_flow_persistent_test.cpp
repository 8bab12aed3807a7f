/*
 * Loads scenes that carry copies of kept objects and checks which copy lives on. BgSoundController
 * and DonotDestroyOnLoad keep their object across loads and give the survivor through Instance(),
 * while DestroyOnLoad removes an object tagged "DOnLoad". Where an object may be gone after a
 * later load, the tests hold an mg::Ref to it and check that before reading the raw pointer again.
 * Sound starts are counted from the trace.
 */
#include <gtest/gtest.h>

#include "frame/app_flow/persistent.h"
#include "tests/frame/app_flow_fixture.h"

using namespace frame;

namespace {

using flowtest::FlowTest;

class KeptTest : public FlowTest {
 protected:
  const mg::SoundClip* music = nullptr;
  void SetUp() override {
    FlowTest::SetUp();
    auto* clip = engine.Assets().Add<mg::SoundClip>("music/theme");
    // Looping keeps IsPlaying true however many frames a test runs.
    clip->loop = true;
    music = clip;
  }
  // The background-music object as the scenes carry it.
  mg::SceneObject* MusicObject(mg::Engine& e, const std::string& name, const std::string& tag = "Untagged") {
    auto* o = e.CreateObject(name);
    o->SetTag(tag);
    e.AttachComponent<mg::SoundPlayer>(o)->clip = music;
    e.AttachComponent<BgSoundController>(o);
    return o;
  }
  // Objects marked for removal can still be in the live list, so they are left out and the result
  // counts survivors.
  int Count(const std::function<bool(mg::SceneObject*)>& pred) {
    int n = 0;
    engine.ForEachLiveObject([&](mg::SceneObject* o) {
      if (!o->IsRemovalPending() && pred(o)) ++n;
    });
    return n;
  }
  template <class T>
  int WithComponent() {
    return Count([](mg::SceneObject* o) { return o->FindComponent<T>() != nullptr; });
  }
  // Counts over the whole trace, so starts add up across loads: a steady 1 means that later copies
  // never began to play.
  int MusicStarts() {
    int n = 0;
    for (auto& e : Events("sound"))
      if (e.detail == "play music/theme") ++n;
    return n;
  }
};

TEST_F(KeptTest, MusicSurvivesLoadsAndASecondCopyIsRemovedBeforeItPlays) {
  mg::SceneObject* first = nullptr;
  Build([&](mg::Engine& e) { first = MusicObject(e, "Music"); });
  mg::Ref<mg::SceneObject> firstRef(first);
  Frames(2);
  EXPECT_EQ(MusicStarts(), 1);
  EXPECT_EQ(BgSoundController::Instance(), first->FindComponent<BgSoundController>());
  // Two loads, each with its own copy, show that the first object wins again and not just once.
  // The two frames would give a copy that stayed time to start.
  for (int load = 0; load < 2; ++load) {
    Build([&](mg::Engine& e) { MusicObject(e, "Music"); });
    Frames(2);
    EXPECT_EQ(WithComponent<BgSoundController>(), 1);
  }
  ASSERT_TRUE(firstRef);
  EXPECT_EQ(BgSoundController::Instance(), first->FindComponent<BgSoundController>());
  EXPECT_EQ(MusicStarts(), 1);  // never a frame of double music
  EXPECT_TRUE(first->FindComponent<mg::SoundPlayer>()->IsPlaying());
}

TEST_F(KeptTest, KeptObjectOutlivesScenesWithoutIt) {
  mg::SceneObject* kept = nullptr;
  Build([&](mg::Engine& e) {
    kept = e.CreateObject("Keeper");
    // The child carries no keeping component of its own; it stays because its parent is kept.
    e.CreateObject("child", kept);
    e.AttachComponent<DonotDestroyOnLoad>(kept);
    e.CreateObject("plain");
  });
  mg::Ref<mg::SceneObject> keptRef(kept);
  Build([&](mg::Engine& e) { e.CreateObject("other"); });
  Build([&](mg::Engine& e) { e.CreateObject("third"); });
  Frames(1);
  ASSERT_TRUE(keptRef);
  EXPECT_EQ(LiveNamed("child").size(), 1u);
  EXPECT_TRUE(LiveNamed("plain").empty());
  EXPECT_EQ(DonotDestroyOnLoad::Instance(), kept->FindComponent<DonotDestroyOnLoad>());
}

TEST_F(KeptTest, TheTwoClassesKeepOneSurvivorEach) {
  Build([&](mg::Engine& e) {
    MusicObject(e, "Music");
    e.AttachComponent<DonotDestroyOnLoad>(e.CreateObject("Keeper"));
  });
  // Copies of both kinds arrive together. A survivor shared between the classes would make one
  // remove the other and leave a count at 0.
  Build([&](mg::Engine& e) {
    MusicObject(e, "Music");
    e.AttachComponent<DonotDestroyOnLoad>(e.CreateObject("Keeper"));
  });
  Frames(1);
  EXPECT_EQ(WithComponent<BgSoundController>(), 1);
  EXPECT_EQ(WithComponent<DonotDestroyOnLoad>(), 1);
  EXPECT_NE(BgSoundController::Instance(), nullptr);
  EXPECT_NE(DonotDestroyOnLoad::Instance(), nullptr);
}

// The kept music carries "DOnLoad"; the next scene removes it and brings its own copy. Whatever
// order the two OnCreated hooks run in, the new copy becomes the survivor and plays.
class ReplaceTest : public KeptTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReplaceTest, RemovedKeptObjectIsReplacedByTheLoadingScenesCopy) {
  const bool destroyerFirst = GetParam();
  mg::SceneObject* first = nullptr;
  mg::SceneObject* second = nullptr;
  Build([&](mg::Engine& e) { first = MusicObject(e, "Music", "DOnLoad"); });
  mg::Ref<mg::SceneObject> firstRef(first);
  mg::Ref<mg::SceneObject> secondRef;
  Frames(2);
  Build([&](mg::Engine& e) {
    // The parameter flips the order of attachment. With the copy first, the old music is still the
    // survivor when the copy arrives, so the copy must not be dropped before the cleaner has run.
    if (destroyerFirst) e.AttachComponent<DestroyOnLoad>(e.CreateObject("Cleaner"));
    second = MusicObject(e, "Music2");
    // Taken inside the builder because a copy that lost would be removed by the load, and the raw
    // pointer could no longer be used to make a Ref afterwards.
    secondRef = second;
    if (!destroyerFirst) e.AttachComponent<DestroyOnLoad>(e.CreateObject("Cleaner"));
  });
  // No frame has run since the load, so the swap has to be complete when Build returns.
  EXPECT_FALSE(firstRef);
  ASSERT_TRUE(secondRef);
  EXPECT_EQ(BgSoundController::Instance(), second->FindComponent<BgSoundController>());
  Frames(2);
  EXPECT_EQ(MusicStarts(), 2);  // the first copy, then the new survivor
  EXPECT_TRUE(second->FindComponent<mg::SoundPlayer>()->IsPlaying());
  // The new survivor is kept across the next load.
  Build([&](mg::Engine& e) { e.CreateObject("after"); });
  EXPECT_TRUE(secondRef);
}

INSTANTIATE_TEST_SUITE_P(Orders, ReplaceTest, ::testing::Values(true, false));

TEST_F(KeptTest, DestroyOnLoadWithoutTaggedObjectChangesNothing) {
  mg::SceneObject* kept = nullptr;
  Build([&](mg::Engine& e) { kept = MusicObject(e, "Music"); });
  mg::Ref<mg::SceneObject> keptRef(kept);
  Build([&](mg::Engine& e) {
    e.AttachComponent<DestroyOnLoad>(e.CreateObject("Cleaner"));
    e.CreateObject("x");
  });
  Frames(1);
  EXPECT_TRUE(keptRef);
  EXPECT_EQ(LiveNamed("x").size(), 1u);
  EXPECT_FALSE(ErrorLogged());
}

TEST_F(KeptTest, DestroyOnLoadRemovesOnlyTheFirstTaggedObject) {
  Build([&](mg::Engine& e) {
    e.CreateObject("t1")->SetTag("DOnLoad");
    e.CreateObject("t2")->SetTag("DOnLoad");
    auto* off = e.CreateObject("t0");
    off->SetTag("DOnLoad");
    mg::SetObjectActive(off, false);
  });
  // Added later, outside a load: the first active tagged object goes.
  auto* cleaner = engine.CreateObject("Cleaner");
  engine.AttachComponent<DestroyOnLoad>(cleaner);
  Frames(1);
  EXPECT_TRUE(LiveNamed("t1").empty());
  EXPECT_EQ(LiveNamed("t2").size(), 1u);
  // LiveNamed also lists inactive objects, so t0 is counted though it is switched off.
  EXPECT_EQ(LiveNamed("t0").size(), 1u);
}

TEST_F(KeptTest, CopyAddedOutsideALoadIsSettledAtOnce) {
  Build([&](mg::Engine& e) { MusicObject(e, "Music"); });
  Frames(1);
  auto* late = engine.CreateObject("LateMusic");
  engine.AttachComponent<mg::SoundPlayer>(late)->clip = music;
  engine.AttachComponent<BgSoundController>(late);
  // Outside a load there is no later point to wait for: the copy is marked within the attach call,
  // before a frame could start its sound.
  EXPECT_TRUE(late->IsRemovalPending());
  Frames(2);
  EXPECT_EQ(MusicStarts(), 1);
  EXPECT_EQ(WithComponent<BgSoundController>(), 1);
}

TEST_F(KeptTest, InstanceReadsNoneOnceTheKeptObjectIsRemoved) {
  mg::SceneObject* kept = nullptr;
  Build([&](mg::Engine& e) { kept = MusicObject(e, "Music"); });
  mg::DestroyObject(kept);
  // Read before a frame has run, so a removal that is still pending must already hide the
  // survivor.
  EXPECT_EQ(BgSoundController::Instance(), nullptr);
  Frames(1);
  EXPECT_EQ(BgSoundController::Instance(), nullptr);
  // The next copy becomes the survivor.
  mg::SceneObject* next = nullptr;
  Build([&](mg::Engine& e) { next = MusicObject(e, "Music"); });
  EXPECT_EQ(BgSoundController::Instance(), next->FindComponent<BgSoundController>());
}

}  // namespace
