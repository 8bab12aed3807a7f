// The zone-only drag tools: they follow the pointer like every drag tool, but inside their zone
// they only hide the hint arrow (no snap, no self-removal, no controller step). A collision
// finisher ends their task: it calls OnPressEnd on them directly and removes them.
//
// Cloth_Drag is here because the washing scene and a cooking scene both place it.
#pragma once

#include "frame/templates/drag_core.h"

namespace frame {

// Shared by the zone-only tools: the arrow at arming, the hidden arrow inside the zone, the tool
// object's own sound player, and the release (sound off, own effects off, arrow back).
class ZoneOnlyTool : public DragTool {
  MG_CLASS(ZoneOnlyTool, DragTool)
 public:
  // Fields before and after a tool's own ones, in their scene order.
  template <class T>
  static void DescribeHead(mg::ClassBuilder<T>& c) {
    c.Field("Particles", &T::Particles)
        .Field("Indication", &T::Indication)
        .Field("IndicationPosition", &T::IndicationPosition)
        .Field("Rects", &T::Rects);
  }
  template <class T>
  static void DescribeTail(mg::ClassBuilder<T>& c) {
    c.Field("Arrow", &T::Arrow)
        .Field("arrowSelf_position", &T::arrowSelf_position)
        .Field("arrowNext_position", &T::arrowNext_position);
  }

 protected:
  void Arm() override { ArrowTo(arrowSelf_position); }
  void OnInsideZone() override { HideArrow(); }
  void ReleaseEffects() final;
  virtual void StopOwnEffects() {}
  void PlayOwnSound();
};

// The cloth: its own sound and the burst at the press.
class Cloth_Drag : public ZoneOnlyTool {
  MG_CLASS(Cloth_Drag, ZoneOnlyTool)
 public:
  static mg::Vec2 setPosOnUP;

  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Cloth_Drag>& c);

 protected:
  void PressEffects() override;
};

}  // namespace frame
