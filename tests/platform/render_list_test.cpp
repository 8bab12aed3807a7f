/*
 * Builds small scenes in code, lets RenderList turn them into draw items and checks the items:
 * their order, what is left out, colour, corners, and the data that sprites, text, lines and
 * bursts carry. The fixture adds two sprite assets before each test. Its Names and Only rebuild
 * the list on every call, so a change made to an object shows at the next look. Where time
 * matters, the tests run the engine between two looks.
 */
#include "platform/render_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine.h"
#include "platform/media.h"

using namespace mg;

namespace {

// A scene built in code: a few sprites under a parent, one kept object, one per drawing kind.
struct RenderScene : ::testing::Test {
  Engine engine;
  RenderList list;
  // Both sprites are added to the engine's assets in SetUp, and nothing here deletes them.
  // GoogleTest makes a new fixture for each test, so changes to them do not carry over.
  Sprite* box = nullptr;
  Sprite* pivoted = nullptr;

  void SetUp() override {
    box = engine.Assets().Add<Sprite>("art/box");
    box->size = {2, 1};
    box->color = {0.5f, 1, 1, 1};
    pivoted = engine.Assets().Add<Sprite>("art/pivoted");
    pivoted->size = {1, 2};
    pivoted->pivot = {0, 0};
  }
  // Returns the component so that a test can go on changing it after the scene is loaded.
  SpriteImage* Image(SceneObject* o, const Sprite* s, int order) {
    auto* img = engine.AttachComponent<SpriteImage>(o);
    img->sprite = s;
    img->drawOrder = order;
    return img;
  }
  std::vector<std::string> Names() {
    list.Build(engine);
    std::vector<std::string> out;
    for (const DrawItem& d : list.Items()) out.push_back(d.object->Name());
    return out;
  }
  // The reference points into the list, so it has to be read before the next Build.
  const DrawItem& Only() {
    list.Build(engine);
    // An ASSERT needs a void function, so this only records the failure; at() then throws if the
    // list is empty.
    EXPECT_EQ(list.Items().size(), 1u);
    return list.Items().at(0);
  }
};

void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// Order -1 comes first and 5 last, so the parent a is drawn after its own child a1. The object
// named kept is created before c but goes behind the scene's objects among equals.
TEST_F(RenderScene, DrawOrderFirstThenTreeOrderWithKeptObjectsLast) {
  engine.LoadSceneFrom([&](Engine& en) {
    SceneObject* a = en.CreateObject("a");
    Image(a, box, 5);
    SceneObject* a1 = en.CreateObject("a1", a);
    Image(a1, box, 0);
    SceneObject* b = en.CreateObject("b");
    Image(b, box, 0);
    SceneObject* kept = en.CreateObject("kept");
    Image(kept, box, 0);
    en.KeepAcrossScenes(kept);
    SceneObject* c = en.CreateObject("c");
    Image(c, box, -1);
  });
  // Ties keep tree order: a1 (child of a) before b; the kept object after the scene's.
  EXPECT_EQ(Names(), (std::vector<std::string>{"c", "a1", "b", "kept", "a"}));
}

TEST_F(RenderScene, LeavesOutWhatIsNotShown) {
  struct Case {
    const char* what;
    std::function<void(SceneObject*, SpriteImage*)> change;
  };
  // Each case changes one thing about the child or its parent; the object named other is untouched
  // and has to stay in the list.
  const std::vector<Case> cases = {
      {"object inactive", [&](SceneObject* o, SpriteImage*) { engine.SetObjectActive(o, false); }},
      {"parent inactive", [&](SceneObject* o, SpriteImage*) { engine.SetObjectActive(o->Parent(), false); }},
      {"component disabled", [&](SceneObject*, SpriteImage* i) { engine.SetComponentEnabled(i, false); }},
      {"sprite hidden", [&](SceneObject*, SpriteImage* i) { i->shown = false; }},
      {"no sprite", [&](SceneObject*, SpriteImage* i) { i->sprite = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* child = nullptr;
    SpriteImage* img = nullptr;
    // A new scene for each case, so one change cannot hide the child in the next.
    engine.LoadSceneFrom([&](Engine& en) {
      SceneObject* parent = en.CreateObject("parent");
      child = en.CreateObject("child", parent);
      img = Image(child, box, 0);
      Image(en.CreateObject("other"), box, 0);
    });
    // Shows that the child was drawn before the change, so its absence afterwards comes from the
    // change.
    ASSERT_EQ(Names(), (std::vector<std::string>{"child", "other"}));
    c.change(child, img);
    EXPECT_EQ(Names(), (std::vector<std::string>{"other"}));
  }
}

TEST_F(RenderScene, ColourIsAssetTimesComponentTimesTint) {
  engine.LoadSceneFrom([&](Engine& en) {
    SceneObject* o = en.CreateObject("o");
    Image(o, box, 0)->color = {1, 0.5f, 1, 0.5f};
    o->SetTint({0.5f, 1, 0.25f, 0.5f});
  });
  // The first factor in each product is the box's own colour, {0.5, 1, 1, 1} from SetUp.
  const Color c = Only().color;
  EXPECT_FLOAT_EQ(c.r, 0.25f);  // 0.5 x 1 x 0.5
  EXPECT_FLOAT_EQ(c.g, 0.5f);   // 1 x 0.5 x 1
  EXPECT_FLOAT_EQ(c.b, 0.25f);  // 1 x 1 x 0.25
  EXPECT_FLOAT_EQ(c.a, 0.25f);  // 1 x 0.5 x 0.5
}

TEST_F(RenderScene, CornersFollowTheWholeTransformChain) {
  SceneObject* parent = nullptr;
  SceneObject* child = nullptr;
  engine.LoadSceneFrom([&](Engine& en) {
    parent = en.CreateObject("parent");
    child = en.CreateObject("child", parent);
    Image(child, pivoted, 0);
  });
  // Each row holds the parent's position, angles and scale, then the child's. In the last row the
  // child's x scale of -1 and the parent's half turn about y cancel out in x: the point (1, 0, 0)
  // goes to (-1, 0, 0) and back.
  const std::vector<std::tuple<const char*, Vec3, Vec3, Vec3, Vec3, Vec3, Vec3>> cases = {
      {"identity", {}, {}, {1, 1, 1}, {}, {}, {1, 1, 1}},
      {"moved", {3, -2, 0}, {}, {1, 1, 1}, {1, 1, 5}, {}, {1, 1, 1}},
      {"turned 90", {}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {}, {1, 1, 1}},
      {"scaled and turned", {2, 0, 0}, {0, 0, 30}, {2, 0.5f, 1}, {1, 1, 0}, {0, 0, -75}, {1.5f, 3, 1}},
      {"flipped about y", {}, {0, 180, 0}, {1, 1, 1}, {}, {}, {-1, 1, 1}},
  };
  for (auto& [what, pp, pa, ps, cp, ca, cs] : cases) {
    SCOPED_TRACE(what);
    parent->SetLocalPosition(pp);
    parent->SetLocalAngles(pa);
    parent->SetLocalScale(ps);
    child->SetLocalPosition(cp);
    child->SetLocalAngles(ca);
    child->SetLocalScale(cs);
    const DrawItem& d = Only();
    // Pivot (0, 0), size (1, 2): the local rectangle is (0, 0) .. (1, 2).
    const Vec3 local[4] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}};
    // The corners run round the rectangle, so 0 and 2 are opposite each other. TransformPoint
    // gives the expected place through the same parent and child.
    for (int i = 0; i < 4; ++i) ExpectNear(d.corners[i], child->TransformPoint(local[i]));
  }
}

TEST_F(RenderScene, AtlasSpriteShowsItsAnimatorFrameWhilePlayingAndTheLastFrameWhenDone) {
  auto* set = engine.Assets().Add<SpriteSet>("art/set");
  Sprite* s0 = engine.Assets().Add<Sprite>("art/s0");
  Sprite* s1 = engine.Assets().Add<Sprite>("art/s1");
  Sprite* s2 = engine.Assets().Add<Sprite>("art/s2");
  set->sprites = {s0, s1, s2};
  set->names = {"s0", "s1", "s2"};
  auto* clip = engine.Assets().Add<FrameClip>("art/clip");
  // Clip frames are positions in the set: 1 and 2 mean s1 and s2. At 2 frames a second each lasts
  // half a second.
  clip->frames = {1, 2};
  clip->fps = 2;
  clip->loop = false;
  FrameAnimator* anim = nullptr;
  engine.LoadSceneFrom([&](Engine& en) {
    SceneObject* o = en.CreateObject("o");
    auto* atlas = en.AttachComponent<AtlasSprite>(o);
    atlas->spriteSet = set;
    atlas->spriteId = 0;
    anim = en.AttachComponent<FrameAnimator>(o);
    anim->clips = {clip};
  });
  EXPECT_EQ(Only().sprite, s0);  // not played: the atlas sprite's own
  anim->Play();
  EXPECT_EQ(Only().sprite, s1);
  // 0.6 s is past the first half second, so the second frame shows.
  engine.Run(0.6f, 0.1f);
  EXPECT_EQ(Only().sprite, s2);
  // 2.6 s in all, well beyond the clip's one second, and the clip does not loop.
  engine.Run(2.0f, 0.1f);
  EXPECT_EQ(Only().sprite, s2);  // ran out: holds its last frame
  // Stopping gives the picture back to spriteId 0, unlike running out.
  anim->Stop();
  EXPECT_EQ(Only().sprite, s0);
}

TEST_F(RenderScene, TextLineAndBurstItems) {
  ParticleEmitter* em = nullptr;
  engine.LoadSceneFrom([&](Engine& en) {
    SceneObject* t = en.CreateObject("text");
    auto* text = en.AttachComponent<BitmapText>(t);
    text->text = "12";
    text->charWidth = 0.5f;
    text->lineHeight = 0.8f;
    text->color = {1, 0, 0, 1};
    text->drawOrder = 1;
    SceneObject* l = en.CreateObject("line");
    auto* line = en.AttachComponent<Polyline>(l);
    line->points = {{0, 0, 0}, {1, 2, 0}, {3, 2, -20}};
    line->width = 0.2f;
    line->drawOrder = 2;
    SceneObject* e = en.CreateObject("burst");
    e->SetLocalPosition({4, 4, 0});
    em = en.AttachComponent<ParticleEmitter>(e);
    em->duration = 1;
    em->drawOrder = 3;
  });
  // The draw orders 1, 2 and 3 fix the places in the list: text, line, burst.
  list.Build(engine);
  ASSERT_EQ(list.Items().size(), 2u);  // the emitter is not playing
  const DrawItem& text = list.Items()[0];
  EXPECT_EQ(text.kind, DrawKind::Text);
  EXPECT_EQ(*text.text, "12");
  // Two characters of 0.5 make the text 1 wide, and it is 0.8 high; centred on the object, it
  // spans -0.5 to 0.5 and -0.4 to 0.4.
  ExpectNear(text.corners[0], {-0.5f, -0.4f, 0});
  ExpectNear(text.corners[2], {0.5f, 0.4f, 0});
  const DrawItem& line = list.Items()[1];
  EXPECT_EQ(line.kind, DrawKind::Line);
  ASSERT_EQ(line.pointCount, 3u);
  // A line's points lie in an array of the list, and the item holds only where they start and how
  // many there are. The z of -20 is kept.
  ExpectNear(list.Points()[line.firstPoint + 2], {3, 2, -20});
  EXPECT_FLOAT_EQ(line.width, 0.2f);

  em->Play();
  // Five steps of 0.05 s give the age of 0.25 checked below.
  engine.Run(0.25f, 0.05f);
  list.Build(engine);
  ASSERT_EQ(list.Items().size(), 3u);
  const DrawItem& burst = list.Items()[2];
  EXPECT_EQ(burst.kind, DrawKind::Burst);
  EXPECT_NEAR(burst.age, 0.25f, 1e-4f);
  // The middle of two opposite corners is the centre of the burst, which is the emitter's
  // position.
  ExpectNear((burst.corners[0] + burst.corners[2]) * 0.5f, {4, 4, 0});
  // 1.25 s in all is past the duration of 1, so the item goes away without a call to stop it.
  engine.Run(1.0f, 0.05f);
  list.Build(engine);
  EXPECT_EQ(list.Items().size(), 2u);  // finished
}

TEST_F(RenderScene, ObjectsRemovedAtTheEndOfTheFrameAreGone) {
  SceneObject* doomed = nullptr;
  engine.LoadSceneFrom([&](Engine& en) {
    doomed = en.CreateObject("doomed");
    Image(doomed, box, 0);
    Image(en.CreateObject("stays"), box, 0);
  });
  engine.DestroyObject(doomed);
  // The list is built after the step that ends the frame, so it must hold no item for the removed
  // object.
  engine.Step(0.016f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"stays"}));
}

}  // namespace
