// The name-matched drags in a small scene built in code: every entry's drop, the strict zone
// edges, z and the drop gate ignored, the missing zone, marker and controller, the knife in a
// scene without "pos", names of no entry, and the press positions per class.
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "frame/game_manager.h"
#include "station_fixture.h"
#include "stations/drags/name_matched.h"

namespace stationtest {
namespace {

constexpr mg::Vec3 kStart{-6, -3, 0.3f};  // where the dragged object waits

class NameMatchedDragTest : public StationTest {
 public:
  mg::SceneObject* dragged = nullptr;
  int moves = 0;  // ActionMoveEvent raised

  // The zones "pos" (x 2..4, y 0..2) and "pos_k" (x -4..-2, y 0..2), the markers "pos1" and
  // "pos_k1" (turned and scaled, which a snap must not copy), the oven and mixing controllers
  // (disabled: no opening moves) with what their first steps need, and the dragged object
  // `name` carrying D and a box shape at kStart. Objects named in `without` are left out.
  template <class D>
  D* Scene(const std::string& name, std::set<std::string> without = {}) {
    D* drag = nullptr;
    mg::SceneObject* burst = BurstTemplate("press_burst", 9);
    Build([&](mg::Engine& e) {
      auto want = [&](const std::string& n) { return !without.count(n); };
      Camera(e);
      if (want("pos")) Drawn(e, "pos", {3, 1, 0}, zoneSprite);
      if (want("pos_k")) Drawn(e, "pos_k", {-3, 1, 0}, zoneSprite);
      for (auto [marker, at] : {std::pair{"pos1", mg::Vec3{3.25f, 1.25f, 0.7f}},
                                std::pair{"pos_k1", mg::Vec3{-3.25f, 0.75f, 0.4f}}}) {
        if (!want(marker)) continue;
        auto* m = Placement(e, marker, at);
        m->SetLocalAngles({0, 0, 30});
        m->SetLocalScale({2, 2, 2});
      }
      if (want("Owen")) {
        mg::SetComponentEnabled(e.AttachComponent<Owen>(Placement(e, "Owen", {0, 3, 0})), false);
        Drawn(e, "owen", {0, 3, 0}, square)->SetLocalScale({0, 0, 0});
        Placement(e, "f_pos", {0, -4, 0});
        Drawn(e, "h5", {0, -4, 0}, square);
        Drawn(e, "layer5", {0, -4, 0}, square);
      }
      if (want("Spoon")) mg::SetComponentEnabled(e.AttachComponent<Spoon>(Placement(e, "Spoon", {0, 4, 0})), false);
      for (int k = 0; k < 4; ++k) {
        const BowlNames n = Set(k);
        if (k) Placement(e, n.waypoint, {1, 2, 0});
        Placement(e, n.stirring, {0.5f, 0, 0});
      }
      for (int p = 1; p <= 5; ++p)
        if (name != "plat" + std::to_string(p)) Drawn(e, "plat" + std::to_string(p), {-8, 4, 0}, square);
      dragged = Drawn(e, name, kStart, square, true);
      drag = e.AttachComponent<D>(dragged);
      drag->Particles = burst;
    });
    moves = 0;
    drag->ActionMoveEvent.Subscribe([this] { ++moves; });
    Frame();
    return drag;
  }
  // Presses the dragged object and moves the pointer to `to` in `steps` frames, holding it there.
  void DragTo(mg::Vec2 to, int steps = 4) { PressAndMove(dragged, to, steps); }
  void Drop(mg::Vec2 to) {
    DragTo(to);
    Release();
    Frame();
  }
  template <class D>
  bool Gone() const {
    return dragged->FindComponent<D>() == nullptr;
  }
  bool OvenStarted() { return Obj("owen")->LocalScale().x == 1 && engine.HasPendingCall(Obj("Owen")->FindComponent<Owen>(), "A1"); }
  bool OneCallBakeStarted() { return mg::HasTweens(Obj("h5"), mg::TweenKind::Color); }
  size_t Stirs() { return All("log", "", "asdf").size(); }
};

// Every entry of the three lists: the drop removes the drag, copies the marker's local position
// (not its turn or scale) and makes the entry's call.
TEST_F(NameMatchedDragTest, EachEntryDropsOnItsZoneSnapsToItsMarkerAndCallsItsStep) {
  enum class Call { OvenBake, OneCallBake, Stir, None };
  struct Case {
    const char* cls;
    const char* name;
    mg::Vec2 zone;
    const char* marker;
    Call call;
  };
  const Case cases[] = {
      {"Drag10", "plat1", {3, 1}, "pos1", Call::OvenBake},   {"Drag10", "plat2", {3, 1}, "pos1", Call::OvenBake},
      {"Drag10", "plat3", {3, 1}, "pos1", Call::OvenBake},   {"Drag10", "plat4", {3, 1}, "pos1", Call::OvenBake},
      {"Drag10", "plat5", {3, 1}, "pos1", Call::OneCallBake}, {"Drag11", "spoon", {3, 1}, "pos", Call::Stir},
      {"Drag11", "spoon11", {3, 1}, "pos", Call::Stir},      {"Drag11", "spoon22", {3, 1}, "pos", Call::Stir},
      {"Drag11", "spoon33", {3, 1}, "pos", Call::Stir},      {"Drag12", "mix", {3, 1}, "pos1", Call::None},
      {"Drag12", "knife", {-3, 1}, "pos_k1", Call::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + c.name);
    engine.GetLog().Clear();
    engine.GetTrace().Clear();
    const std::string cls = c.cls;
    std::function<bool()> gone;
    if (cls == "Drag10") Scene<Drag10>(c.name), gone = [&] { return Gone<Drag10>(); };
    if (cls == "Drag11") Scene<Drag11>(c.name), gone = [&] { return Gone<Drag11>(); };
    if (cls == "Drag12") Scene<Drag12>(c.name), gone = [&] { return Gone<Drag12>(); };
    Drop(c.zone);
    EXPECT_TRUE(gone());
    const mg::SceneObject* marker = Obj(c.marker);
    ExpectNear(dragged->LocalPosition(), marker->LocalPosition());  // no release after the drop
    ExpectNear(dragged->LocalScale(), {1, 1, 1});
    if (std::string(c.name) != "knife") {
      EXPECT_NEAR(dragged->WorldAngles().z, 0, 1e-4);
    }
    EXPECT_EQ(OvenStarted(), c.call == Call::OvenBake);
    EXPECT_EQ(OneCallBakeStarted(), c.call == Call::OneCallBake);
    EXPECT_EQ(Stirs(), c.call == Call::Stir ? 1u : 0u);
    if (c.call == Call::Stir) {  // the start step of the spoon's own set tilts that spoon
      Seconds(1.6);
      EXPECT_NEAR(dragged->WorldAngles().z, 33.16, 1e-3);
    }
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

// The extra tweens: "plat5" shrinks from 1 s to 2.5 s after its drop; "knife" turns at once.
TEST_F(NameMatchedDragTest, FifthPlateShrinksAndTheKnifeTurnsWhileTheOtherPlatesKeepTheirScale) {
  Scene<Drag10>("plat5");
  DragTo({3, 1});
  const double dropped = engine.GameTime();
  Until(dropped + 0.95);
  EXPECT_EQ(dragged->LocalScale().x, 1);
  Until(dropped + 1.75);
  EXPECT_NEAR(dragged->LocalScale().x, 0.715, 0.015);
  Until(dropped + 2.6);
  ExpectNear(dragged->LocalScale(), {0.43f, 0.43f, 1});
  Release();

  Scene<Drag10>("plat2");
  DragTo({3, 1});
  Seconds(2.8);
  ExpectNear(dragged->LocalScale(), {1, 1, 1});
  Release();

  Scene<Drag12>("knife");
  DragTo({-3, 1});
  const double cut = engine.GameTime();
  Until(cut + 0.25);
  EXPECT_NEAR(dragged->WorldAngles().z, -175.24 / 2, 4);
  Until(cut + 0.6);
  EXPECT_NEAR(dragged->WorldAngles().z, -175.24, 1e-3);
  ExpectNear(dragged->LocalPosition(), Obj("pos_k1")->LocalPosition());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// Only x and y count, each strictly inside. The spoon is pressed where it stands and moved to
// (0, 1.25), points the pointer reaches without rounding; the zone is placed so that one of its
// edges lies exactly there, or a sixteenth inside.
TEST_F(NameMatchedDragTest, APositionOnAnEdgeOfTheZoneIsOutside) {
  struct Case {
    const char* what;
    mg::Vec3 zone;  // centre of the 2 x 2 zone
    bool drops;
  };
  const Case cases[] = {
      {"on the left edge", {1, 1.25f, 0}, false},     {"on the right edge", {-1, 1.25f, 0}, false},
      {"on the bottom edge", {0, 2.25f, 0}, false},   {"on the top edge", {0, 0.25f, 0}, false},
      {"just inside the left edge", {0.9375f, 1.25f, 0}, true},
      {"just inside the bottom edge", {0, 2.1875f, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene<Drag11>("spoon", {"Spoon"});
    Obj("pos")->SetWorldPosition(c.zone);
    dragged->SetWorldPosition({0, -2.5f, 0});
    engine.GetLog().Clear();
    PressAt({0, -2.5f});
    Frame();
    MoveTo({0, 1.25f});
    Frame();
    EXPECT_EQ(Gone<Drag11>(), c.drops);
    if (!c.drops) ExpectNear(dragged->WorldPosition(), {0, 1.25f, 0}, 0);
    Release();
    Frame();
    // Without "Spoon" a drop ends after its snap with one error line.
    EXPECT_EQ(ErrorLines(), c.drops ? 1u : 0u) << AllErrors();
  }
}

// z plays no part, and the drop gate is never read.
TEST_F(NameMatchedDragTest, DepthAndTheDropGateAreIgnored) {
  struct Case {
    const char* what;
    float z;    // of the object before the press
    bool gate;  // depthMaskObjectNotInstansited
  };
  for (const Case& c : {Case{"far in z", 40, false}, Case{"gate closed", 0, true}}) {
    SCOPED_TRACE(c.what);
    engine.GetTrace().Clear();
    Scene<Drag11>("spoon");
    dragged->SetWorldPosition({kStart.x, kStart.y, c.z});
    frame::GameManager::Instance().depthMaskObjectNotInstansited = c.gate;
    DragTo({3, 1});
    EXPECT_TRUE(Gone<Drag11>());
    EXPECT_EQ(Stirs(), 1u);
    Release();
    Frame();
  }
  frame::GameManager::Instance().depthMaskObjectNotInstansited = false;
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// Away from the zone the object follows with its depth and comes back at z 0.
TEST_F(NameMatchedDragTest, ReleaseOutsideTheZoneReturnsToThePressPositionAtDepthZero) {
  Scene<Drag11>("spoon");
  DragTo({-1, -1});
  ExpectNear(dragged->WorldPosition(), {-1, -1, kStart.z});
  Release();
  Frame();
  ExpectNear(dragged->WorldPosition(), {kStart.x, kStart.y, 0});
  EXPECT_FALSE(Gone<Drag11>());
}

TEST_F(NameMatchedDragTest, MissingZoneMarkerOrControllerStopTheDropWhereTheyAreNeeded) {
  // No zone: every drag frame ends at its first comparison; the object follows, never drops,
  // and the move event is not raised.
  Scene<Drag11>("spoon", {"pos"});
  DragTo({3, 1}, 4);
  EXPECT_FALSE(Gone<Drag11>());
  ExpectNear(dragged->WorldPosition(), {3, 1, kStart.z});
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(ErrorLines(), 4u) << AllErrors();
  EXPECT_TRUE(ErrorLogged("required 'pos' is missing")) << AllErrors();
  Release();
  Frame();
  ExpectNear(dragged->WorldPosition(), {kStart.x, kStart.y, 0});

  // No marker: the drag is gone, the object stays where the drop found it, no bake.
  engine.GetLog().Clear();
  Scene<Drag10>("plat1", {"pos1"});
  Drop({3, 1});
  EXPECT_TRUE(Gone<Drag10>());
  ExpectNear(dragged->WorldPosition(), {3, 1, kStart.z});
  EXPECT_FALSE(OvenStarted());
  ASSERT_EQ(ErrorLines(), 1u) << AllErrors();
  EXPECT_TRUE(ErrorLogged("required 'pos1' is missing")) << AllErrors();

  // No controller: snapped and gone, then the error line.
  engine.GetLog().Clear();
  Scene<Drag10>("plat3", {"Owen"});
  Drop({3, 1});
  EXPECT_TRUE(Gone<Drag10>());
  ExpectNear(dragged->LocalPosition(), Obj("pos1")->LocalPosition());
  ASSERT_EQ(ErrorLines(), 1u) << AllErrors();
  EXPECT_TRUE(ErrorLogged("required 'Owen on Owen' is missing")) << AllErrors();
}

// The mend: an entry's zone is looked up only for an object of the entry's name, so the knife
// drops in a scene without "pos" and its drag frames write nothing.
TEST_F(NameMatchedDragTest, KnifeDropsInASceneWithoutTheMixZone) {
  Scene<Drag12>("knife", {"pos", "pos1"});
  DragTo({-6, 1}, 3);  // three drag frames outside "pos_k"
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  MoveTo({-3, 1});
  Frame();
  EXPECT_TRUE(Gone<Drag12>());
  ExpectNear(dragged->LocalPosition(), Obj("pos_k1")->LocalPosition());
  EXPECT_EQ(moves, 4) << "every drag frame, the drop frame's included";
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// A name in no entry follows and returns on every release, inside the zone or not; so does an
// entry's name under another class.
TEST_F(NameMatchedDragTest, NamesOfNoEntryNeverDrop) {
  struct Case {
    const char* what;
    std::function<void(NameMatchedDragTest&)> build;
  };
  const Case cases[] = {
      {"a plate of another name with Drag10", [](NameMatchedDragTest& t) { t.Scene<Drag10>("plate"); }},
      {"a spoon name with Drag12", [](NameMatchedDragTest& t) { t.Scene<Drag12>("spoon"); }},
      {"the mix with Drag11", [](NameMatchedDragTest& t) { t.Scene<Drag11>("mix"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.build(*this);
    for (int round = 0; round < 2; ++round) {
      Drop({3, 1});
      ExpectNear(dragged->WorldPosition(), {kStart.x, kStart.y, 0});
    }
    EXPECT_EQ(moves, 8);
    EXPECT_EQ(Stirs(), 0u);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

// One press position per class: a press sets its own class's return point only. Only Drag10
// bursts on a press, at the plate, with the template's draw order.
TEST_F(NameMatchedDragTest, PressPositionsAreKeptPerClassAndOnlyPlatesBurst) {
  Scene<Drag11>("spoon");
  auto* knife = engine.CreateObject("knife");
  knife->SetWorldPosition({0, -3, 0});
  engine.AttachComponent<mg::SpriteImage>(knife)->SetSprite(square);
  engine.AttachComponent<mg::BoxShape2D>(knife);
  engine.AttachComponent<Drag12>(knife);
  Frame();
  auto tap = [&](mg::Vec2 at) {
    PressAt(at);
    Frame();
    Release();
    Frame();
  };
  tap({kStart.x, kStart.y});
  EXPECT_EQ(Drag11::setPosOnUP.x, kStart.x);
  EXPECT_EQ(Drag11::setPosOnUP.y, kStart.y);
  tap({0, -3});
  EXPECT_EQ(Drag12::setPosOnUP.x, 0);
  EXPECT_EQ(Drag11::setPosOnUP.x, kStart.x);
  EXPECT_TRUE(All("clone", "press_burst", "press_burst").empty());

  Scene<Drag10>("plat1");
  tap({kStart.x, kStart.y});
  EXPECT_EQ(Drag10::setPosOnUP.x, kStart.x);
  EXPECT_EQ(Drag11::setPosOnUP.x, kStart.x);
  ASSERT_EQ(All("clone", "press_burst", "press_burst").size(), 1u);
  mg::SceneObject* burst = Obj("press_burst");
  ASSERT_NE(burst, nullptr);
  ExpectNear(burst->WorldPosition(), kStart);
  EXPECT_EQ(burst->FindComponent<mg::ParticleEmitter>()->DrawOrder(), 9);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

}  // namespace
}  // namespace stationtest
