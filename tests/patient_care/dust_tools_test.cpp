// The dust-fading tools on a scene built in code: frames of fading, the finishing frame, the
// blower's list-position gate, the drop gate, and what the finish leaves behind.
#include <string>

#include "doctor_fixture.h"
#include "frame/game_manager.h"
#include "frame/one_shots.h"
#include "patient_care/drag/dust_tools.h"

using namespace frame;
using namespace patient_care;

namespace dusttest {

using doctortest::ExpectNear;

constexpr mg::Vec3 kToolHome{-6, -3, 0};
constexpr mg::Vec3 kZoneAt{2, 1, 0};

class DustToolTest : public doctortest::DoctorTest {
 protected:
  mg::SceneObject* tool = nullptr;
  mg::SceneObject* dust[2] = {};
  mg::SoundPlayer* sound = nullptr;
  mg::ParticleEmitter* particles = nullptr;
  DustTool* dustTool = nullptr;
  const mg::ClassInfo* toolClass = nullptr;
  int releases = 0;

  // The tool T at kToolHome, a 2 x 2 zone at kZoneAt and two dust sprites, in a scene at list
  // position `position`.
  template <class T>
  T* BuildTool(int position, mg::Color dust0 = {1, 1, 1, 1}, mg::Color dust1 = {1, 1, 1, 1}) {
    auto build = [this, dust0, dust1](mg::Engine& e) {
      Camera(e);
      auto* zone = Drawn(e, "zone", kZoneAt, zoneSprite);
      for (int i = 0; i < 2; ++i) {
        dust[i] = Drawn(e, "dust" + std::to_string(i + 1), kZoneAt, square);
        dust[i]->FindComponent<mg::SpriteImage>()->SetColor(i == 0 ? dust0 : dust1);
      }
      tool = Drawn(e, "tool", kToolHome, square, true);
      sound = LoopingSound(e, tool);
      particles = LoopingEmitter(e, e.CreateObject("puff", tool));
      auto* up = e.AttachComponent<Up>(tool);
      up->tween_y = 12;
      e.SetComponentEnabled(up, false);
      T* t = e.AttachComponent<T>(tool);
      t->Rects = {zone};
      t->Dust = {dust[0], dust[1]};
      t->blore_particles = particles;
      dustTool = t;
      toolClass = &T::StaticClass();
    };
    std::vector<mg::SceneSource> list;
    for (int i = 0; i <= position; ++i) list.push_back({"s" + std::to_string(i), build});
    engine.SetSceneList(std::move(list));
    EXPECT_TRUE(engine.LoadScene(position));
    Frame();
    releases = 0;
    dustTool->ActionUpEvent.Subscribe([this] { ++releases; });
    return static_cast<T*>(dustTool);
  }
  float Alpha(int i) const { return dust[i]->FindComponent<mg::SpriteImage>()->GetColor().a; }
  bool Finished() const { return tool->FindComponentOfClass(*toolClass) == nullptr; }
  bool UpStarted() const {
    auto* up = tool->FindComponent<Up>();
    return up && up->Enabled();
  }
  // Presses the tool, moves the pointer into the zone and holds it there for n drag frames.
  void RubInside(int n) {
    PressAt(tool->WorldPosition().XY());
    Frame();
    MoveTo(kZoneAt.XY());
    Frames(n);
  }
};

// One row per case: how many drag frames inside the zone fade, and whether a further one
// finishes the tool.
TEST_F(DustToolTest, FadesFrameByFrameAndFinishesOnTheNextFrameInside) {
  struct Case {
    const char* name;
    bool duster;
    int position;
    bool gateClosed;
    bool emptyRects;
    float startAlpha;
    int fadingFrames;  // frames that fade before the finish (or of the whole rub, when none)
    bool finishes;
  };
  const Case cases[] = {
      {"blower at position 2", false, 2, false, false, 1, 125, true},
      {"blower at position 3", false, 3, false, false, 1, 0, false},
      {"duster at position 3", true, 3, false, false, 1, 125, true},
      {"duster, gate closed", true, 3, true, false, 1, 0, false},
      {"blower at 2, gate closed", false, 2, true, false, 1, 0, false},
      {"duster, no zone", true, 3, false, true, 1, 0, false},
      {"dust already at the threshold", true, 3, false, false, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.duster)
      BuildTool<Broker_Drag>(c.position, {1, 1, 1, c.startAlpha});
    else
      BuildTool<Blore_Script>(c.position, {1, 1, 1, c.startAlpha});
    GameManager::Instance().depthMaskObjectNotInstansited = c.gateClosed;
    if (c.emptyRects) dustTool->Rects.clear();

    const int rubbed = c.finishes ? c.fadingFrames : 200;
    RubInside(rubbed);
    EXPECT_NEAR(Alpha(0), c.startAlpha - 0.008f * static_cast<float>(c.fadingFrames), 1e-4);
    EXPECT_NEAR(Alpha(1), 1 - 0.008f * static_cast<float>(c.fadingFrames), 1e-4);
    EXPECT_FALSE(Finished());
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(particles->IsPlaying());
    if (rubbed > 0) ExpectNear(tool->WorldPosition(), kZoneAt);  // it follows the pointer in every case
    if (c.finishes) {
      if (c.fadingFrames == 125) {
        EXPECT_LT(Alpha(0), 0);  // just below the threshold of 0
      }
      Frame();  // the next drag frame inside finishes, fading nothing
      EXPECT_TRUE(Finished());
      EXPECT_NEAR(Alpha(1), 1 - 0.008f * static_cast<float>(c.fadingFrames), 1e-4);
      EXPECT_FALSE(sound->IsPlaying());
      EXPECT_FALSE(particles->IsPlaying());
      EXPECT_EQ(UpStarted(), c.duster);
    }
    Release();
    Frame();
    EXPECT_EQ(releases, c.finishes ? 0 : 1);
    if (c.finishes && !c.duster) ExpectNear(tool->WorldPosition(), kZoneAt);  // left where it finished
    if (!c.finishes) ExpectNear(tool->WorldPosition(), kToolHome);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
    GameManager::Instance().depthMaskObjectNotInstansited = false;
  }
}

TEST_F(DustToolTest, FirstStepPaintsEveryDustSpriteWhiteAndEachFadesFromItsOwnOpacity) {
  BuildTool<Broker_Drag>(3, {0.5f, 0.4f, 0.3f, 1}, {0.2f, 0.9f, 0.2f, 0.5f});
  RubInside(1);
  const mg::Color a = dust[0]->FindComponent<mg::SpriteImage>()->GetColor();
  const mg::Color b = dust[1]->FindComponent<mg::SpriteImage>()->GetColor();
  EXPECT_FLOAT_EQ(a.r, 1);
  EXPECT_FLOAT_EQ(a.g, 1);
  EXPECT_FLOAT_EQ(a.b, 1);
  EXPECT_NEAR(a.a, 0.992f, 1e-6);
  EXPECT_FLOAT_EQ(b.r, 1);
  EXPECT_NEAR(b.a, 0.492f, 1e-6);
  // Only Dust[0] decides the end: the second sprite goes on below zero meanwhile.
  Frames(124);
  EXPECT_FALSE(Finished());
  EXPECT_LT(Alpha(1), -0.4f);
}

TEST_F(DustToolTest, ReleaseKeepsTheFadeAndTheNextRubGoesOnFromThere) {
  BuildTool<Blore_Script>(2);
  RubInside(100);
  Release();
  Frame();
  ExpectNear(tool->WorldPosition(), kToolHome);
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_NEAR(Alpha(0), 0.2f, 1e-4);
  // Let go right after the last fading step: the finish waits for the next frame inside.
  RubInside(25);
  Release();
  Frame();
  EXPECT_FALSE(Finished());
  EXPECT_LT(Alpha(0), 0);
  RubInside(1);
  EXPECT_TRUE(Finished());
  EXPECT_GT(Alpha(0), -0.008f);
}

TEST_F(DustToolTest, FinishedDusterFliesAwayWithItsUp) {
  BuildTool<Broker_Drag>(5, {1, 1, 1, 0});
  RubInside(1);
  ASSERT_TRUE(Finished());
  Release();
  Until(engine.GameTime() + 2.5);
  EXPECT_NEAR(tool->WorldPosition().y, kZoneAt.y + 12, 1e-3);
}

TEST_F(DustToolTest, EachClassKeepsItsOwnPressPosition) {
  BuildTool<Broker_Drag>(2);
  Blore_Script::setPosOnUP = {7, 7};
  PressAt(kToolHome.XY());
  Frame();
  Release();
  Frame();
  EXPECT_EQ(Broker_Drag::setPosOnUP.x, kToolHome.x);
  EXPECT_EQ(Broker_Drag::setPosOnUP.y, kToolHome.y);
  EXPECT_EQ(Blore_Script::setPosOnUP.x, 7);
}

}  // namespace dusttest
