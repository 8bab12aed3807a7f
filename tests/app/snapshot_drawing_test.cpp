// The snapshot's account of what each drawing looks like on screen: the sprite and colour it
// is drawn with and whether this frame shows it.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/render_list.h"
#include "platform/snapshot.h"
#include "platform/tween.h"
#include "scene_play.h"

namespace {

using json = nlohmann::json;
using namespace mg;

constexpr float kDt = 1.0f / 60;

struct DrawnScene : ::testing::Test {
  Engine engine;
  Sprite* box = nullptr;
  SpriteSet* needleSet = nullptr;
  FrameClip* push = nullptr;
  SceneObject* camera = nullptr;

  void SetUp() override {
    engine.GetTrace().SetEnabled(false);
    box = engine.Assets().Add<Sprite>("art/box");
    box->size = {2, 2};
    box->color = {0.5f, 0.5f, 0.5f, 1};  // the placeholder's fill, not part of the drawn colour
    needleSet = engine.Assets().Add<SpriteSet>("art/needle");
    for (const char* name : {"needle_0", "needle_1", "needle_2"}) {
      needleSet->sprites.push_back(engine.Assets().Add<Sprite>(std::string("art/") + name));
      needleSet->names.emplace_back(name);
    }
    push = engine.Assets().Add<FrameClip>("art/needle_push");
    push->frames = {0, 1, 2};
    push->fps = 2;
    push->loop = false;
  }

  // The camera at the origin sees x -8.89 to 8.89 and y -5 to 5.
  void Load(const std::function<void(Engine&)>& more) {
    engine.LoadSceneFrom([&](Engine& en) {
      camera = en.CreateObject("Main Camera");
      camera->SetLocalPosition({0, 0, -10});
      en.AttachComponent<SceneCamera>(camera)->main = true;
      more(en);
    });
  }
  SpriteImage* Image(SceneObject* o, Color color = {}) {
    auto* img = engine.AttachComponent<SpriteImage>(o);
    img->sprite = box;
    img->color = color;
    return img;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  json Object(const std::string& path) {
    json s = json::parse(SnapshotJson(engine));
    for (const json& o : s["objects"])
      if (o["path"] == path) return o;
    ADD_FAILURE() << "no " << path;
    return json::object();
  }
};

void ExpectColor(const json& got, Color want) {
  ASSERT_EQ(got.size(), 4u) << got;
  const float w[4] = {want.r, want.g, want.b, want.a};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i].get<double>(), w[i], 1e-4) << got;
}

TEST_F(DrawnScene, TheSpriteDrawnIsTheFrameTheAnimatorShows) {
  AtlasSprite* atlas = nullptr;
  FrameAnimator* anim = nullptr;
  Load([&](Engine& en) {
    SceneObject* needle = en.CreateObject("needle");
    atlas = en.AttachComponent<AtlasSprite>(needle);
    atlas->spriteSet = needleSet;
    anim = en.AttachComponent<FrameAnimator>(needle);
    anim->clips = {push};
  });
  Steps(1);
  json o = Object("needle");
  EXPECT_EQ(o["sprite"], "art/needle_0");
  EXPECT_EQ(o["drawn_sprite"], "art/needle_0")
      << "an animator that never played shows nothing of its own";

  anim->Play();
  Steps(36);  // 0.6 s into a clip of 2 frames a second
  o = Object("needle");
  EXPECT_EQ(o["sprite"], "art/needle_0") << "the sprite's own frame stays as it was";
  EXPECT_EQ(o["drawn_sprite"], "art/needle_1");

  Steps(120);
  EXPECT_EQ(Object("needle")["drawn_sprite"], "art/needle_2")
      << "a clip run out holds its last frame";

  anim->Stop();
  atlas->ChooseSprite(1);
  Steps(1);
  o = Object("needle");
  EXPECT_EQ(o["sprite"], "art/needle_1");
  EXPECT_EQ(o["drawn_sprite"], "art/needle_1");
}

TEST_F(DrawnScene, TheColourDrawnIsTheColourUnderTheTintAChildGetsFromATween) {
  SceneObject* lamp = nullptr;
  SceneObject* shade = nullptr;
  Load([&](Engine& en) {
    lamp = en.CreateObject("lamp");
    Image(lamp, {1, 1, 1, 0.8f});
    shade = en.CreateObject("shade", lamp);
    Image(shade, {0.5f, 1, 0.25f, 1});
  });
  Steps(1);
  TweenColor(lamp, TweenRequest().Alpha(0).Time(1).Ease(Easing::Linear));
  Steps(30);
  json o = Object("lamp/shade");
  ExpectColor(o["color"], {0.5f, 1, 0.25f, 1});
  const float alpha = o["tint"][3].get<float>();
  EXPECT_NEAR(alpha, 0.5f, 0.02f) << "half way through the fade";
  ExpectColor(o["drawn_color"], {0.5f, 1, 0.25f, alpha});
  ExpectColor(Object("lamp")["drawn_color"], {1, 1, 1, 0.8f * alpha});
  EXPECT_EQ(o["drawn"], true) << "a fading drawing is still drawn";

  // The window draws the sprite's own colour under the same colour.
  RenderList list;
  list.Build(engine);
  for (const DrawItem& d : list.Items())
    if (d.object == shade) {
      const Color c = d.color;
      json drawn = o["drawn_color"];
      EXPECT_NEAR(c.r, 0.5 * drawn[0].get<double>(), 1e-4);
      EXPECT_NEAR(c.a, drawn[3].get<double>(), 1e-4);
    }
}

TEST_F(DrawnScene, ABurstIsDrawnWhileItPlaysInItsObjectsTint) {
  ParticleEmitter* flame = nullptr;
  Load([&](Engine& en) {
    SceneObject* o = en.CreateObject("flame");
    o->SetTint({1, 0.5f, 0, 0.75f});
    flame = en.AttachComponent<ParticleEmitter>(o);
    flame->loop = true;
  });
  Steps(1);
  json o = Object("flame");
  EXPECT_EQ(o["drawn"], false);
  EXPECT_EQ(o["color"], nullptr);
  EXPECT_EQ(o["drawn_sprite"], nullptr);
  ExpectColor(o["drawn_color"], {1, 0.5f, 0, 0.75f});
  flame->Play();
  Steps(1);
  EXPECT_EQ(Object("flame")["drawn"], true);
  flame->Stop();
  Steps(1);
  EXPECT_EQ(Object("flame")["drawn"], false);
}

// One 2 x 2 sprite "box" at the origin, changed in one way: whether the frame shows it.
struct Seen {
  const char* what;
  std::function<void(Engine&, SceneObject* box, SpriteImage* img, SceneObject* camera)> change;
  bool drawn;
};

void PrintTo(const Seen& c, std::ostream* os) { *os << c.what; }

class DrawnOrNot : public DrawnScene, public ::testing::WithParamInterface<Seen> {};

TEST_P(DrawnOrNot, AsTheWindowWouldShowIt) {
  SceneObject* boxObject = nullptr;
  SpriteImage* img = nullptr;
  Load([&](Engine& en) {
    SceneObject* holder = en.CreateObject("holder");
    boxObject = en.CreateObject("box", holder);
    img = Image(boxObject);
  });
  GetParam().change(engine, boxObject, img, camera);
  Steps(1);
  json o = Object("holder/box");
  EXPECT_EQ(o["drawn"], GetParam().drawn) << GetParam().what;
  EXPECT_EQ(o["drawn_sprite"], "art/box") << "the sprite is named whether or not it is drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawnOrNot,
    ::testing::Values(Seen{"as is", [](Engine&, SceneObject*, SpriteImage*, SceneObject*) {}, true},
                      Seen{"right of the view",
                           [](Engine&, SceneObject* b, SpriteImage*, SceneObject*) {
                             b->SetLocalPosition({20, 0, 0});
                           },
                           false},
                      Seen{"reaching into the view",
                           [](Engine&, SceneObject* b, SpriteImage*, SceneObject*) {
                             b->SetLocalPosition({9.5f, 0, 0});
                           },
                           true},
                      Seen{"just past the view's edge",
                           [](Engine&, SceneObject* b, SpriteImage*, SceneObject*) {
                             b->SetLocalPosition({10, 0, 0});
                           },
                           false},
                      Seen{"below the view",
                           [](Engine&, SceneObject* b, SpriteImage*, SceneObject*) {
                             b->SetLocalPosition({0, -6.5f, 0});
                           },
                           false},
                      Seen{"carried into the view by its parent",
                           [](Engine&, SceneObject* b, SpriteImage*, SceneObject*) {
                             b->SetLocalPosition({20, 0, 0});
                             b->Parent()->SetLocalPosition({-20, 0, 0});
                           },
                           true},
                      Seen{"the camera moved away",
                           [](Engine&, SceneObject*, SpriteImage*, SceneObject* cam) {
                             cam->SetLocalPosition({30, 0, -10});
                           },
                           false},
                      Seen{"a wider camera",
                           [](Engine&, SceneObject* b, SpriteImage*, SceneObject* cam) {
                             b->SetLocalPosition({20, 0, 0});
                             cam->FindComponent<SceneCamera>()->orthographicSize = 20;
                           },
                           true},
                      Seen{"no main camera",
                           [](Engine& en, SceneObject*, SpriteImage*, SceneObject* cam) {
                             en.SetObjectActive(cam, false);
                           },
                           false},
                      Seen{"its parent inactive",
                           [](Engine& en, SceneObject* b, SpriteImage*, SceneObject*) {
                             en.SetObjectActive(b->Parent(), false);
                           },
                           false},
                      Seen{"the drawing disabled",
                           [](Engine& en, SceneObject*, SpriteImage* img, SceneObject*) {
                             en.SetComponentEnabled(img, false);
                           },
                           false},
                      Seen{"the drawing hidden",
                           [](Engine&, SceneObject*, SpriteImage* img, SceneObject*) {
                             img->shown = false;
                           },
                           false},
                      Seen{"fully transparent",
                           [](Engine&, SceneObject* b, SpriteImage*, SceneObject*) {
                             b->SetTint({1, 1, 1, 0});
                           },
                           true}),
    [](const auto& info) {
      std::string name;
      for (char c : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      return name;
    });

TEST_F(DrawnScene, ATextWithoutCharactersIsNotDrawn) {
  BitmapText* text = nullptr;
  Load([&](Engine& en) { text = en.AttachComponent<BitmapText>(en.CreateObject("label")); });
  Steps(1);
  EXPECT_EQ(Object("label")["drawn"], false);
  text->SetText("12");
  Steps(1);
  json o = Object("label");
  EXPECT_EQ(o["drawn"], true);
  EXPECT_EQ(o["drawn_sprite"], nullptr);
}

// The shipped surgery: the syringe slides in from off screen, is dragged onto the shoulder and
// pushes, its animator running through the full, half and empty frames.
class SyringePlay : public sceneplay::ScenePlay {};

TEST_F(SyringePlay, TheSnapshotSeesThePushAndTheSlideIn) {
  PlayInput(2, "patient_care/surgery_play.input", 11, {6, 9.25, 10, 11});
  const char* frames[] = {"surgery/syringe_full", "surgery/syringe_full", "surgery/syringe_half",
                          "surgery/syringe_empty"};
  for (size_t i = 0; i < 4; ++i) {
    json syringe = ObjectAt(Snapshot(i), "edge_right/syringe");
    EXPECT_EQ(syringe["sprite"], "surgery/syringe_full") << i;
    EXPECT_EQ(syringe["drawn_sprite"], frames[i]) << i;
    EXPECT_EQ(syringe["drawn"], i > 0)
        << "off screen to the right at first: " << syringe["world_position"];
  }
}

}  // namespace
