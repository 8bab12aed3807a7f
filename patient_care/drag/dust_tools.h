// Tools that clean a patch of dust by rubbing over it: every drag frame inside the zone (gate
// open) takes minus_value off the opacity of each dust sprite; the first drag frame inside that
// finds Dust[0] at or below color_Value finishes the tool (sound and particles stopped, its
// component removed, no release follows). No arrow, no snap, no controller.
#pragma once

#include <vector>

#include "frame/scene_list.h"
#include "frame/templates/drag_core.h"
#include "platform/media.h"

namespace patient_care {

class DustTool : public frame::DragTool {
  MG_CLASS(DustTool, frame::DragTool)
 public:
  std::vector<mg::Ref<mg::SceneObject>> Dust;  // each with a SpriteImage; [0] decides the end
  float color_Value = 0;                       // opacity at or below which cleaning ends
  float minus_value = 0.008f;                  // opacity taken off per drag frame inside
  mg::Ref<mg::ParticleEmitter> blore_particles;

  template <class T>
  static void DescribeLayout(mg::ClassBuilder<T>& c) {
    c.Field("Rects", &T::Rects)
        .Field("Dust", &T::Dust)
        .Field("color_Value", &T::color_Value)
        .Field("minus_value", &T::minus_value)
        .Field("blore_particles", &T::blore_particles);
  }

 protected:
  DustTool() = default;
  void DragFrame() override;
  void PressEffects() override;
  void ReleaseEffects() override;
  // Whether rubbing fades the dust here (tested before the zone).
  virtual bool FadesHere() const { return true; }
  // What follows the finish, after the component's removal was asked.
  virtual void AfterFinish() {}

 private:
  void FadeStep();
  void StopEffects();
};

// The blower: fades only in the scene at list position 2 and stays where it finished.
class Blore_Script : public DustTool {
  MG_CLASS(Blore_Script, DustTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Blore_Script>& c) { DescribeLayout(c); }

 protected:
  bool FadesHere() const override { return CurrentSceneIndex() == frame::scene_list::kSurgery; }
};

// The duster: fades in any scene and flies away with the Up of its object when finished.
class Broker_Drag : public DustTool {
  MG_CLASS(Broker_Drag, DustTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Broker_Drag>& c) { DescribeLayout(c); }

 protected:
  void AfterFinish() override;
};

}  // namespace patient_care
