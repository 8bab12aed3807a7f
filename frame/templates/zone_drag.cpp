/*
 * Gives the zone-only tools their effects: the cloth's press starts its own sound, a burst and the
 * arrow's move, and a release stops the sound, calls StopOwnEffects and returns the arrow.
 */
#include "frame/templates/zone_drag.h"

namespace frame {

void ZoneOnlyTool::PlayOwnSound() {
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Play();
}

void ZoneOnlyTool::ReleaseEffects() {
  if (auto* sound = Self()->FindComponent<mg::SoundPlayer>()) sound->Stop();
  StopOwnEffects();
  ArrowTo(arrowSelf_position);
}

mg::Vec2 Cloth_Drag::setPosOnUP;

void Cloth_Drag::Describe(mg::ClassBuilder<Cloth_Drag>& c) {
  DescribeHead(c);
  DescribeTail(c);
}

void Cloth_Drag::PressEffects() {
  PlayOwnSound();
  Burst();
  ArrowTo(arrowNext_position);
}

}  // namespace frame
