// The step-framework drag: what it does differently from the ingredient drags (clips on the
// item's own player, the press and release sprites, the snap's draw order, what follows the snap),
// the counted message and the zone's edge.
#include <functional>
#include <string>
#include <vector>

#include "step_fixture.h"

namespace steptest {
namespace {

// An item on the left with its shape on and its drag placed off; its zone (2 x 2) at (3, 0); a
// snap pose at (3, 1, 0.5) turned and scaled, drawn at order 9; the hint arrow and its places.
class DragLatestTest : public StepTest {
 public:
  mg::SceneObject* item = nullptr;
  mg::SceneObject* zone = nullptr;
  mg::SceneObject* pose = nullptr;
  mg::SceneObject* arrow = nullptr;
  mg::SceneObject* controller = nullptr;
  Drag_Latest* drag = nullptr;

  // Builds the default scene, then lets `extra` change it while the drag is still off, so
  // overrides are in place before the drag's first frame. The closing frame runs with the drag
  // off; a test has to call Arm before it expects voice, arrow or default sprite target.
  void BuildWith(const std::function<void(mg::Engine&, DragLatestTest&)>& extra) {
    Build([&](mg::Engine& e) {
      Camera(e);
      zone = Drawn(e, "zone", {3, 0, 0}, zoneSprite);
      pose = Drawn(e, "pose", {3, 1, 0.5f}, square);
      pose->SetLocalAngles({0, 0, 30});
      pose->SetLocalScale({0.5f, 0.5f, 1});
      pose->FindComponent<mg::SpriteImage>()->SetDrawOrder(9);
      arrow = Drawn(e, "Arrow", {0, 4, 0}, square);
      controller = MakeReceiver(e, "controller");
      item = Drawn(e, "item", {-3, 0, 0}, square, true);
      drag = Disabled<Drag_Latest>(e, item);
      drag->Rects = {zone};
      drag->fixed_position = pose;
      drag->Arrow = arrow;
      drag->arrowSelf_position = Placement(e, "arrow_self", {-3, 1.5f, 0});
      drag->arrowNext_position = Placement(e, "arrow_next", {3, 1.5f, 0});
      if (extra) extra(e, *this);
    });
    Frame();
  }
  // The frame after enabling is the drag's first one, in which it plays the voice clip, fills an
  // empty sprite_change and places the arrow. Pressing before it would mix those effects with
  // those of the press.
  void Arm() {
    engine.SetComponentEnabled(drag, true);
    Frame();
  }
  void Press() {
    // This is the item's starting place, so Press grips it only while it stands there, not after a
    // snap.
    PressAt({-3, 0});
    Frame();
  }
  void DragTo(mg::Vec2 at) {
    MoveTo(at);
    Frame();
  }
  // Leaves the pointer down: a test that needs the button up calls Release itself. After the
  // second frame FindComponent no longer finds the drag.
  void Drop() {
    Press();
    DragTo({3, 0});
    Frame();  // the drag's removal has taken effect
  }
  const mg::Sprite* ItemSprite() const { return item->FindComponent<mg::SpriteImage>()->sprite; }
};

// ---- what differs from the ingredient drags ----

enum class Phase { Armed, Held, Dropped, Released };

// One row of the table: setUp runs inside the build, checkAfter says how far the gesture goes, and
// check then looks at the result. A row that needs nothing beyond the default scene has a null
// setUp, which BuildWith skips.
struct DifferenceCase {
  const char* aspect;
  Phase checkAfter;
  std::function<void(mg::Engine&, DragLatestTest&)> setUp;
  std::function<void(DragLatestTest&)> check;
};

class DragLatestDifferences : public DragLatestTest,
                              public ::testing::WithParamInterface<DifferenceCase> {};

// The table is made when the tests are registered, before a fixture exists, so rows hold no scene
// pointers. They reach everything through the fixture passed to them, or look objects up by name.
std::vector<DifferenceCase> DifferenceCases() {
  return {
      {"first-frame voice: a clip played once on a player attached with PlayOnStart off",
       Phase::Armed,
       [](mg::Engine&, DragLatestTest& t) { t.drag->tool_voice_sound = t.Clip("voice/flour", 2); },
       [](DragLatestTest& t) {
         auto* player = t.item->FindComponent<mg::SoundPlayer>();
         ASSERT_NE(player, nullptr);
         EXPECT_FALSE(player->PlayOnStart);
         EXPECT_TRUE(player->IsPlaying());
         EXPECT_EQ(t.Sounds("item"), std::vector<std::string>{"once voice/flour"});
       }},
      {"voice and fix clips: on the item's first player of several", Phase::Dropped,
       [](mg::Engine& e, DragLatestTest& t) {
         auto* first = e.AttachComponent<mg::SoundPlayer>(t.item);
         // With PlayOnStart off on both players, a playing one can only have been started by the
         // drag. The clips last 5 s, so the sound is still running when the row is checked.
         first->PlayOnStart = false;
         e.AttachComponent<mg::SoundPlayer>(t.item)->PlayOnStart = false;
         t.drag->tool_voice_sound = t.Clip("voice/flour", 5);
         t.drag->tool_fix_sound = t.Clip("fix/click", 5);
       },
       [](DragLatestTest& t) {
         std::vector<mg::SoundPlayer*> players;
         for (auto& c : t.item->Components())
           if (auto* p = dynamic_cast<mg::SoundPlayer*>(c.get())) players.push_back(p);
         ASSERT_EQ(players.size(), 2u);
         EXPECT_TRUE(players[0]->IsPlaying());
         EXPECT_FALSE(players[1]->IsPlaying());
         EXPECT_EQ(t.Sounds("item"), (std::vector<std::string>{"once voice/flour", "once fix/click"}));
       }},
      {"press burst: toolPick_Particles at the item, at its template's order", Phase::Held,
       [](mg::Engine&, DragLatestTest& t) { t.drag->toolPick_Particles = t.BurstTemplate("pick", 12); },
       [](DragLatestTest& t) {
         ASSERT_EQ(t.Events("clone").size(), 1u);
         mg::SceneObject* burst = t.engine.FindObject("pick");
         ASSERT_NE(burst, nullptr);
         ExpectNear(burst->WorldPosition(), {-3, 0, 0});
         EXPECT_EQ(burst->FindComponent<mg::ParticleEmitter>()->DrawOrder(), 12);
       }},
      {"press sprite on sprite_change, which the first frame makes the item", Phase::Held,
       [](mg::Engine&, DragLatestTest& t) {
         // The sprite has to be registered under the path the drag puts together: folder_name, a
         // slash, then the sprite name, here "tool/open".
         t.SpriteAt("tool/open");
         t.drag->folder_name = "tool";
         t.drag->onPressSprite = "open";
       },
       [](DragLatestTest& t) {
         EXPECT_EQ(t.drag->sprite_change.Get(), t.item);
         ASSERT_NE(t.ItemSprite(), nullptr);
         EXPECT_EQ(t.ItemSprite()->path, "tool/open");
       }},
      {"release sprite on sprite_change, which may be another object", Phase::Released,
       [](mg::Engine& e, DragLatestTest& t) {
         t.SpriteAt("tool/open");
         t.SpriteAt("tool/shut");
         t.drag->folder_name = "tool";
         t.drag->onReleaseSprite = "shut";
         t.drag->sprite_change = t.Drawn(e, "lid", {0, -3, 0}, t.square);
       },
       [](DragLatestTest& t) {
         EXPECT_EQ(t.engine.FindObject("lid")->FindComponent<mg::SpriteImage>()->sprite->path,
                   "tool/shut");
         EXPECT_EQ(t.ItemSprite(), t.square) << "the item's own sprite stays";
       }},
      {"snap: the pose's place, turn and scale, then its draw order", Phase::Dropped, nullptr,
       [](DragLatestTest& t) {
         ExpectNear(t.item->WorldPosition(), {3, 1, 0.5f});
         ExpectNear(t.item->LocalAngles(), {0, 0, 30});
         ExpectNear(t.item->LocalScale(), {0.5f, 0.5f, 1});
         EXPECT_EQ(t.item->FindComponent<mg::SpriteImage>()->DrawOrder(), 9);
         EXPECT_EQ(t.item->FindComponent<Drag_Latest>(), nullptr);
       }},
      {"after the snap: the item's own Oil_Rotate_Latest on", Phase::Dropped,
       [](mg::Engine& e, DragLatestTest& t) {
         // Attached switched off, so finding it enabled after the drop shows that the drag turned
         // it on.
         auto* pour = t.Disabled<Oil_Rotate_Latest>(e, t.item);
         pour->targetObject = t.controller;
       },
       [](DragLatestTest& t) {
         EXPECT_TRUE(t.item->FindComponent<Oil_Rotate_Latest>()->Enabled());
         EXPECT_EQ(t.ErrorLines(), 0u) << t.AllErrors();
       }},
      {"after the snap: fixed_Particles at the snapped item", Phase::Dropped,
       [](mg::Engine&, DragLatestTest& t) { t.drag->fixed_Particles = t.BurstTemplate("fixed", 3); },
       [](DragLatestTest& t) {
         mg::SceneObject* burst = t.engine.FindObject("fixed");
         ASSERT_NE(burst, nullptr);
         // The burst is expected at the pose (3, 1), not at the pointer (3, 0), which shows that
         // it is placed after the item has snapped.
         ExpectNear(burst->WorldPosition(), {3, 1, 0.5f});
       }},
      {"after the snap: under fixed_object_parent, the world pose kept", Phase::Dropped,
       [](mg::Engine& e, DragLatestTest& t) {
         auto* pan = t.Placement(e, "pan", {1, -2, 0});
         // The parent's offset and scale make the two ways of reparenting differ: keeping the
         // local values instead of the world pose would put the item at (1 + 2 * 3, -2 + 2 * 1) =
         // (7, 0) with twice its scale.
         pan->SetLocalScale({2, 2, 1});
         t.drag->fixed_object_parent = pan;
       },
       [](DragLatestTest& t) {
         EXPECT_EQ(t.item->Parent(), t.engine.FindObject("pan"));
         ExpectNear(t.item->WorldPosition(), {3, 1, 0.5f});
         ExpectNear(t.item->WorldScale(), {0.5f, 0.5f, 1});
       }},
  };
}

TEST_P(DragLatestDifferences, Aspect) {
  const DifferenceCase& c = GetParam();
  // Plays the gesture up to the row's phase. Each later phase includes the press, and Dropped and
  // Released are alternatives, not successive steps.
  BuildWith(c.setUp);
  Arm();
  if (c.checkAfter != Phase::Armed) Press();
  if (c.checkAfter == Phase::Dropped) {
    DragTo({3, 0});
    Frame();
  }
  if (c.checkAfter == Phase::Released) {
    // This point lies outside the zone, which covers x from 2 to 4, so letting go here is a plain
    // release and not a drop.
    DragTo({0, -1});
    Release();
    Frame();
  }
  c.check(*this);
  // Holds for every row, so a setUp must also wire whatever its component needs in order to run
  // without an error line.
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// Test names may hold only letters, digits and underscores, so the index stands in for the aspect
// text. Inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, DragLatestDifferences, ::testing::ValuesIn(DifferenceCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// ---- press and release ----

TEST_F(DragLatestTest, PressSpriteWhileHeldAndNoSpriteAfterAReleaseWithAnEmptyName) {
  BuildWith([](mg::Engine&, DragLatestTest& t) {
    t.SpriteAt("spoon/full");
    t.drag->folder_name = "spoon";
    // onReleaseSprite stays empty, so the release looks up "spoon/", finds nothing and clears the
    // picture instead of restoring the one from before the press. The failed lookup writes no
    // error line.
    t.drag->onPressSprite = "full";
  });
  Arm();
  Press();
  DragTo({0, 2});
  ASSERT_NE(ItemSprite(), nullptr);
  EXPECT_EQ(ItemSprite()->path, "spoon/full");
  Release();
  Frame();
  EXPECT_EQ(ItemSprite(), nullptr) << "\"spoon/\" names no asset";
  ExpectNear(item->WorldPosition(), {-3, 0, 0});
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(DragLatestTest, ReleaseStopsWhatThePressStartedAndPutsTheArrowBackOnTheItem) {
  mg::SoundPlayer* working = nullptr;
  mg::ParticleEmitter* shower = nullptr;
  mg::SceneObject* work = nullptr;
  BuildWith([&](mg::Engine& e, DragLatestTest& t) {
    working = LoopingSound(e, t.item);
    shower = LoopingEmitter(e, t.item);
    work = Placement(e, "work", {0, 0, 0});
    // Switched off beforehand, so that its being active after the press is the drag's doing.
    mg::SetObjectActive(work, false);
    t.drag->tool_working_sound = working;
    t.drag->shower_particles = shower;
    t.drag->Where_To_Tool_Work = work;
  });
  Arm();
  ExpectNear(arrow->WorldPosition(), {-3, 1.5f, 0});
  Press();
  EXPECT_TRUE(working->IsPlaying());
  EXPECT_TRUE(shower->IsPlaying());
  EXPECT_TRUE(work->ActiveSelf());
  ExpectNear(arrow->WorldPosition(), {3, 1.5f, 0});
  // Above the zone, so the release that follows ends the grip without a drop.
  DragTo({0, 3});
  Release();
  Frame();
  EXPECT_FALSE(working->IsPlaying());
  EXPECT_FALSE(shower->IsPlaying());
  EXPECT_FALSE(work->ActiveSelf());
  EXPECT_NEAR(arrow->WorldPosition().x, -3, 1e-4);
  ExpectNear(item->WorldPosition(), {-3, 0, 0});
}

// ---- the zone ----

TEST_F(DragLatestTest, WithoutAPoseEveryFrameInsideLogsAndReplaysTheFixClipAndNothingSnaps) {
  BuildWith([](mg::Engine&, DragLatestTest& t) {
    t.drag->fixed_position = {};
    t.drag->tool_fix_sound = t.Clip("fix/click", 0.1f);
  });
  Arm();
  Press();
  // Three frames with the pointer inside the zone. Without a pose the drop never completes, so the
  // zone's reaction repeats in each of them: three log lines and three clips. The press frame at
  // (-3, 0) lies outside and adds none.
  DragTo({3, 0});
  DragTo({3.2f, 0.1f});
  DragTo({3.1f, 0.2f});
  EXPECT_EQ(CountLog("testtttt"), 3u);
  EXPECT_EQ(Sounds("item").size(), 3u);
  EXPECT_EQ(arrow->FindComponent<mg::SpriteImage>()->GetColor().a, 0);
  Release();
  Frame();
  ExpectNear(item->WorldPosition(), {-3, 0, 0});
  // With no snap the drag is not removed, so the release sends the item home and it can be gripped
  // again.
  EXPECT_NE(item->FindComponent<Drag_Latest>(), nullptr);
}

TEST_F(DragLatestTest, AnItemWithoutAPourSnapsBurstsReparentsCountsAndStaysWhereItSnapped) {
  BuildWith([](mg::Engine& e, DragLatestTest& t) {
    t.drag->fixed_Particles = t.BurstTemplate("fixed");
    t.drag->fixed_object_parent = Placement(e, "plate", {0, 0, 0});
    t.drag->target_object = t.controller;
  });
  Arm();
  Drop();
  // Leaves time for anything late to show up: the count must still be 1 and the burst must not
  // repeat.
  Seconds(3);
  EXPECT_EQ(Shared().drag_couting, 1);
  EXPECT_EQ(item->Parent()->Name(), "plate");
  ExpectNear(item->WorldPosition(), {3, 1, 0.5f});
  EXPECT_EQ(Times("clone", "fixed", "fixed").size(), 1u);
  // Grips at the snapped place, not the starting one, because a drag that was still there would
  // take hold here and follow the pointer to (-2, -2).
  PressAt({3, 1});
  Frame();
  MoveTo({-2, -2});
  Frame();
  ExpectNear(item->WorldPosition(), {3, 1, 0.5f});  // no drag left to follow the pointer
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// ---- the counted message ----

// Three items on one receiver, the third with limit 3 and the message "Complete_Scene".
class CountedDrops : public DragLatestTest {
 public:
  std::vector<Drag_Latest*> drags;

  void BuildThree() {
    Receiver::Answer({"Complete_Scene"});
    BuildWith([this](mg::Engine& e, DragLatestTest& t) {
      // The fixture's own item comes first and the other two stand below it at y -2 and -4.
      // DropItem works out its press point from the same spacing, so the two must change together.
      drags = {t.drag};
      for (int i = 1; i < 3; ++i) {
        auto* other = Drawn(e, "item" + std::to_string(i), {-3, -2.0f * i, 0}, square, true);
        auto* d = Disabled<Drag_Latest>(e, other);
        d->Rects = {zone};
        d->fixed_position = pose;
        drags.push_back(d);
      }
      // Having a target_object is what makes a drop count. The first two items count without a
      // message of their own.
      for (auto* d : drags) d->target_object = t.controller;
      drags[2]->function_Name = "Complete_Scene";
      drags[2]->drag_couting_limit = 3;
    });
  }
  // Arms item i and drops it; returns how many messages the receiver had right after.
  size_t DropItem(int i) {
    // Each item can be dropped once per build, since its drag is gone afterwards and the press
    // point is its starting place.
    engine.SetComponentEnabled(drags[static_cast<size_t>(i)], true);
    Frame();
    PressAt({-3, -2.0f * i});
    Frame();
    MoveTo({3, 0});
    Frame();
    // Read before the release, so a message that waited for the button to go up would not be in
    // this number.
    const size_t heard = Receiver::Heard().size();
    Release();
    Frame();
    return heard;
  }
};

TEST_F(CountedDrops, TheMessageGoesOutInTheThirdDropWhenTheCountEntersAtZero) {
  BuildThree();
  EXPECT_EQ(DropItem(0), 0u);
  EXPECT_EQ(Shared().drag_couting, 1);
  EXPECT_EQ(DropItem(1), 0u);
  EXPECT_EQ(Shared().drag_couting, 2);
  EXPECT_EQ(DropItem(2), 1u) << "sent in the drop frame itself";
  ASSERT_EQ(Receiver::Names(), std::vector<std::string>{"Complete_Scene"});
  // DropItem runs one more frame after the drop frame, so the message is one kDt older than the
  // present time.
  EXPECT_NEAR(Receiver::Heard()[0].t, engine.GameTime() - kDt, 1e-6);
  EXPECT_EQ(Shared().drag_couting, 3);
}

// The count goes up first and is then compared for equality with the item's own limit. Entering at
// 1, the drops make 2, 3 and 4: the 3 falls to the second item, and the third, whose limit is 3,
// sees 4. Entering at 3 or 7 it sees 6 or 10.
TEST_F(CountedDrops, ACountThatEntersAtTheLimitOrPastItNeverEqualsItAgain) {
  for (int entering : {3, 1, 7}) {
    BuildThree();
    Receiver::Heard().clear();
    // Set after the build and before the first drop, to act as a count left over from earlier
    // steps.
    Shared().drag_couting = entering;
    for (int i = 0; i < 3; ++i) DropItem(i);
    EXPECT_TRUE(Receiver::Heard().empty()) << "entering at " << entering;
    EXPECT_EQ(Shared().drag_couting, entering + 3);
  }
}

TEST_F(CountedDrops, UncountedItemsLeaveTheCountAlone) {
  BuildThree();
  drags[0]->target_object = {};
  drags[1]->target_object = {};
  for (int i = 0; i < 3; ++i) DropItem(i);
  // Only the third item still has a target, so the count ends at 1, short of its limit of 3, and
  // no message goes out.
  EXPECT_EQ(Shared().drag_couting, 1);
  EXPECT_TRUE(Receiver::Heard().empty());
}

TEST_F(CountedDrops, TheMessageComesBeforeThePourPublishesSoAReceiverSeesThePreviousValues) {
  std::vector<int> seen;
  Receiver::Answer({"Peek"});
  BuildWith([](mg::Engine& e, DragLatestTest& t) {
    t.drag->target_object = t.controller;
    t.drag->function_Name = "Peek";
    // With a limit of 1 the first drop already sends the message, as the count goes from 0 to 1.
    t.drag->drag_couting_limit = 1;
    auto* pour = Disabled<Oil_Rotate_Latest>(e, t.item);
    pour->index_array = 4;
    pour->Enable_Drag_Index = 5;
    pour->targetObject = t.controller;
  });
  // These stand for the previous step's values. They differ from the pour's 4 and 5, so the checks
  // can tell whether the pour has published yet.
  Shared().index_array = 2;
  Shared().Enable_Drag_Index = 3;
  Arm();
  Press();
  // Drop is not used here because its extra frame would already run the pour's first frame, and
  // the old values could no longer be seen.
  MoveTo({3, 0});
  Frame();
  ASSERT_EQ(Receiver::Names(), std::vector<std::string>{"Peek"});
  EXPECT_EQ(Shared().index_array, 2) << "the pour has not had its first frame yet";
  EXPECT_EQ(Shared().Enable_Drag_Index, 3);
  Frame();
  EXPECT_EQ(Shared().index_array, 4);
  EXPECT_EQ(Shared().Enable_Drag_Index, 5);
}

TEST_F(CountedDrops, AMessageNoScriptAnswersIsOneErrorLine) {
  for (const char* name : {"NoSuchStep", ""}) {
    SCOPED_TRACE(name);
    BuildWith([name](mg::Engine&, DragLatestTest& t) {
      t.drag->target_object = t.controller;
      t.drag->function_Name = name;
      // Each pass needs the count to enter at 0: a leftover 1 would become 2, miss the limit, and
      // no message would be tried.
      t.drag->drag_couting_limit = 1;
    });
    const size_t before = ErrorLines();
    Arm();
    Drop();
    Release();
    Frame();
    EXPECT_EQ(ErrorLines() - before, 1u) << AllErrors();
    ExpectNear(item->WorldPosition(), {3, 1, 0.5f});  // snapped all the same
  }
}

TEST_F(DragLatestTest, APoseWithoutASpriteSnapsOnceWithAnErrorLineAndTheSceneWaits) {
  BuildWith([](mg::Engine& e, DragLatestTest& t) {
    // A bare placement has no SpriteImage to take a draw order from. The item has already moved by
    // then, so the snap holds, but the steps after it do not run and the pour stays off.
    t.drag->fixed_position = Placement(e, "bare_pose", {3, -0.5f, 0});
    t.Disabled<Oil_Rotate_Latest>(e, t.item)->targetObject = t.controller;
  });
  Arm();
  Drop();
  // Another move inside the zone must not add a second error line, since the drag is already gone.
  DragTo({3.3f, 0.2f});
  EXPECT_EQ(ErrorLines(), 1u) << AllErrors();
  ExpectNear(item->WorldPosition(), {3, -0.5f, 0});
  EXPECT_EQ(item->FindComponent<Drag_Latest>(), nullptr);
  EXPECT_FALSE(item->FindComponent<Oil_Rotate_Latest>()->Enabled());
}

TEST_F(DragLatestTest, FunctionalityOffStopsTheEffectsAndHidesTheArrowWithoutMovingTheItem) {
  mg::SoundPlayer* working = nullptr;
  BuildWith([&](mg::Engine& e, DragLatestTest& t) { t.drag->tool_working_sound = working = LoopingSound(e, t.item); });
  Arm();
  Press();
  DragTo({0, 2});
  // Sent while the item is still held, and checked without a frame in between, so the effects have
  // to stop within the call. Unlike a release, it leaves the item at (0, 2) instead of sending it
  // home.
  engine.SendByName(item, "Functionality_Off");
  EXPECT_FALSE(working->IsPlaying());
  EXPECT_EQ(arrow->FindComponent<mg::SpriteImage>()->GetColor().a, 0);
  ExpectNear(item->WorldPosition(), {0, 2, 0});
}

}  // namespace
}  // namespace steptest
