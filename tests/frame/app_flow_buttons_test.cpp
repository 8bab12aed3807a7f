/*
 * Tests the buttons that move between scenes, open links, swap sprites and show or hide objects. A
 * scene is built in code, a first frame lets the scripts do their setup, and then a press is made,
 * mostly by sending the handler's name to the object and in two tests by a real pointer press
 * through the sprite button. Results are read from the scene index, the pending calls, the trace
 * of clones and links, and the log. Setup has to come before the frame, since several scripts wire
 * their button or show their first sprite then.
 */
#include <gtest/gtest.h>

#include "frame/app_flow/scene_buttons.h"
#include "frame/app_flow/selection.h"
#include "frame/app_flow/own_button.h"
#include "frame/app_flow/store_links.h"
#include "frame/templates/clones.h"
#include "frame/app_flow/sprite_cycler.h"
#include "frame/sprite_button.h"
#include "tests/frame/app_flow_fixture.h"

using namespace frame;

namespace {

using flowtest::FlowTest;

// ---- self-wiring (shared by NextBack_Buttons, NextBack_Buttons2, Selection_Scrip) ----

enum class Wired { NextBack, Link, Selection };

// Runs the same wiring checks on three scripts. The parameter picks which one is attached, so a
// change to their shared behaviour has to hold for all three.
class SelfWiringTest : public FlowTest, public ::testing::WithParamInterface<Wired> {
 protected:
  mg::ObjectScript* Attach(mg::Engine& e, mg::SceneObject* o) {
    switch (GetParam()) {
      case Wired::NextBack: return e.AttachComponent<NextBack_Buttons>(o);
      case Wired::Link: return e.AttachComponent<NextBack_Buttons2>(o);
      default: return e.AttachComponent<Selection_Scrip>(o);
    }
  }
};

TEST_P(SelfWiringTest, ObjectWithoutButtonGetsOneAimedAtItself) {
  mg::SceneObject* cam = nullptr;
  mg::SceneObject* obj = nullptr;
  Build([&](mg::Engine& e) {
    cam = Camera(e);
    obj = e.CreateObject("Btn");
    Attach(e, obj);
  });
  // Still missing after the build: the script adds the button on its first frame, not when it is
  // attached.
  EXPECT_EQ(obj->FindComponent<SpriteButton>(), nullptr);
  Frames(1);
  auto* b = obj->FindComponent<SpriteButton>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->viewCamera.Get(), cam->FindComponent<mg::SceneCamera>());
  EXPECT_EQ(b->targetObject.Get(), obj);
  EXPECT_EQ(b->ActionDown, "Press_Button");
}

TEST_P(SelfWiringTest, ExistingButtonKeepsItsLookButIsRewired) {
  mg::SceneObject* cam = nullptr;
  mg::SceneObject* obj = nullptr;
  mg::SceneObject* other = nullptr;
  auto* click = engine.Assets().Add<mg::SoundClip>("sounds/click");
  Build([&](mg::Engine& e) {
    cam = Camera(e);
    // The second camera and the object "Elsewhere" are decoys, so the checks can tell a rewired
    // button from one left alone. Sprite, sound and ActionUp must survive; camera, target and
    // ActionDown must be replaced.
    auto* otherCam = e.CreateObject("Other Camera");
    e.AttachComponent<mg::SceneCamera>(otherCam);
    other = e.CreateObject("Elsewhere");
    obj = e.CreateObject("Btn");
    auto* b = e.AttachComponent<SpriteButton>(obj);
    b->buttonDownSprite = "down";
    b->buttonDownSound = click;
    b->viewCamera = otherCam->FindComponent<mg::SceneCamera>();
    b->targetObject = other;
    b->ActionDown = "Something";
    b->ActionUp = "Released";
    Attach(e, obj);
  });
  Frames(1);
  auto* b = obj->FindComponent<SpriteButton>();
  // The existing button is reused; a second one beside it would answer the same press twice.
  ASSERT_EQ(obj->FindComponentsInTree<SpriteButton>().size(), 1u);
  EXPECT_EQ(b->buttonDownSprite, "down");
  EXPECT_EQ(b->buttonDownSound, click);
  EXPECT_EQ(b->ActionUp, "Released");
  EXPECT_EQ(b->viewCamera.Get(), cam->FindComponent<mg::SceneCamera>());
  EXPECT_EQ(b->targetObject.Get(), obj);
  EXPECT_EQ(b->ActionDown, "Press_Button");
}

INSTANTIATE_TEST_SUITE_P(Classes, SelfWiringTest,
                         ::testing::Values(Wired::NextBack, Wired::Link, Wired::Selection));

TEST_F(FlowTest, SelfWiredButtonAnswersARealPressOnPressDown) {
  mg::SceneObject* obj = nullptr;
  Build([&](mg::Engine& e) {
    Camera(e);
    obj = e.CreateObject("Next");
    auto* nb = e.AttachComponent<NextBack_Buttons>(obj);
    nb->sceneNumber = 4;
  });
  Frames(2);  // the script wires the button; the button starts
  // The object keeps its default position, so the press is aimed at the middle of the screen.
  mg::Vec2 centre = engine.Config().screenSize * 0.5f;
  engine.GetInput().PointerDown(centre);
  // The press may take some frames to arrive, so up to 30 are allowed, and the loop stops as soon
  // as the scene changes.
  for (int i = 0; i < 30 && engine.CurrentSceneIndex() != 4; ++i) Frames(1);
  EXPECT_EQ(engine.CurrentSceneIndex(), 4);  // loaded with the pointer still down
}

// ---- NextBack_Buttons ----

TEST_F(FlowTest, NextBackWithDefaultsLoadsPositionOneAtOnce) {
  NextBack_Buttons* nb = nullptr;
  Build([&](mg::Engine& e) { nb = e.AttachComponent<NextBack_Buttons>(e.CreateObject("Next")); });
  Frames(1);
  // No fields are set, so this goes by the defaults: position 1 and no delay. The message is sent
  // straight to the handler and needs neither camera nor pointer.
  engine.SendByName(nb->Object(), "Press_Button");
  Frames(1);
  EXPECT_EQ(engine.CurrentSceneIndex(), 1);
}

TEST_F(FlowTest, NextBackSecondPressWithinTheDelaySchedulesASecondLoad) {
  auto* spark = Particles("Spark");
  NextBack_Buttons* nb = nullptr;
  Build([&](mg::Engine& e) {
    nb = e.AttachComponent<NextBack_Buttons>(e.CreateObject("Next"));
    nb->sceneNumber = 3;
    // With a delay of 1 second, presses at 0 and 0.5 should load at 1 and 1.5. At 0.95 nothing has
    // loaded yet, and at 1.05 the first press has done its work: the second press does not push it
    // back.
    nb->press_Delay = 1;
    nb->Particles = spark;
    nb->Object()->SetLocalPosition({2, 1, 0});
  });
  Frames(1);
  engine.SendByName(nb->Object(), "Press_Button");
  Seconds(0.5);
  engine.SendByName(nb->Object(), "Press_Button");
  auto sparks = LiveNamed("Spark");
  ASSERT_EQ(sparks.size(), 2u);
  // The burst appears at the button's own place, which is why the button was moved away from the
  // origin.
  EXPECT_EQ(sparks[0]->WorldPosition().x, 2);
  EXPECT_EQ(DrawOrderOf(sparks[0]), 7);
  EXPECT_EQ(ClonesOf("Spark").size(), 2u);
  Seconds(0.45);
  EXPECT_EQ(engine.CurrentSceneIndex(), -1);
  EXPECT_TRUE(engine.HasPendingCall(nb, "Next_Scene"));
  Seconds(0.1);
  EXPECT_EQ(engine.CurrentSceneIndex(), 3);
}

TEST_F(FlowTest, NextBackToAPositionOutsideTheListIsRefused) {
  NextBack_Buttons* nb = nullptr;
  Build([&](mg::Engine& e) {
    nb = e.AttachComponent<NextBack_Buttons>(e.CreateObject("Next"));
    nb->sceneNumber = 40;
  });
  Frames(1);
  engine.SendByName(nb->Object(), "Press_Button");
  Frames(2);
  // The index is -1 until a scene from the list is loaded, so this shows that the refused press
  // left the test's own scene running.
  EXPECT_EQ(engine.CurrentSceneIndex(), -1);
  EXPECT_TRUE(ErrorLogged());
}

// ---- NextBack_Buttons2 ----

TEST_F(FlowTest, LinkButtonDefaultsToTheDeveloperSearch) {
  // Set before the load, because the finished address is already in sceneNumber after the first
  // frame. The space in the value comes out as %20.
  engine.SetSetting("store.developerSearch", "quorvane studio");
  NextBack_Buttons2* link = nullptr;
  Build([&](mg::Engine& e) { link = e.AttachComponent<NextBack_Buttons2>(e.CreateObject("More")); });
  Frames(1);
  EXPECT_EQ(link->sceneNumber, "https://store.example/store/search?q=quorvane%20studio&c=apps&hl=en");
  engine.SendByName(link->Object(), "Press_Button");
  engine.SendByName(link->Object(), "Press_Button");
  auto links = Events("link");
  ASSERT_EQ(links.size(), 2u);  // every press opens it again
  EXPECT_EQ(links[1].detail, link->sceneNumber);
  engine.SendByName(link->Object(), "Next_Scene");  // does nothing
  Frames(1);
  EXPECT_EQ(engine.CurrentSceneIndex(), -1);
  EXPECT_FALSE(ErrorLogged());
}

TEST_F(FlowTest, LinkButtonOpensTheSceneAddressAsGiven) {
  std::vector<std::string> opened;
  engine.SetLinkOpener([&](const std::string& url) { opened.push_back(url); });
  NextBack_Buttons2* link = nullptr;
  Build([&](mg::Engine& e) {
    link = e.AttachComponent<NextBack_Buttons2>(e.CreateObject("More"));
    // The space and the semicolon are there on purpose: an address given by the scene goes to the
    // opener unchanged, without the escaping used for built addresses.
    link->sceneNumber = "https://example.org/a b?x=1;rm";
  });
  Frames(1);
  engine.SendByName(link->Object(), "Press_Button");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a b?x=1;rm"}));
}

TEST_F(FlowTest, EmptyAddressIsRefusedWithALogLine) {
  std::vector<std::string> opened;
  engine.SetLinkOpener([&](const std::string& url) { opened.push_back(url); });
  NextBack_Buttons2* link = nullptr;
  Build([&](mg::Engine& e) { link = e.AttachComponent<NextBack_Buttons2>(e.CreateObject("More")); });
  Frames(1);
  // Cleared after the first frame, when the default address is already in place, so the press
  // really meets an empty one.
  link->sceneNumber.clear();
  engine.SendByName(link->Object(), "Press_Button");
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(Events("link").empty());
  EXPECT_TRUE(ErrorLogged());
}

// ---- store addresses ----

TEST(StoreAddressTest, QueryValuesAreEscaped) {
  // Letters, dots, underscores, hyphens and tildes pass through. The next line holds characters
  // with a meaning in an address, including the percent sign itself, which must become %25 or it
  // would read as the start of an escape.
  EXPECT_EQ(EscapeQueryValue("com.a_b-c~d"), "com.a_b-c~d");
  EXPECT_EQ(EscapeQueryValue("a b&c=d?e#f/g+h%"), "a%20b%26c%3Dd%3Fe%23f%2Fg%2Bh%25");
  // One accented letter is two bytes in UTF-8, and each byte gets its own escape.
  EXPECT_EQ(EscapeQueryValue("\xC3\xA9"), "%C3%A9");
  mg::Engine e;
  // An empty value keeps its name and equals sign. With no parameters at all, as on the next line,
  // the question mark is left out too.
  EXPECT_EQ(StoreAddress(e, "/p", {{"k", "v w"}, {"x", ""}}), "https://store.example/p?k=v%20w&x=");
  EXPECT_EQ(StoreAddress(e, "/p", {}), "https://store.example/p");
}

// ---- sprite cycler ----

class CyclerTest : public FlowTest {
 protected:
  Sprite_Change_Best* cycler = nullptr;
  mg::SpriteImage* image = nullptr;
  std::vector<mg::SpriteImage*> childImages;

  void SetUp() override {
    FlowTest::SetUp();
    // Nine sprites per folder are more than the default cycle uses, so a return to 1 after 5 comes
    // from the limit and not from a missing sprite.
    for (int i = 1; i <= 9; ++i) {
      engine.Assets().Add<mg::Sprite>("Hats/" + std::to_string(i));
      engine.Assets().Add<mg::Sprite>("Bows/" + std::to_string(i));
    }
  }
  // sprite_change on its own object with two children.
  void LoadCycler(const std::function<void(Sprite_Change_Best&)>& setup, bool childImagesToo = true) {
    Build([&](mg::Engine& e) {
      auto* o = e.CreateObject("Hat");
      image = e.AttachComponent<mg::SpriteImage>(o);
      // Starts unshown so that a call can be seen turning the image on as well as giving it a
      // sprite.
      image->shown = false;
      childImages.clear();
      for (int i = 0; i < 2; ++i) {
        auto* c = e.CreateObject("bow" + std::to_string(i), o);
        // With childImagesToo off, the first child still gets an image and the second does not,
        // which makes a call fail halfway through the children.
        if (childImagesToo || i == 0) childImages.push_back(e.AttachComponent<mg::SpriteImage>(c));
      }
      cycler = e.AttachComponent<Sprite_Change_Best>(o);
      cycler->folder_name = "Hats";
      cycler->floder_name1 = "Bows";
      setup(*cycler);
    });
  }
  // Gives the sprite's path, or a marker when there is none, so an empty image can be compared
  // like any other.
  std::string Shows(const mg::SpriteImage* i) const { return i->sprite ? i->sprite->path : "(none)"; }
  void Call() { engine.SendByName(cycler->Object(), "Sprite_Change"); }
};

TEST_F(CyclerTest, DefaultsCycleOneToFiveAndWrap) {
  LoadCycler([](Sprite_Change_Best&) {});
  Frames(1);
  EXPECT_TRUE(engine.GetLog().Contains("not call on start"));
  EXPECT_EQ(image->sprite, nullptr);  // nothing until the first press
  std::vector<std::string> seen;
  // Six calls for five numbers: the sixth has to be back at 1.
  for (int i = 0; i < 6; ++i) {
    Call();
    seen.push_back(Shows(image));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Hats/1", "Hats/2", "Hats/3", "Hats/4", "Hats/5", "Hats/1"}));
  EXPECT_TRUE(image->shown);
  EXPECT_EQ(Shows(childImages[0]), "Bows/1");
  EXPECT_EQ(Shows(childImages[1]), "Bows/1");
  EXPECT_TRUE(engine.GetLog().Contains("ddd5"));
}

TEST_F(CyclerTest, CallOnStartShowsTheFirstNumberOnTheFirstFrame) {
  LoadCycler([](Sprite_Change_Best& c) { c.call_start1_not2 = 1; });
  Frames(1);
  EXPECT_EQ(Shows(image), "Hats/1");
  // The call on the first frame counts like a press, so the next one will show number 2.
  EXPECT_EQ(cycler->NextNumber(), 2);
  EXPECT_FALSE(engine.GetLog().Contains("not call on start"));
}

TEST_F(CyclerTest, SwitchedOnLaterRunsItsFirstFrameThen) {
  LoadCycler([](Sprite_Change_Best& c) {
    c.call_start1_not2 = 1;
    mg::SetComponentEnabled(&c, false);
  });
  // Frames that pass while the component is off do not use up its first frame; that comes when it
  // is switched on.
  Frames(3);
  EXPECT_EQ(image->sprite, nullptr);
  mg::SetComponentEnabled(cycler, true);
  Frames(1);
  EXPECT_EQ(Shows(image), "Hats/1");
}

TEST_F(CyclerTest, PlaceAmongTheParentsChildrenFixesTheNumber) {
  mg::SceneObject* shelf = nullptr;
  Build([&](mg::Engine& e) {
    shelf = e.CreateObject("Shelf");
    for (int i = 1; i <= 4; ++i) {
      auto* o = e.CreateObject("slot" + std::to_string(i), shelf);
      auto* img = e.AttachComponent<mg::SpriteImage>(o);
      // The cycler sits third under the shelf, so its number is 3, and repeated calls stay there
      // instead of counting on.
      if (i == 3) {
        image = img;
        cycler = e.AttachComponent<Sprite_Change_Best>(o);
        cycler->folder_name = "Hats";
        cycler->parent = shelf;
      }
    }
  });
  Frames(1);
  for (int i = 0; i < 3; ++i) {
    Call();
    EXPECT_EQ(Shows(image), "Hats/3");
  }
}

TEST_F(CyclerTest, ChildWithoutImageStopsTheCallBeforeBurstAndCount) {
  auto* spark = Particles("Spark");
  LoadCycler([&](Sprite_Change_Best& c) { c.Particles1 = spark; }, false);
  Frames(1);
  Call();
  // A call works in order: own image, children, burst, count. It fails at the second child, so the
  // first two images have changed already, but there is no burst and the next call will try number
  // 1 again.
  EXPECT_EQ(Shows(image), "Hats/1");
  EXPECT_EQ(Shows(childImages[0]), "Bows/1");
  EXPECT_TRUE(ErrorLogged());
  EXPECT_TRUE(ClonesOf("Spark").empty());
  EXPECT_EQ(cycler->NextNumber(), 1);
}

TEST_F(CyclerTest, MissingSpritesLeaveImagesEmptyAndAnUnsetFolderGivesSlashPaths) {
  // A path is folder, slash, number, so a cleared folder name asks for "/1". This asset makes that
  // lookup succeed.
  engine.Assets().Add<mg::Sprite>("/1");
  LoadCycler([](Sprite_Change_Best& c) {
    c.folder_name.clear();
    c.floder_name1 = "Nowhere";
    // The limit itself is not shown: 3 gives the numbers 1 and 2, then 1 again.
    c.limit_sprite = 3;
  });
  // The child starts with a sprite, so ending up empty proves that a failed lookup clears the
  // image and does not leave the old one.
  childImages[0]->SetSprite(engine.Assets().Find<mg::Sprite>("Bows/4"));
  Frames(1);
  Call();
  EXPECT_EQ(Shows(image), "/1");
  EXPECT_EQ(Shows(childImages[0]), "(none)");  // "Nowhere/1" is not there: emptied
  Call();
  EXPECT_EQ(Shows(image), "(none)");  // no "/2"
  EXPECT_TRUE(engine.GetLog().Contains("ddd2"));
  EXPECT_EQ(cycler->NextNumber(), 1);  // the call went through and wrapped
  EXPECT_FALSE(ErrorLogged());
}

TEST_F(CyclerTest, OwnButtonIsAimedAtTheCycler) {
  auto* spark = Particles("Spark");
  Build([&](mg::Engine& e) {
    Camera(e);
    auto* o = e.CreateObject("Hat");
    e.AttachComponent<mg::SpriteImage>(o);
    auto* b = e.AttachComponent<SpriteButton>(o);
    b->ActionDown = "Other";
    cycler = e.AttachComponent<Sprite_Change_Best>(o);
    cycler->folder_name = "Hats";
    cycler->Particles1 = spark;
    mg::SetComponentEnabled(cycler, false);  // set up even while switched off
  });
  // Checked before any frame has run: the button is redirected from "Other" during the build,
  // although the cycler is switched off. The press further down shows that its message still
  // reaches the disabled component.
  auto* b = cycler->Object()->FindComponent<SpriteButton>();
  EXPECT_EQ(b->ActionDown, "Sprite_Change");
  EXPECT_EQ(b->targetObject.Get(), cycler->Object());
  Frames(2);
  engine.GetInput().PointerDown(engine.Config().screenSize * 0.5f);
  Frames(10);
  EXPECT_EQ(Shows(cycler->Object()->FindComponent<mg::SpriteImage>()), "Hats/1");
  ASSERT_EQ(LiveNamed("Spark").size(), 1u);
  EXPECT_EQ(DrawOrderOf(LiveNamed("Spark")[0]), 7);
}

TEST_F(CyclerTest, NoButtonIsAttached) {
  LoadCycler([](Sprite_Change_Best&) {});
  Frames(2);
  // The cycler redirects a button it finds but does not add one, unlike the self-wiring scripts
  // above.
  EXPECT_EQ(cycler->Object()->FindComponent<SpriteButton>(), nullptr);
}

// ---- show/hide button ----

class ShowHideTest : public FlowTest {
 protected:
  SetActiveAndDeAective* sh = nullptr;
  mg::SceneObject *a = nullptr, *b = nullptr, *c = nullptr, *group = nullptr, *btn = nullptr;
  // The setup runs inside the build, after the objects exist, so it can put them into the lists.
  // The frame afterwards gives the script time to attach its button.
  void Load(const std::function<void()>& setup) {
    Build([&](mg::Engine& e) {
      Camera(e);
      a = e.CreateObject("a");
      b = e.CreateObject("b");
      c = e.CreateObject("c");
      mg::SetObjectActive(c, false);
      group = e.CreateObject("group");
      e.CreateObject("g1", group);
      e.CreateObject("g2", group);
      btn = e.CreateObject("Toggle");
      sh = e.AttachComponent<SetActiveAndDeAective>(btn);
      setup();
    });
    Frames(1);
  }
  void Press() { engine.SendByName(btn, "Active_Deactive"); }
};

TEST_F(ShowHideTest, HidesThenShowsAndEveryPressRepeats) {
  auto* spark = Particles("Spark");
  Load([&] {
    sh->deactive_list = {a, b};
    sh->active_list = {c, b};  // in both lists: ends shown
    sh->Particles = spark;
  });
  auto* button = btn->FindComponent<SpriteButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->ActionDown, "Active_Deactive");
  EXPECT_EQ(button->targetObject.Get(), btn);
  Press();
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_TRUE(b->ActiveSelf());
  EXPECT_TRUE(c->ActiveSelf());
  // Shown again by hand to tell repeating from toggling: the second press must hide it once more,
  // and it also makes a second burst.
  mg::SetObjectActive(a, true);
  Press();
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(ClonesOf("Spark").size(), 2u);
}

TEST_F(ShowHideTest, ChildrenOfTheFillObjectReplaceTheHideList) {
  Load([&] {
    // A filled list and a fill object together: the group's children take the list's place, so "a"
    // stays visible. The group itself is not hidden, just what is under it.
    sh->deactive_list = {a};
    sh->auto_array_fill = group;
  });
  Press();
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_FALSE(group->ChildAt(0)->ActiveSelf());
  EXPECT_FALSE(group->ChildAt(1)->ActiveSelf());
  EXPECT_TRUE(group->ActiveSelf());
}

TEST_F(ShowHideTest, ButtonInItsOwnHideListHidesItself) {
  // The button is switched off in the middle of its own press handler, and that must not raise an
  // error.
  Load([&] { sh->deactive_list = {btn}; });
  Press();
  EXPECT_FALSE(btn->ActiveSelf());
  EXPECT_FALSE(ErrorLogged());
}

TEST_F(ShowHideTest, MissingEntriesAreSkipped) {
  Load([&] {
    // Two kinds of missing entry: a null from the start in the hide list, and in the show list an
    // object destroyed after loading. The entry after the null must still be hidden.
    sh->deactive_list = {nullptr, a};
    sh->active_list = {c};
  });
  mg::DestroyObject(c);
  Frames(1);
  Press();
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(ErrorLogged());
}

TEST_F(ShowHideTest, ExistingButtonKeepsItsCamera) {
  mg::SceneCamera* other = nullptr;
  Build([&](mg::Engine& e) {
    Camera(e);
    auto* oc = e.CreateObject("Other Camera");
    other = e.AttachComponent<mg::SceneCamera>(oc);
    btn = e.CreateObject("Toggle");
    // This script sets the action but leaves a camera already chosen in place, whereas the
    // self-wiring scripts replace it.
    e.AttachComponent<SpriteButton>(btn)->viewCamera = other;
    sh = e.AttachComponent<SetActiveAndDeAective>(btn);
  });
  Frames(1);
  EXPECT_EQ(btn->FindComponent<SpriteButton>()->viewCamera.Get(), other);
  EXPECT_EQ(btn->FindComponent<SpriteButton>()->ActionDown, "Active_Deactive");
}

}  // namespace
