// The name-matched drags of the stations: the drag core's press, follow and return only (no
// arrow, sounds, emitters, drop gate or arming), and in place of a zone field a fixed list of
// entries, each an object name with its drop zone and snap marker, all found by name whenever
// they are needed. An object drops when its own name is an entry's and it lies strictly inside
// that entry's zone; it then removes its drag, snaps to the marker's local position and, for the
// plates and spoons, calls its station's controller. No code enables or attaches them: a drag
// works from the scene's start wherever its object is active with a 2D shape.
#pragma once

#include <cstddef>
#include <span>

#include "frame/templates/drag_core.h"

namespace stations {

class NameMatchedDrag : public frame::DragTool {
  MG_CLASS(NameMatchedDrag, frame::DragTool)

 protected:
  struct Entry {
    const char* name;    // the own object's name that drops
    const char* zone;    // the drop zone: the bounds of its drawing
    const char* marker;  // the snap marker: its local position is copied
  };
  virtual std::span<const Entry> Entries() const = 0;
  // What an entry's drop does before the snap (an extra tween) and after it (a controller call).
  virtual void BeforeSnap(size_t /*entry*/) {}
  virtual void AfterSnap(size_t /*entry*/) {}

 private:
  // Only the entry of the own name is tested, so a zone that only another entry needs is never
  // looked up.
  void DropTest(mg::Vec3 p) final;
  // The four strict comparisons, each reading the zone's bounds anew.
  bool InsideZone(const char* zone, mg::Vec3 p) const;
  void Drop(size_t entry);
};

// The oven plates: "plat1" to "plat4" start the bake (Owen.A), "plat5" shrinks and calls the
// one-call bake Owen.E; every plate snaps to "pos1". A press bursts Particles at the plate.
class Drag10 : public NameMatchedDrag {
  MG_CLASS(Drag10, NameMatchedDrag)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  void OnFrame() override {}
  static void Describe(mg::ClassBuilder<Drag10>& c);

 protected:
  std::span<const Entry> Entries() const override;
  void PressEffects() override { Burst(); }
  void BeforeSnap(size_t entry) override;
  void AfterSnap(size_t entry) override;
};

// The mixing station's spoons: a drop onto "pos" starts its bowl set (Spoon.A to A33).
class Drag11 : public NameMatchedDrag {
  MG_CLASS(Drag11, NameMatchedDrag)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }

 protected:
  std::span<const Entry> Entries() const override;
  void AfterSnap(size_t entry) override;
};

// "mix" onto "pos" and "knife" onto "pos_k" (the knife turns first); only a snap.
class Drag12 : public NameMatchedDrag {
  MG_CLASS(Drag12, NameMatchedDrag)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }

 protected:
  std::span<const Entry> Entries() const override;
  void BeforeSnap(size_t entry) override;
};

}  // namespace stations
