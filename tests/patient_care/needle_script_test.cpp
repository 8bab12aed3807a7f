// Where the stitching takes its stitch points from, on a scene built in code.
#include "doctor_fixture.h"
#include "patient_care/stitching/needle_script.h"

using namespace frame;
using namespace patient_care;

namespace needletest {

// Builds small scenes around a Needle_Script and reads back, after one frame, which stitch points
// it holds. Each case rebuilds the scene and sets the preset points and the tree inside the Build
// callback, so both are in place before the first frame runs. The sprites share the one set made
// in SetUp, and points are compared by object name and in order.
class NeedlePointsTest : public doctortest::DoctorTest {
 protected:
  mg::SpriteSet* set = nullptr;
  void SetUp() override {
    DoctorTest::SetUp();
    set = engine.Assets().Add<mg::SpriteSet>("test/dots");
    set->sprites.push_back(square);
    set->names.push_back("dot");
  }
  mg::AtlasSprite* Point(mg::Engine& e, const std::string& name, mg::SceneObject* parent) {
    auto* o = e.CreateObject(name, parent);
    auto* s = e.AttachComponent<mg::AtlasSprite>(o);
    s->spriteSet = set;
    return s;
  }
  std::vector<std::string> PointNames(const Needle_Script* script) const {
    std::vector<std::string> out;
    // An empty slot becomes "-", so a mismatch shows its place in the list.
    for (auto& p : script->needle) out.push_back(p ? p->Object()->Name() : "-");
    return out;
  }
};

TEST_F(NeedlePointsTest, PointsComeFromTheTreeOwnSpriteFirstOrStayAsTheSceneSetThem) {
  struct Case {
    const char* name;
    bool treeSet;
    bool treeHasSprites;
    std::vector<std::string> want;
  };
  // The walk is depth first: t2a, under t2, comes before t3. The second case builds a full tree
  // but never assigns it, so s1 and s2 stay.
  const Case cases[] = {
      {"tree with sprites", true, true, {"tree", "t1", "t2", "t2a", "t3"}},
      {"no tree", false, true, {"s1", "s2"}},
      {"tree without sprites", true, false, {"s1", "s2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Needle_Script* script = nullptr;
    Build([&](mg::Engine& e) {
      Camera(e);
      auto* holder = e.CreateObject("needle_position");
      script = e.AttachComponent<Needle_Script>(holder);
      script->needle = {Point(e, "s1", nullptr), Point(e, "s2", nullptr)};
      auto* tree = e.CreateObject("tree");
      if (c.treeHasSprites) {
        e.AttachComponent<mg::AtlasSprite>(tree)->spriteSet = set;  // the tree's own sprite
        Point(e, "t1", tree);
        Point(e, "t2a", Point(e, "t2", tree)->Object());
        Point(e, "t3", tree);
        e.SetObjectActive(Point(e, "hidden", tree)->Object(), false);  // inactive: not a point
      } else {
        // A child without a sprite gives no point, so the preset list must survive.
        e.CreateObject("plain", tree);
      }
      if (c.treeSet) script->needle_positoin = tree;
    });
    Frame();
    EXPECT_EQ(PointNames(script), c.want);
    EXPECT_EQ(script->TimeAnimation(), 1);
  }
}

}  // namespace needletest
