#include "platform/scene_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/physics2d.h"
#include "platform/script.h"
#include "platform/shapes.h"

namespace loadertest {

// The list lives as long as the program, so tests clear it before they start and again between the
// stages they compare.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Notes its hooks with what its reference fields held at that moment.
class LoaderProbe : public mg::ObjectScript {
  MG_CLASS(LoaderProbe, mg::ObjectScript)
 public:
  std::string label;
  int number = 0;
  // An object, a component and a list of objects: the three shapes of reference field that the
  // JSON below fills by id, path or template.
  mg::Ref<mg::SceneObject> target;
  mg::Ref<mg::SpriteImage> image;
  std::vector<mg::Ref<mg::SceneObject>> targets;
  // Makes the probe keep its own object across scene switches, from inside OnCreated.
  bool keep = false;
  void OnCreated() override {
    // Gives entries such as "created germ ->eye img:a". An empty reference adds nothing, so one
    // that was filled in too late shows up as missing text.
    Journal().push_back("created " + label + (target ? " ->" + target->Name() : "") +
                        (image ? " img:" + image->Object()->Name() : ""));
    if (keep) mg::KeepAcrossScenes(Self());
  }
  void OnFirstFrame() override { Journal().push_back("first " + label); }
  // These names are the keys allowed under "fields" in the JSON; a key that a class does not list
  // is a load error.
  static void Describe(mg::ClassBuilder<LoaderProbe>& c) {
    c.Field("label", &LoaderProbe::label)
        .Field("number", &LoaderProbe::number)
        .Field("target", &LoaderProbe::target)
        .Field("image", &LoaderProbe::image)
        .Field("targets", &LoaderProbe::targets)
        .Field("keep", &LoaderProbe::keep);
  }
};

// Has to run before any data is parsed, because the loader looks component types up by name and
// refuses unknown ones. It runs again for every test, so registering the same class twice must do
// no harm.
void RegisterClasses() {
  mg::RegisterPlatformClasses();
  mg::ClassInfoOf<LoaderProbe>();
}

using Files = std::map<std::string, std::string>;

// A small game that uses every part of the format.
Files BaseFiles() {
  Files f;
  // The place in the scene list is the index used by LoadScene: "first" is 0 and "second" is 1.
  // The settings are a text, a boolean and a number on purpose of the later check that all three
  // are read back as text.
  f["game.json"] = R"({
    "format": 1,
    "settings": {"store.host": "store.example.com", "consent.under_age": false, "limit": 3},
    "assets": ["assets.json"],
    "templates": ["templates.json"],
    "scenes": [{"name": "first", "file": "one.json"}, {"name": "second", "file": "two.json"}]
  })";
  // The set's order gives the sprite ids, so "a" is 0 and "b" is 1. The last sprite shares the
  // folder "Germs" with the templates, which lets a test tell a folder's templates from its other
  // assets.
  f["assets.json"] = R"({"assets": [
    {"kind": "sprite", "path": "s/box", "size": [2, 1], "pivot": [0, 0]},
    {"kind": "sprite", "path": "s/tri", "outline": [[0, 1], [1, -1], [-1, -1]], "color": "#ff000080"},
    {"kind": "sprite_set", "path": "set/faces", "sprites": [{"name": "a", "sprite": "s/box"}, {"name": "b", "sprite": "s/tri"}]},
    {"kind": "frame_clip", "path": "clip/blink", "frames": [1, 0], "fps": 4, "loop": false},
    {"kind": "sound", "path": "snd/pop", "length": 0.25, "loop": true},
    {"kind": "sprite", "path": "Germs/pic"}
  ]})";
  // g2 stands before g1, so file order and name order differ when the folder is listed. The probe
  // in g1 refers to its own child by path and to its own sprite by id; both have to be resolved
  // again inside each copy.
  f["templates.json"] = R"({"templates": [
    {"id": "g2", "asset_path": "Germs/2", "name": "germ2",
     "components": [{"type": "SpriteImage", "fields": {"sprite": "s/tri"}}]},
    {"id": "g1", "asset_path": "Germs/1", "name": "germ1", "tag": "germs_tag", "scale": [2, 2, 1],
     "components": [
       {"type": "SpriteImage", "id": "skin", "fields": {"sprite": "s/box"}},
       {"type": "LoaderProbe", "fields": {"label": "germ", "target": {"path": "germ1/eye"}, "image": {"ref": "skin"}}}
     ],
     "children": [{"name": "eye", "position": [0.5, 0, 0]}]}
  ]})";
  // Several references point at things written further down: root at its child, spring at bodies.
  // The polygon stands before the sprite whose outline it takes. The second instance of g1 has no
  // name, a tag of its own, and an extra component and child.
  f["one.json"] = R"({
    "templates": [{"id": "spark", "name": "spark", "components": [{"type": "ParticleEmitter"}]}],
    "objects": [
      {"name": "Main Camera", "position": [0, 0, -10],
       "components": [{"type": "SceneCamera", "fields": {"main": true}}]},
      {"id": "root", "name": "root", "tag": "Finish", "position": [1, 2, 3], "rotation": [0, 0, 90],
       "scale": [2, 2, 1], "tint": [1, 0.5, 0.25, 0.5],
       "components": [
         {"type": "LoaderProbe", "fields": {"label": "root", "number": -7, "target": {"ref": "kid"},
           "targets": [{"ref": "kid"}, null, {"path": "root/kid/grandkid"}, {"template": "spark"}]}},
         {"type": "SpriteImage", "id": "pic", "enabled": false, "fields": {"sprite": "s/box", "color": [0, 1, 0], "drawOrder": 4}}
       ],
       "children": [
         {"id": "kid", "name": "kid", "active": false,
          "components": [{"type": "LoaderProbe", "fields": {"label": "kid", "image": {"ref": "pic"}}}],
          "children": [{"name": "grandkid"}]}
       ]},
      {"name": "shapes",
       "components": [
         {"type": "PolygonShape2D"},
         {"type": "SpriteImage", "fields": {"sprite": "s/tri"}},
         {"type": "BoxShape2D", "fields": {"size": [4, 4]}},
         {"type": "AtlasSprite", "fields": {"spriteSet": "set/faces", "spriteId": 1}},
         {"type": "FrameAnimator", "fields": {"clips": ["clip/blink", null]}},
         {"type": "SoundPlayer", "fields": {"clip": "snd/pop", "PlayOnStart": false}}
       ]},
      {"id": "spring", "name": "spring",
       "components": [{"type": "SpringLink2D", "fields": {"connectedBody": {"path": "bodies", "component": "Body2D"}}}]},
      {"name": "bodies", "components": [{"type": "Body2D", "fields": {"kinematic": true}}]},
      {"name": "a", "instance": "g1", "position": [5, 0, 0]},
      {"instance": "g1", "tag": "other",
       "components": [{"type": "LoaderProbe", "fields": {"label": "b-own", "target": {"path": "germ1/eye"}}}],
       "children": [{"name": "extra"}]},
      {"name": "last", "components": [{"type": "LoaderProbe", "fields": {"label": "last", "target": {"template": "g1"}}}]}
    ]
  })";
  // Shares the camera with the first scene in name only; second_only shows which scene is loaded.
  f["two.json"] = R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "SceneCamera", "fields": {"main": true}}]},
    {"name": "second_only", "components": [{"type": "LoaderProbe", "fields": {"label": "second"}}]}
  ]})";
  return f;
}

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses();
    Journal().clear();
  }
  // The member holds on to the data for the rest of the test, through later LoadScene and
  // SwitchScene calls.
  void Install(const Files& files) {
    data = mg::GameData::FromTexts(files);
    data->Install(engine);
  }
  // Compares full paths and includes inactive objects, as the tests find "root/kid" while it is
  // switched off. Gives null if nothing matches.
  mg::SceneObject* Find(const std::string& path) {
    mg::SceneObject* found = nullptr;
    // The walk cannot be stopped early, so the check on found keeps the first match when two
    // objects have the same path.
    engine.ForEachLiveObject([&](mg::SceneObject* o) {
      if (!found && o->Path() == path) found = o;
    });
    return found;
  }
  mg::Engine engine;
  std::shared_ptr<mg::GameData> data;
};

TEST_F(SceneLoaderTest, BuildsObjectsPlacementAndComponentsAsWritten) {
  Install(BaseFiles());
  ASSERT_TRUE(engine.LoadScene(0));
  // The walk names a parent before its children and takes the top objects in file order. The
  // template spark is not in it, since templates are not live objects.
  std::vector<std::string> paths;
  engine.ForEachLiveObject([&](mg::SceneObject* o) { paths.push_back(o->Path()); });
  EXPECT_EQ(paths, (std::vector<std::string>{"Main Camera", "root", "root/kid", "root/kid/grandkid",
                                             "shapes", "spring", "bodies", "a", "a/eye", "germ1",
                                             "germ1/eye", "germ1/extra", "last"}))
      << "instances without a name take the template's";
  mg::SceneObject* root = Find("root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Tag(), "Finish");
  EXPECT_EQ(root->LocalPosition(), (mg::Vec3{1, 2, 3}));
  EXPECT_EQ(root->LocalAngles(), (mg::Vec3{0, 0, 90}));
  EXPECT_EQ(root->LocalScale(), (mg::Vec3{2, 2, 1}));
  EXPECT_EQ(root->Tint(), (mg::Color{1, 0.5f, 0.25f, 0.5f}));
  mg::SceneObject* kid = Find("root/kid");
  EXPECT_FALSE(kid->ActiveSelf());
  EXPECT_EQ(kid->Tag(), "Untagged");

  auto* probe = root->FindComponent<LoaderProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->number, -7);
  EXPECT_EQ(probe->target.Get(), kid);
  // The four entries are a reference by id, a null, a path and a template. The null keeps its
  // place, so the later entries do not move up.
  ASSERT_EQ(probe->targets.size(), 4u);
  EXPECT_EQ(probe->targets[0].Get(), kid);
  EXPECT_EQ(probe->targets[1].Get(), nullptr);
  EXPECT_EQ(probe->targets[2].Get(), Find("root/kid/grandkid"));
  ASSERT_NE(probe->targets[3].Get(), nullptr);
  EXPECT_FALSE(probe->targets[3]->IsLive()) << "a template reference points at the template";
  EXPECT_EQ(probe->targets[3]->Name(), "spark");

  auto* pic = root->FindComponent<mg::SpriteImage>();
  EXPECT_FALSE(pic->Enabled());
  EXPECT_EQ(pic->sprite, engine.Assets().Find<mg::Sprite>("s/box"));
  // The file gives three numbers; the missing alpha becomes 1.
  EXPECT_EQ(pic->color, (mg::Color{0, 1, 0, 1}));
  EXPECT_EQ(pic->drawOrder, 4);
  EXPECT_EQ(kid->FindComponent<LoaderProbe>()->image.Get(), pic);

  mg::SceneObject* shapes = Find("shapes");
  // spriteId 1 is the second entry of set/faces, which is s/tri.
  EXPECT_EQ(shapes->FindComponent<mg::AtlasSprite>()->CurrentSprite(),
            engine.Assets().Find<mg::Sprite>("s/tri"));
  auto& clips = shapes->FindComponent<mg::FrameAnimator>()->clips;
  // As with references, a null asset in a list stays as an empty entry.
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0], engine.Assets().Find<mg::FrameClip>("clip/blink"));
  EXPECT_EQ(clips[1], nullptr);
  // The path names an object and "component" picks the Body2D on it. The object comes later in the
  // file than the spring.
  EXPECT_EQ(Find("spring")->FindComponent<mg::SpringLink2D>()->connectedBody.Get(),
            Find("bodies")->FindComponent<mg::Body2D>());
}

TEST_F(SceneLoaderTest, FieldsAreInPlaceWhenComponentsJoinTheScene) {
  Install(BaseFiles());
  ASSERT_TRUE(engine.LoadScene(0));
  mg::SceneObject* shapes = Find("shapes");
  // Listed before the sprite, the polygon still takes the sprite's outline when it joins.
  auto* poly = shapes->FindComponent<mg::PolygonShape2D>();
  EXPECT_EQ(poly->points, engine.Assets().Find<mg::Sprite>("s/tri")->outline);
  // An explicit size is not replaced by the drawing's, and the offset stays where it was.
  auto* box = shapes->FindComponent<mg::BoxShape2D>();
  EXPECT_EQ(box->size, (mg::Vec2{4, 4}));
  EXPECT_EQ(box->offset, (mg::Vec2{0, 0}));
  // The object stands at the origin, so a 4 by 4 box reaches from -2 to 2 on both axes, and this
  // point lies just inside a corner.
  EXPECT_TRUE(box->ContainsWorldPoint({1.9f, -1.9f}));
}

TEST_F(SceneLoaderTest, OnCreatedRunsAfterTheWholeTreeInTreeOrder) {
  Install(BaseFiles());
  ASSERT_TRUE(engine.LoadScene(0));
  // Inactive "kid" waits; every reference is set when the hooks run, later objects included.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"created root ->kid", "created germ ->eye img:a",
                                                 "created germ ->eye img:germ1",
                                                 "created b-own ->eye", "created last ->germ1"}));
  // Cleared so that the next comparison sees only what the step adds.
  Journal().clear();
  engine.Step(1 / 60.f);
  // The same order as the created entries. The kid has none, because it is still inactive.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"first root", "first germ", "first germ",
                                                 "first b-own", "first last"}));
  Journal().clear();
  // Switching the object on runs OnCreated at once, before any step. Its image reference was set
  // at load time, although the component it points at is disabled.
  engine.SetObjectActive(Find("root/kid"), true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"created kid img:root"}));
}

TEST_F(SceneLoaderTest, InstancesAreIndependentCopiesWithTheirOwnReferences) {
  Install(BaseFiles());
  ASSERT_TRUE(engine.LoadScene(0));
  // The first instance gives its own name and position, the second only a tag; what they leave out
  // comes from the template.
  mg::SceneObject* a = Find("a");
  mg::SceneObject* b = Find("germ1");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->LocalPosition(), (mg::Vec3{5, 0, 0}));
  EXPECT_EQ(a->LocalScale(), (mg::Vec3{2, 2, 1})) << "not given: the template's";
  EXPECT_EQ(a->Tag(), "germs_tag");
  EXPECT_EQ(b->Tag(), "other");
  auto* pa = a->FindComponent<LoaderProbe>();
  auto* pb = b->FindComponent<LoaderProbe>();
  // Each copy points at its own eye. A reference carried over unchanged would lead both to the
  // template's child.
  EXPECT_EQ(pa->target.Get(), a->ChildAt(0));
  EXPECT_EQ(pb->target.Get(), b->ChildAt(0));
  EXPECT_EQ(pa->image.Get(), a->FindComponent<mg::SpriteImage>());
  // The instance's own components come after the template's, its own children after the copies.
  ASSERT_EQ(b->Components().size(), 3u);
  EXPECT_EQ(static_cast<LoaderProbe*>(b->Components()[2].get())->label, "b-own");
  EXPECT_EQ(b->ChildAt(1)->Name(), "extra");
  auto* last = Find("last")->FindComponent<LoaderProbe>();
  // A template reference is not turned into a copy: it is the very object that the engine finds by
  // path.
  EXPECT_EQ(last->target.Get(), engine.TemplateByPath("Germs/1"));
}

TEST_F(SceneLoaderTest, SettingsAssetsAndTemplateFoldersFollowTheFiles) {
  Install(BaseFiles());
  // Settings come back as text whatever their JSON type: false reads "false" and 3 reads "3".
  EXPECT_EQ(engine.Setting("store.host"), "store.example.com");
  EXPECT_EQ(engine.Setting("consent.under_age"), "false");
  EXPECT_EQ(engine.Setting("limit"), "3");
  const auto* tri = engine.Assets().Find<mg::Sprite>("s/tri");
  ASSERT_NE(tri, nullptr);
  EXPECT_EQ(tri->outline.size(), 3u);
  // The colour "#ff000080" ends in the alpha byte 80, which is 128 in decimal.
  EXPECT_FLOAT_EQ(tri->color.a, 128 / 255.0f);
  const auto* box = engine.Assets().Find<mg::Sprite>("s/box");
  EXPECT_EQ(box->size, (mg::Vec2{2, 1}));
  EXPECT_EQ(box->pivot, (mg::Vec2{0, 0}));
  const auto* set = engine.Assets().Find<mg::SpriteSet>("set/faces");
  ASSERT_NE(set, nullptr);
  // The id of a named entry is its place in the set.
  EXPECT_EQ(set->SpriteIdByName("b"), 1);
  EXPECT_EQ(set->SpriteById(0), box);
  const auto* clip = engine.Assets().Find<mg::FrameClip>("clip/blink");
  EXPECT_EQ(clip->frames, (std::vector<int>{1, 0}));
  EXPECT_FALSE(clip->loop);
  EXPECT_TRUE(engine.Assets().Find<mg::SoundClip>("snd/pop")->loop);
  // A folder lists templates in the order of the template files.
  auto germs = mg::LoadAllAssets(engine, "Germs");
  ASSERT_EQ(germs.size(), 2u);
  EXPECT_EQ(germs[0]->Name(), "germ2");
  EXPECT_EQ(germs[1]->Name(), "germ1");
  EXPECT_EQ(germs[1]->ChildAt(0)->Name(), "eye");
  EXPECT_EQ(mg::LoadAsset(engine, "Germs/pic"), engine.Assets().Find<mg::Sprite>("Germs/pic"));
}

TEST_F(SceneLoaderTest, SwitchingScenesKeepsKeptObjectsAndReusesSceneTemplates) {
  Files f = BaseFiles();
  // This version of the second scene has an object that asks to be kept.
  f["two.json"] = R"({"objects": [
    {"name": "second_only", "components": [{"type": "LoaderProbe", "fields": {"label": "second"}}]},
    {"name": "music", "components": [{"type": "LoaderProbe", "fields": {"label": "music", "keep": true}}]}
  ]})";
  Install(f);
  ASSERT_TRUE(engine.LoadScene(0));
  // Remembered so that its address can be compared after the scene has been left and loaded again.
  mg::SceneObject* spark = Find("root")->FindComponent<LoaderProbe>()->targets[3].Get();
  engine.SwitchScene(1);
  // The checks follow a step, so that the requested switch has had a frame to take place.
  engine.Step(1 / 60.f);
  EXPECT_EQ(engine.CurrentSceneIndex(), 1);
  EXPECT_EQ(Find("root"), nullptr);
  EXPECT_NE(Find("second_only"), nullptr);
  engine.SwitchScene(0);
  engine.Step(1 / 60.f);
  EXPECT_NE(Find("music"), nullptr) << "kept across the switch";
  EXPECT_EQ(Find("second_only"), nullptr);
  // The same address as before means that no second copy was made when the scene was loaded again.
  EXPECT_EQ(Find("root")->FindComponent<LoaderProbe>()->targets[3].Get(), spark)
      << "a scene's templates are built once";
}

// ---- errors ----

struct BrokenCase {
  const char* name;
  const char* file;
  std::string text;
  const char* expected;  // what()
};

class LoaderErrorTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(LoaderErrorTest, GivesOneClearError) {
  RegisterClasses();
  Files f = BaseFiles();
  f[GetParam().file] = GetParam().text;
  // Only LoadError is caught here, so an exception of another type fails the test. No engine takes
  // part: these errors have to appear while the data is read, before a scene is built.
  try {
    mg::GameData::FromTexts(f);
    FAIL() << "no error";
  } catch (const mg::LoadError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().expected);
  }
}

const BrokenCase kBroken[] = {
    {"NotJson", "one.json", "{\"objects\": [}\n",
     "one.json: line 1, column 14: not JSON: syntax error while parsing value - unexpected '}'; "
     "expected '[', '{', or a literal"},
    // Found by the fuzzer: a number too large for a double escaped as an exception of its own.
    {"NumberOverflow", "one.json",
     R"({"objects": [{"name": "a", "position": [0, 666666e6666666, 0]}]})",
     "one.json: /objects/0/position: not JSON: number overflow parsing '666666e6666666'"},
    // The library ends a text at a NUL byte; what follows the value must still be only space.
    {"NulAfterTheScene", "one.json", std::string("{\"objects\": []}\n\0", 17),
     "one.json: line 2, column 1: not JSON: a NUL byte after the value; expected end of input"},
    {"NulAndMoreAfterTheGame", "game.json",
     std::string("{\"scenes\": [{\"name\": \"first\", \"file\": \"one.json\"}]} \0 {}", 56),
     "game.json: line 1, column 53: not JSON: a NUL byte after the value; expected end of input"},
    {"NulAfterAManifest", "assets.json", std::string("{\"assets\": []}\0", 15),
     "assets.json: line 1, column 15: not JSON: a NUL byte after the value; expected end of input"},
    {"TextAfterTheScene", "one.json", "{\"objects\": []} x",
     "one.json: line 1, column 17: not JSON: syntax error while parsing value - invalid literal; "
     "last read: '\"objects\": []} x'; expected end of input"},
    {"EmptyFile", "one.json", "",
     "one.json: line 1, column 1: not JSON: syntax error while parsing value - unexpected end of "
     "input; expected '[', '{', or a literal"},
    {"UnknownComponentType", "one.json",
     R"({"objects": [{"name": "a", "components": [{"type": "Sprite"}]}]})",
     "one.json: /objects/0/components/0/type: unknown component type 'Sprite'"},
    {"AbstractComponentType", "one.json",
     R"({"objects": [{"name": "a", "components": [{"type": "Shape2D"}]}]})",
     "one.json: /objects/0/components/0/type: the component type 'Shape2D' cannot be placed (it is "
     "abstract)"},
    {"UnknownField", "one.json",
     R"({"objects": [{"name": "a", "components": [{"type": "SpriteImage", "fields": {"sprit": "s/box"}}]}]})",
     "one.json: /objects/0/components/0/fields/sprit: SpriteImage has no field 'sprit'"},
    {"UnknownObjectKey", "one.json", R"({"objects": [{"name": "a", "postion": [0, 0, 0]}]})",
     "one.json: /objects/0/postion: unknown key 'postion' (known here: id, instance, name, tag, "
     "active, position, "
     "rotation, scale, tint, components, children)"},
    {"WrongTypeFloat", "one.json",
     R"({"objects": [{"name": "a", "components": [{"type": "SoundPlayer", "fields": {"volume": "loud"}}]}]})",
     "one.json: /objects/0/components/0/fields/volume: a float field must be a number, not a text"},
    {"WrongTypeInt", "one.json",
     R"({"objects": [{"name": "a", "components": [{"type": "SpriteImage", "fields": {"drawOrder": 1.5}}]}]})",
     "one.json: /objects/0/components/0/fields/drawOrder: an int field must be a whole number, not "
     "a number"},
    {"IntOutOfRange", "one.json",
     R"({"objects": [{"name": "a", "components": [{"type": "SpriteImage", "fields": {"drawOrder": 3000000000}}]}]})",
     "one.json: /objects/0/components/0/fields/drawOrder: an int field is out of range"},
    {"WrongVectorLength", "one.json", R"({"objects": [{"name": "a", "position": [1, 2]}]})",
     "one.json: /objects/0/position: a position must be [x, y, z], not a list of 2"},
    {"WrongAssetKind", "one.json",
     R"({"objects": [{"name": "a", "components": [{"type": "SpriteImage", "fields": {"sprite": "snd/pop"}}]}]})",
     "one.json: /objects/0/components/0/fields/sprite: 'snd/pop' is a sound clip; this field wants "
     "a sprite"},
    {"MissingAsset", "one.json",
     R"({"objects": [{"name": "a", "components": [{"type": "SoundPlayer", "fields": {"clip": "snd/none"}}]}]})",
     "one.json: /objects/0/components/0/fields/clip: no asset 'snd/none'"},
    {"RefToNowhere", "one.json",
     R"({"objects": [{"name": "a", "components": [{"type": "LoaderProbe", "fields": {"target": {"ref": "ghost"}}}]}]})",
     "one.json: /objects/0/components/0/fields/target/ref: nothing has the id 'ghost' in this "
     "scene"},
    {"PathToNowhere", "one.json",
     R"({"objects": [{"name": "a", "components": [{"type": "LoaderProbe", "fields": {"targets": [{"path": "a/b"}]}}]}]})",
     "one.json: /objects/0/components/0/fields/targets/0/path: no object at the path 'a/b' in this "
     "scene (nothing "
     "named 'b' under 'a')"},
    {"AmbiguousPath", "one.json",
     R"({"objects": [{"name": "a"}, {"name": "a"}, {"name": "c", "components": [{"type": "LoaderProbe", "fields": {"target": {"path": "a"}}}]}]})",
     "one.json: /objects/2/components/0/fields/target/path: the path 'a' is ambiguous: two objects "
     "named 'a' at the top"},
    {"RefIntoOtherTemplate", "templates.json",
     R"({"templates": [{"id": "t", "name": "t", "components": [{"type": "LoaderProbe", "fields": {"target": {"ref": "u"}}}]},
                       {"id": "u", "name": "u"}]})",
     "templates.json: /templates/0/components/0/fields/target/ref: nothing has the id 'u' in "
     "template 't'"},
    {"ComponentMissingOnObject", "one.json",
     R"({"objects": [{"id": "x", "name": "x"}, {"name": "a", "components": [{"type": "LoaderProbe", "fields": {"image": {"ref": "x"}}}]}]})",
     "one.json: /objects/1/components/0/fields/image: the object 'x' has no SpriteImage"},
    {"ComponentOfWrongClass", "one.json",
     R"({"objects": [{"name": "x", "components": [{"type": "BitmapText", "id": "t"}]}, {"name": "a", "components": [{"type": "LoaderProbe", "fields": {"image": {"ref": "t"}}}]}]})",
     "one.json: /objects/1/components/0/fields/image: 't' is a BitmapText; this field wants a "
     "SpriteImage"},
    {"ObjectFieldGivenComponent", "one.json",
     R"({"objects": [{"name": "x", "components": [{"type": "BitmapText", "id": "t"}]}, {"name": "a", "components": [{"type": "LoaderProbe", "fields": {"target": {"ref": "t"}}}]}]})",
     "one.json: /objects/1/components/0/fields/target: 't' is a component (BitmapText); this field "
     "wants an object"},
    {"DuplicateId", "one.json",
     R"({"objects": [{"id": "x", "name": "a"}, {"name": "b", "children": [{"id": "x", "name": "c"}]}]})",
     "one.json: /objects/1/children/0/id: the id 'x' is used twice in this scene (first at "
     "/objects/0/id)"},
    {"DuplicateTemplateId", "one.json", R"({"templates": [{"id": "g1", "name": "again"}]})",
     "one.json: /templates/0/id: the template id 'g1' is used twice (first in templates.json at "
     "/templates/1)"},
    {"DuplicateKey", "one.json", R"({"objects": [{"name": "a", "tag": "x", "tag": "y"}]})",
     "one.json: /objects/0/tag: the key 'tag' appears twice"},
    {"DuplicateKeyDeepInALaterElement", "one.json",
     R"({"objects": [{"name": "a"}, {"name": "b", "children": [{"name": "c"}, {"name": "d", "tag": "x", "name": "e"}]}]})",
     "one.json: /objects/1/children/1/name: the key 'name' appears twice"},
    {"AmbiguousPathUnderAParent", "one.json",
     R"({"objects": [{"name": "p", "children": [{"name": "k"}, {"name": "j"}, {"name": "k"}]},
                     {"name": "c", "components": [{"type": "LoaderProbe", "fields": {"target": {"path": "p/k"}}}]}]})",
     "one.json: /objects/1/components/0/fields/target/path: the path 'p/k' is ambiguous: two "
     "objects named 'k' under 'p'"},
    {"DuplicateTemplateAssetPath", "templates.json",
     R"({"templates": [{"id": "t", "name": "t", "asset_path": "Germs/1"}, {"id": "u", "name": "u", "asset_path": "Germs/1"}]})",
     "templates.json: /templates/1/asset_path: the asset path 'Germs/1' is used twice (first in "
     "templates.json at /templates/0)"},
    {"DuplicateSetEntryName", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x"}, {"kind": "sprite_set", "path": "set", "sprites": [{"name": "a", "sprite": "x"}, {"name": "b", "sprite": "x"}, {"name": "a", "sprite": "x"}]}]})",
     "assets.json: /assets/1/sprites/2/name: the name 'a' is used twice in this set"},
    {"TemplateCycle", "templates.json",
     R"({"templates": [{"id": "t", "name": "t", "children": [{"instance": "u"}]},
                       {"id": "u", "name": "u", "children": [{"name": "deep", "children": [{"instance": "t"}]}]}]})",
     "templates.json: /templates/1/children/0/children/0/instance: templates form a cycle: 't' -> "
     "'u' -> 't'"},
    {"TemplateInstancesItself", "one.json",
     R"({"templates": [{"id": "me", "name": "me", "children": [{"instance": "me"}]}]})",
     "one.json: /templates/0/children/0/instance: templates form a cycle: 'me' -> 'me'"},
    {"UnknownTemplate", "one.json", R"({"objects": [{"instance": "nope"}]})",
     "one.json: /objects/0/instance: no template 'nope'"},
    {"SceneTemplateWithAssetPath", "one.json",
     R"({"templates": [{"id": "t", "name": "t", "asset_path": "Germs/9"}]})",
     "one.json: /templates/0/asset_path: only templates of template files have an asset path"},
    {"PathLeavesDataFolder", "game.json",
     R"({"scenes": [{"name": "x", "file": "../outside.json"}]})",
     "game.json: /scenes/0/file: the path '../outside.json' leaves the data folder ('..' is "
     "refused)"},
    {"AbsolutePath", "game.json",
     R"({"assets": ["/etc/passwd"], "scenes": [{"name": "x", "file": "one.json"}]})",
     "game.json: /assets/0: the absolute path '/etc/passwd' is refused: paths are relative to the "
     "data folder"},
    {"MissingSceneFile", "game.json", R"({"scenes": [{"name": "x", "file": "nowhere.json"}]})",
     "game.json: /scenes/0/file: cannot read 'nowhere.json': no such file"},
    {"EmptySceneList", "game.json", R"({"scenes": []})",
     "game.json: /scenes: the scene list is empty (position 0 is the main menu)"},
    {"UnknownFormat", "one.json", R"({"format": 2})",
     "one.json: /format: format 2 is not known (this build reads 1)"},
    {"DuplicateAssetPath", "assets.json",
     R"({"assets": [{"kind": "sound", "path": "x"}, {"kind": "sprite", "path": "x"}]})",
     "assets.json: /assets/1/path: the asset path 'x' is used twice (first in assets.json at "
     "/assets/0)"},
    {"SetEntryNotASprite", "assets.json",
     R"({"assets": [{"kind": "sound", "path": "x"}, {"kind": "sprite_set", "path": "set", "sprites": [{"name": "a", "sprite": "x"}]}]})",
     "assets.json: /assets/1/sprites/0/sprite: 'x' is a sound clip, not a sprite"},
    {"BadImagePath", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "image": "../../secret.png"}]})",
     "assets.json: /assets/0/image: the path '../../secret.png' leaves the data folder ('..' is "
     "refused)"},
    {"PictureNotAnObject", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": "U+1F33C"}]})",
     "assets.json: /assets/0/picture: sprite 'x': a picture must be a JSON object, not a text"},
    {"PictureWithNoSource", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"tint": "#ffffff"}}]})",
     "assets.json: /assets/0/picture: sprite 'x': a picture needs a \"glyph\", a \"shape\" or \"layers\""},
    {"BadCodePoint", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"glyph": "U+12"}}]})",
     "assets.json: /assets/0/picture/glyph: sprite 'x': bad code point 'U+12' (\"U+\" and 4 to 6 hex digits, at most U+10FFFF)"},
    {"CodePointPastUnicode", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"glyph": "U+110000"}}]})",
     "assets.json: /assets/0/picture/glyph: sprite 'x': bad code point 'U+110000' (\"U+\" and 4 to 6 hex digits, at most U+10FFFF)"},
    {"GlyphTheFontLacks", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"layers": [{"glyph": "U+1F33C"}, {"glyph": "U+0041"}]}}]})",
     "assets.json: /assets/0/picture/layers/1/glyph: sprite 'x': the picture font has no glyph U+0041"},
    {"EmptyLayerList", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"layers": []}}]})",
     "assets.json: /assets/0/picture/layers: sprite 'x': a layered picture needs at least one layer"},
    {"LayersBesideAGlyph", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"layers": [{"glyph": "U+1F33C"}], "glyph": "U+1F33C"}}]})",
     "assets.json: /assets/0/picture/glyph: sprite 'x': unknown key 'glyph' (known here: layers)"},
    {"UnknownShape", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"shape": "star", "top": "#ffffff"}}]})",
     "assets.json: /assets/0/picture/shape: sprite 'x': unknown shape 'star' (rect, ellipse or polygon)"},
    {"ShapeWithoutTop", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"shape": "ellipse", "bottom": "#ffffff"}}]})",
     "assets.json: /assets/0/picture: sprite 'x': a shape needs a \"top\" colour"},
    {"BadColour", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"shape": "rect", "top": "red"}}]})",
     "assets.json: /assets/0/picture/top: sprite 'x': a colour must be [r, g, b, a], [r, g, b], \"#rrggbb\" or \"#rrggbbaa\""},
    {"ColourAsAList", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"shape": "rect", "top": [1, 0, 0]}}]})",
     "assets.json: /assets/0/picture/top: sprite 'x': a colour must be \"#rrggbb\" or \"#rrggbbaa\", not a list"},
    {"CornerOnAnEllipse", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"shape": "ellipse", "top": "#ffffff", "corner": 0.1}}]})",
     "assets.json: /assets/0/picture/corner: sprite 'x': \"corner\" belongs to a rect, not to an ellipse"},
    {"PointsOnARect", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"shape": "rect", "top": "#ffffff", "points": [[0, 0], [1, 0], [0, 1]]}}]})",
     "assets.json: /assets/0/picture/points: sprite 'x': \"points\" belong to a polygon, not to a rect"},
    {"PolygonWithoutPoints", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"shape": "polygon", "top": "#ffffff"}}]})",
     "assets.json: /assets/0/picture: sprite 'x': a polygon needs \"points\""},
    {"PolygonOfTwoPoints", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"shape": "polygon", "top": "#ffffff", "points": [[0, 0], [1, 0]]}}]})",
     "assets.json: /assets/0/picture/points: sprite 'x': a polygon needs at least 3 points"},
    {"BadPoint", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"shape": "polygon", "top": "#ffffff", "points": [[0, 0], [1, 0], [1]]}}]})",
     "assets.json: /assets/0/picture/points/2: sprite 'x': a point must be [x, y], not a list of 1"},
    {"NegativeLineWidth", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"shape": "rect", "top": "#ffffff", "lineWidth": -0.1}}]})",
     "assets.json: /assets/0/picture/lineWidth: sprite 'x': a line width must not be negative"},
    {"ShadowNotABool", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"shape": "rect", "top": "#ffffff", "shadow": 1}}]})",
     "assets.json: /assets/0/picture/shadow: sprite 'x': \"shadow\" must be true or false, not a whole number"},
    {"GlyphAndShapeInOneLayer", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"layers": [{"glyph": "U+1F33C", "shape": "rect", "top": "#ffffff"}]}}]})",
     "assets.json: /assets/0/picture/layers/0: sprite 'x': a picture is a \"glyph\" or a \"shape\", not both"},
    {"ShapeKeyOnAGlyph", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"glyph": "U+1F33C", "top": "#ffffff"}}]})",
     "assets.json: /assets/0/picture/top: sprite 'x': unknown key 'top' (known here: glyph, tint)"},
    {"LayerFieldOnATopLevelPicture", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"shape": "rect", "top": "#ffffff", "offset": [1, 0]}}]})",
     "assets.json: /assets/0/picture/offset: sprite 'x': unknown key 'offset' (known here: shape, size, corner, points, top, bottom, line, lineWidth, shadow, tint)"},
    {"LayerNotAnObject", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"layers": [3]}}]})",
     "assets.json: /assets/0/picture/layers/0: sprite 'x': a layer must be a JSON object, not a whole number"},
    {"BadLayerScale", "assets.json",
     R"({"assets": [{"kind": "sprite", "path": "x", "picture": {"layers": [{"glyph": "U+1F33C", "scale": "big"}]}}]})",
     "assets.json: /assets/0/picture/layers/0/scale: sprite 'x': a scale must be [x, y], not a text"},
    {"NameWithSlash", "one.json", R"({"objects": [{"name": "a/b"}]})",
     "one.json: /objects/0/name: a name must not hold '/'"},
    {"ObjectWithoutName", "one.json", R"({"objects": [{"tag": "x"}]})",
     "one.json: /objects/0: an object needs a \"name\""},
};

// Nesting cases are built here: they are too long to write out.
std::string Nested(int levels) {
  // Each level opens an object inside the children of the one before, and the second loop closes
  // them all. Nested(1) gives {"objects": [{"name": "n", "children": []}]}.
  std::string s = "{\"objects\": [";
  for (int i = 0; i < levels; ++i) s += "{\"name\": \"n\", \"children\": [";
  for (int i = 0; i < levels; ++i) s += "]}";
  return s + "]}";
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Files, LoaderErrorTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// Messages whose place was kept with a checked form and written out later: after other files
// were read, from a template's copy, through keys that need escaping.
struct KeptPlaceCase {
  const char* name;
  // May replace base files and add new ones, several at a time.
  Files changes;
  const char* expected;  // what()
};

class LoaderKeptPlaceTest : public ::testing::TestWithParam<KeptPlaceCase> {};

TEST_P(LoaderKeptPlaceTest, NamesThePlaceWhereItWasKept) {
  RegisterClasses();
  Files f = BaseFiles();
  // A name that the base set lacks adds a file, but it is read only if game.json lists it, so such
  // cases replace game.json as well.
  for (auto& [name, text] : GetParam().changes) f[name] = text;
  try {
    mg::GameData::FromTexts(f);
    FAIL() << "no error";
  } catch (const mg::LoadError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().expected);
  }
}

// Lists more.json after assets.json, so "first in" has to point back to a file that was read
// earlier. The second scene is left out.
const char* kTwoManifests =
    R"({"assets": ["assets.json", "more.json"], "templates": ["templates.json"],
        "scenes": [{"name": "first", "file": "one.json"}]})";

// Each place must be the one where the trouble was written, not where it was noticed. In a key,
// "~" is written ~0 and "/" is written ~1, so a/b~c becomes a~1b~0c. In the last case the template
// is used under /objects, yet the message names its own field under /templates.
const KeptPlaceCase kKeptPlaces[] = {
    {"AssetPathFirstInAnEarlierManifest",
     {{"game.json", kTwoManifests},
      {"more.json", R"({"assets": [{"kind": "sound", "path": "new"}, {"kind": "sound", "path": "s/tri"}]})"}},
     "more.json: /assets/1/path: the asset path 's/tri' is used twice (first in assets.json at "
     "/assets/1)"},
    {"SetEntryCheckedAfterTheLaterManifest",
     {{"game.json", kTwoManifests},
      {"more.json", R"({"assets": [{"kind": "sound", "path": "beep"},
        {"kind": "sprite_set", "path": "later", "sprites": [{"name": "x", "sprite": "s/box"}, {"name": "y", "sprite": "beep"}]}]})"}},
     "more.json: /assets/1/sprites/1/sprite: 'beep' is a sound clip, not a sprite"},
    {"IdFirstDeepInATemplate",
     {{"templates.json",
       R"({"templates": [{"id": "t", "name": "t"}, {"id": "u", "name": "u",
          "children": [{"name": "a", "id": "x"}, {"name": "b", "children": [{"name": "c", "id": "x"}]}]}]})"}},
     "templates.json: /templates/1/children/1/children/0/id: the id 'x' is used twice in template "
     "'u' (first at /templates/1/children/0/id)"},
    {"KeysThatNeedEscaping",
     {{"one.json",
       R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"type": "SpriteImage", "fields": {"a/b~c": 1}}]}]}]})"}},
     "one.json: /objects/0/children/0/components/0/fields/a~1b~0c: SpriteImage has no field "
     "'a/b~c'"},
    {"FieldOfATemplateInstancedBeforeIt",
     {{"one.json",
       R"({"templates": [{"id": "late", "name": "late", "components": [{"type": "LoaderProbe", "fields": {"number": "x"}}]}],
          "objects": [{"name": "p", "children": [{"name": "q"}, {"instance": "late"}]}]})"}},
     "one.json: /templates/0/components/0/fields/number: an int field must be a whole number, not "
     "a text"},
};

INSTANTIATE_TEST_SUITE_P(Files, LoaderKeptPlaceTest, ::testing::ValuesIn(kKeptPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneTemplates, EachSceneHasItsOwnTemplateIds) {
  RegisterClasses();
  Files f = BaseFiles();
  // The first scene has a "spark" too. Two scenes may use the same id, while a scene may not
  // repeat an id from the template files, as the DuplicateTemplateId case shows.
  f["two.json"] = R"({"templates": [{"id": "spark", "name": "other spark"}],
    "objects": [{"name": "s", "components": [{"type": "LoaderProbe", "fields": {"target": {"template": "spark"}}}]}]})";
  EXPECT_NO_THROW(mg::GameData::FromTexts(f));
}

TEST(LoaderLimits, DeepTreesAndDeepValuesAreRefusedNotRecursedInto) {
  RegisterClasses();
  Files f = BaseFiles();
  // One level more than the limit of 48.
  f["one.json"] = Nested(49);
  try {
    mg::GameData::FromTexts(f);
    FAIL();
  } catch (const mg::LoadError& e) {
    // Problem() gives the message without file and place, which would be very long at this depth.
    EXPECT_EQ(e.Problem(), "objects nested deeper than 48 levels");
  }
  // Code that called itself once per bracket could run out of stack on 200000 of them, so the
  // limit has to stop the reading early.
  f["one.json"] = std::string(200000, '[') + std::string(200000, ']');
  try {
    mg::GameData::FromTexts(f);
    FAIL();
  } catch (const mg::LoadError& e) {
    EXPECT_EQ(e.Problem(), "values nested deeper than 100 levels");
  }
}

TEST(LoaderLimits, ExponentialInstancesStopAtTheObjectLimit) {
  RegisterClasses();
  Files f = BaseFiles();
  // Each level holds ten of the level below: 10^6 objects if nothing stopped it.
  std::string t = R"({"templates": [{"id": "t0", "name": "t0"})";
  // t1 holds ten copies of t0, t2 ten of t1, and so on. A t4 comes to 11111 objects counting
  // itself and a t5 to 111111, so the limit of 100000 is crossed before t6 is complete.
  for (int i = 1; i <= 6; ++i) {
    t += ", {\"id\": \"t" + std::to_string(i) + "\", \"name\": \"n\", \"children\": [";
    for (int k = 0; k < 10; ++k)
      t += std::string(k ? ", " : "") + "{\"instance\": \"t" + std::to_string(i - 1) + "\"}";
    t += "]}";
  }
  // The base scene still names g1, which this text no longer defines. The expected error is the
  // limit, so the templates have to be worked through before the scene.
  f["templates.json"] = t + "]}";
  try {
    mg::GameData::FromTexts(f);
    FAIL();
  } catch (const mg::LoadError& e) {
    EXPECT_EQ(e.Problem(), "more than 100000 objects in one file (instances included)");
  }
}

// ---- files on disk ----

class LoaderDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses();
    // The process id keeps test programs that run at the same time out of each other's folder.
    // Anything left under that name is removed first.
    root = std::filesystem::temp_directory_path() / ("mg_loader_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // The data folder lies one level below root, which leaves a place outside it for the link
    // tests.
    std::filesystem::create_directories(root / "data");
    for (auto& [name, text] : BaseFiles()) Write("data/" + name, text);
  }
  // remove_all deletes links themselves and does not follow them.
  void TearDown() override { std::filesystem::remove_all(root); }
  // The path counts from root, so data files need the "data/" in front. The folder has to exist
  // already, because a stream does not create one.
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(root / rel, std::ios::binary) << text;
  }
  // Gives the message as text, so a load that works and one that fails can be checked with the
  // same comparison.
  std::string ErrorOf() {
    try {
      mg::GameData::Read(root / "data" / "game.json");
    } catch (const mg::LoadError& e) {
      return e.what();
    }
    return "no error";
  }
  std::filesystem::path root;
};

TEST_F(LoaderDiskTest, ReadsTheDataFolder) {
  auto data = mg::GameData::Read(root / "data" / "game.json");
  EXPECT_EQ(data->SceneCount(), 2);
  EXPECT_EQ(data->SceneFile(1), "two.json");
}

TEST_F(LoaderDiskTest, ALinkLeadingOutOfTheDataFolderIsRefused) {
  // The content is a valid scene, so the refusal can only come from where the file lies.
  Write("outside.json", R"({"objects": []})");
  std::filesystem::create_symlink(root / "outside.json", root / "data" / "two.json.link");
  std::filesystem::remove(root / "data" / "two.json");
  // Two links in a row: two.json leads to a link that is itself in the data folder, and only that
  // one leads out. Looking at the first step alone would not be enough. The target is relative to
  // the folder that holds the link.
  std::filesystem::create_symlink("two.json.link", root / "data" / "two.json");
  EXPECT_EQ(ErrorOf(),
            "game.json: /scenes/1/file: the path 'two.json' leads out of the data folder");
}

TEST_F(LoaderDiskTest, ALinkInsideTheDataFolderIsFollowed) {
  std::filesystem::create_directories(root / "data" / "sub");
  std::filesystem::rename(root / "data" / "two.json", root / "data" / "sub" / "two.json");
  // The link and the file it leads to are both below the data folder, so the scene is read as if
  // it stood there itself.
  std::filesystem::create_symlink("sub/two.json", root / "data" / "two.json");
  EXPECT_EQ(ErrorOf(), "no error");
}

TEST_F(LoaderDiskTest, ASpecialFileIsRefusedInsteadOfRead) {
  std::filesystem::remove(root / "data" / "two.json");
  // Opening a pipe for reading waits until something opens it for writing, and nothing does here.
  // The kind of file has to be checked before it is opened, or the test would hang.
  ASSERT_EQ(::mkfifo((root / "data" / "two.json").c_str(), 0600), 0);
  EXPECT_EQ(ErrorOf(), "game.json: /scenes/1/file: cannot read 'two.json': not a regular file");
}

TEST_F(LoaderDiskTest, AFailedLoadLeavesTheEngineUntouched) {
  // The fault is in the last scene file, when everything before it has been read without trouble.
  // Settings, assets or templates installed along the way would show up in the checks below.
  Write("data/two.json", R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})");
  mg::Engine engine;
  EXPECT_THROW(mg::LoadGame(engine, root / "data" / "game.json"), mg::LoadError);
  EXPECT_EQ(engine.SceneCount(), 0);
  EXPECT_EQ(engine.Assets().Find("s/box"), nullptr);
  // The second argument is what comes back when the setting does not exist.
  EXPECT_EQ(engine.Setting("store.host", "unset"), "unset");
  EXPECT_TRUE(engine.TemplatesInFolder("Germs").empty());
}

TEST_F(LoaderDiskTest, AMissingGameFileNamesIt) {
  try {
    mg::GameData::Read(root / "data" / "nothing.json");
    FAIL();
  } catch (const mg::LoadError& e) {
    // With no file to point into, "(file)" takes the place of the position. The message has the
    // bare file name and not the temporary folder.
    EXPECT_EQ(std::string(e.what()), "nothing.json: (file): no such file");
  }
}

}  // namespace loadertest
