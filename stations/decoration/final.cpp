/*
 * Runs the presses of the decoration screen. Each button press goes through one shared step that
 * counts it, scales up the decoration that is due from a table and clones a burst. The per-button
 * counters are the only progress kept. A balloon press clones a burst too, and the balloon's own
 * script then removes its object.
 */
#include "stations/decoration/final.h"

#include <string>

#include "stations/steps.h"

namespace stations {

namespace {

// Each button's first and second decoration; the second ones of B4 and B5 show at 0.8.
struct Decorations {
  const char* first;
  const char* second;
  mg::Vec3 secondScale;
};

// Indexed by the number that B1 to B5 pass to Reveal, 0 to 4, so the rows must stay in button
// order.
constexpr Decorations kButtons[5] = {
    {"z1", "z6", {1, 1, 1}},
    {"z2", "z7", {1, 1, 1}},
    {"z3", "z8", {1, 1, 1}},
    {"z4", "z9", {0.8f, 0.8f, 1}},
    {"z5", "z10", {0.8f, 0.8f, 1}},
};

}  // namespace

void Final::Describe(mg::ClassBuilder<Final>& c) {
  c.Field("Particles1", &Final::Particles1)
      .Field("Particles2", &Final::Particles2)
      .Field("Particles3", &Final::Particles3)
      .Field("Particles4", &Final::Particles4)
      .Method("B1", &Final::B1)
      .Method("B2", &Final::B2)
      .Method("B3", &Final::B3)
      .Method("B4", &Final::B4)
      .Method("B5", &Final::B5)
      .Method("Balloon", &Final::Balloon)
      .Method("AdsShow", &Final::AdsShow);
}

void Final::Reveal(int button, int& counter) {
  // The count before this press picks the decoration: B4's first press reads 0 and shows "z4", its
  // second reads 1 and shows "z9" at 0.8, and from the third on only the burst follows.
  const int old = counter++;
  const Decorations& d = kButtons[button];
  if (old == 0) Named(GetEngine(), d.first)->SetLocalScale({1, 1, 1});
  if (old == 1) Named(GetEngine(), d.second)->SetLocalScale(d.secondScale);
  CloneObject(mg::Require(Particles1, "Particles1"),
              mg::Require(Particles2, "Particles2")->WorldPosition());
}

void Final::Balloon() { CloneObject(mg::Require(Particles3, "Particles3"), Self()->WorldPosition()); }

void Ballon_Script::Describe(mg::ClassBuilder<Ballon_Script>& c) {
  c.Field("Particles1", &Ballon_Script::Particles1)
      .Field("Particles2", &Ballon_Script::Particles2)
      .Field("Particles3", &Ballon_Script::Particles3)
      .Field("Particles4", &Ballon_Script::Particles4)
      .Method("Balloon", &Ballon_Script::Balloon);
}

void Ballon_Script::Balloon() {
  CloneObject(mg::Require(Particles1, "Particles1"), Self()->WorldPosition());
  mg::DestroyObject(Self());
}

}  // namespace stations
