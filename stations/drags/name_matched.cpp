/*
 * Decides where a dragged object lands. The shared base matches the object's own name against its
 * subclass's entry table, tests the point against that entry's zone and, on a hit, removes the
 * drag and snaps the object to the marker. Subclasses supply the table and the hooks around the
 * snap, which start a tween or call a station controller. The hooks receive the entry's index, so
 * they depend on the table's order.
 */
#include "stations/drags/name_matched.h"

#include "frame/templates/step_calls.h"
#include "platform/media.h"
#include "platform/tween.h"
#include "stations/mixing/spoon.h"
#include "stations/oven/owen.h"
#include "stations/steps.h"

namespace stations {

using frame::CallStep;
using frame::IfMissing;

// ---- the shared test and drop ----

void NameMatchedDrag::DropTest(mg::Vec3 p) {
  const std::span<const Entry> entries = Entries();
  // The loop goes on after a hit, but the names within each table differ, so at most one entry
  // drops.
  for (size_t i = 0; i < entries.size(); ++i)
    if (Self()->Name() == entries[i].name && InsideZone(entries[i].zone, p)) Drop(i);
}

bool NameMatchedDrag::InsideZone(const char* zone, mg::Vec3 p) const {
  const auto bounds = [&] {
    const mg::SceneObject* z = Named(GetEngine(), zone);
    return mg::Require(z->FindComponent<mg::Drawable>(), "drawable of the drop zone")->WorldBounds();
  };
  // The z axis plays no part, and a point on an edge is outside: with max.x at 3, p.x = 3 fails.
  return bounds().min.x < p.x && p.x < bounds().max.x && bounds().min.y < p.y && p.y < bounds().max.y;
}

// The removal takes effect after the frame, so the drop runs to its end and no release follows.
void NameMatchedDrag::Drop(size_t entry) {
  mg::DestroyObject(Self()->FindComponentOfClass(Class()));
  BeforeSnap(entry);
  // Local coordinates are copied unconverted, so the object meets the marker on screen only where
  // their parents' transforms agree.
  Self()->SetLocalPosition(Named(GetEngine(), Entries()[entry].marker)->LocalPosition());
  AfterSnap(entry);
}

namespace {

// A tween of the dragged object's own (onStart "Player1", completion "Player2", both to it).
mg::TweenRequest OwnTween(mg::SceneObject* obj, float time, float delay) {
  return mg::TweenRequest()
      .Time(time)
      .Delay(delay)
      .Ease(mg::Easing::Linear)
      .Loop(mg::LoopMode::None)
      .OnStart(kPlayer1, obj)
      .OnComplete(kPlayer2, obj);
}

}  // namespace

// ---- Drag10: the oven plates ----

mg::Vec2 Drag10::setPosOnUP;

void Drag10::Describe(mg::ClassBuilder<Drag10>& c) { c.Field("Particles", &Drag10::Particles); }

std::span<const NameMatchedDrag::Entry> Drag10::Entries() const {
  static constexpr Entry kEntries[] = {
      {"plat1", "pos", "pos1"}, {"plat2", "pos", "pos1"}, {"plat3", "pos", "pos1"},
      {"plat4", "pos", "pos1"}, {"plat5", "pos", "pos1"},
  };
  return kEntries;
}

// Index of "plat5" in the table above; it must follow any reordering, since both hooks test it.
constexpr size_t kFifthPlate = 4;

void Drag10::BeforeSnap(size_t entry) {
  if (entry != kFifthPlate) return;
  mg::SceneObject* plate = Named(GetEngine(), "plat5");
  mg::TweenScale(plate, OwnTween(plate, 1.5f, 1).X(0.43f).Y(0.43f));
}

void Drag10::AfterSnap(size_t entry) {
  CallStep(GetEngine(), "Owen", entry == kFifthPlate ? &Owen::E : &Owen::A, IfMissing::Loud);
}

// ---- Drag11: the spoons ----

mg::Vec2 Drag11::setPosOnUP;

std::span<const NameMatchedDrag::Entry> Drag11::Entries() const {
  static constexpr Entry kEntries[] = {
      {"spoon", "pos", "pos"}, {"spoon11", "pos", "pos"}, {"spoon22", "pos", "pos"}, {"spoon33", "pos", "pos"},
  };
  return kEntries;
}

void Drag11::AfterSnap(size_t entry) {
  // Indexed by entry, so it must keep the order of the table above: entry 2, "spoon22", calls A22.
  static constexpr void (Spoon::*kStarts[])() = {&Spoon::A, &Spoon::A11, &Spoon::A22, &Spoon::A33};
  CallStep(GetEngine(), "Spoon", kStarts[entry], IfMissing::Loud);
}

// ---- Drag12: the mix and the knife ----

mg::Vec2 Drag12::setPosOnUP;

std::span<const NameMatchedDrag::Entry> Drag12::Entries() const {
  static constexpr Entry kEntries[] = {{"mix", "pos", "pos1"}, {"knife", "pos_k", "pos_k1"}};
  return kEntries;
}

constexpr size_t kKnife = 1;

void Drag12::BeforeSnap(size_t entry) {
  if (entry != kKnife) return;
  mg::SceneObject* knife = Named(GetEngine(), "knife");
  // No delay: the knife snaps at once and turns in place for half a second.
  mg::TweenRotate(knife, OwnTween(knife, 0.5f, 0).Z(-175.24f));
}

}  // namespace stations
