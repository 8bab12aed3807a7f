#include "cooking/mixer/scene2.h"

#include "platform/media.h"

namespace cooking {

namespace {

// The layers in the bowl, hidden by their own Color_0 when the mixer runs.
constexpr const char* kLayers[] = {"floor_bowl", "milk_bowl", "butter1_bowl", "butter2_bowl",
                                   "butter3_bowl"};

}  // namespace

void Scene2::Describe(mg::ClassBuilder<Scene2>& c) {
  c.Method("T1_Coming", &Scene2::T1_Coming)
      .Method("T2_Coming", &Scene2::T2_Coming)
      .Method("T3_Coming", &Scene2::T3_Coming)
      .Method("T4_Coming", &Scene2::T4_Coming)
      .Method("Tool1", &Scene2::Tool1)
      .Method("Tool2", &Scene2::Tool2)
      .Method("Tool3", &Scene2::Tool3)
      .Method("Tool4", &Scene2::Tool4)
      .Method("Tool44", &Scene2::Tool44);
}

void Scene2::T1_Coming() { ArmSlot<Floor_Drag, mg::PolygonShape2D>(2); }
void Scene2::T2_Coming() { ArmSlot<Sauce_Drag, mg::PolygonShape2D>(3); }
void Scene2::T3_Coming() { ArmSlot<Butter_Drag, mg::PolygonShape2D>(4); }
void Scene2::T4_Coming() { ArmSlot<Machine_Drag, mg::PolygonShape2D>(5); }

void Scene2::Tool1() { SendHomeWithBurst(2, "T2_Coming"); }
void Scene2::Tool2() { SendHomeWithBurst(3, "T3_Coming"); }
void Scene2::Tool3() { SendHomeWithBurst(4, "T4_Coming"); }

void Scene2::Tool4() { Mix(kLayers, "final_color_bowl"); }

void Scene2::Tool44() {
  // The mixer's drag started these at the press and left them running at its drop.
  ComponentOn<mg::SoundPlayer>("tool4")->Stop();
  ComponentOn<mg::FrameAnimator>("tool44")->Stop();
  SendHomeWithBurst(5, "not");
  Complete_Scene();
}

}  // namespace cooking
