#include "cooking/cream_salt/scene4.h"

#include "platform/media.h"

namespace cooking {

namespace {

// The layers in the bowl, hidden by their own Color_0 when the mixer runs.
constexpr const char* kLayers[] = {"floor1", "oil", "butter11", "egg11", "egg22", "egg33", "cream", "vanila"};

}  // namespace

void Scene4::Describe(mg::ClassBuilder<Scene4>& c) {
  c.Method("T1_Coming", &Scene4::T1_Coming)
      .Method("T2_Coming", &Scene4::T2_Coming)
      .Method("T3_Coming", &Scene4::T3_Coming)
      .Method("T4_Coming", &Scene4::T4_Coming)
      .Method("Tool1", &Scene4::Tool1)
      .Method("Tool2", &Scene4::Tool2)
      .Method("Tool3", &Scene4::Tool3)
      .Method("Tool4", &Scene4::Tool4)
      .Method("Tool44", &Scene4::Tool44);
}

void Scene4::T1_Coming() { ArmSlot<Cream_Drag, mg::PolygonShape2D>(2); }
void Scene4::T2_Coming() { ArmSlot<Salt_Drag, mg::PolygonShape2D>(3); }
void Scene4::T3_Coming() { ArmSlot<Machine1_Drag, mg::PolygonShape2D>(4); }
void Scene4::T4_Coming() { ArmSlot<Machine_Drag, mg::PolygonShape2D>(5); }

void Scene4::Tool1() { SendHomeWithBurst(2, "T2_Coming"); }
void Scene4::Tool2() { SendHomeWithBurst(3, "T3_Coming"); }
void Scene4::Tool3() { SendHomeWithBurst(4, "T4_Coming"); }

void Scene4::Tool4() { Mix(kLayers, "final_color"); }

void Scene4::Tool44() {
  // The mixer's press started its hum and its beaters on "tool44"; its drop left them running.
  ComponentOn<mg::SoundPlayer>("tool44")->Stop();
  ComponentOn<mg::FrameAnimator>("tool44")->Stop();
  SendHomeWithBurst(4, "Complete_Scene");
}

}  // namespace cooking
