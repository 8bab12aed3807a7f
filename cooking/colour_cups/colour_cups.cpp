/*
 * Runs the four cups as a chain of step names: each pour's report sends its cup home and gives
 * that move the name of the next step, which on arrival changes the bowl and arms the following
 * cup through NextCup. A step name passed here must match its spelling in Describe.
 */
#include "cooking/colour_cups/colour_cups.h"

#include "frame/one_shots.h"

namespace cooking {

namespace {

// The bowl of cup n is kBowls[n - 1].
constexpr const char* kBowls[] = {"bowl", "bowl1", "bowl2", "bowl3"};

// Cup n stands in slot n + 1.
constexpr int CupSlot(int n) { return n + 1; }

}  // namespace

void ColourCupController::Describe(mg::ClassBuilder<ColourCupController>& c) {
  c.Method("T1_Coming", &ColourCupController::T1_Coming)
      .Method("T2_Coming", &ColourCupController::T2_Coming)
      .Method("T3_Coming", &ColourCupController::T3_Coming)
      .Method("T4_Coming", &ColourCupController::T4_Coming)
      .Method("Tool1", &ColourCupController::Tool1)
      .Method("Tool2", &ColourCupController::Tool2)
      .Method("Tool3", &ColourCupController::Tool3)
      .Method("Tool4", &ColourCupController::Tool4);
}

void ColourCupController::T1_Coming() { ArmSlot<Tintarra_Drag, mg::PolygonShape2D>(CupSlot(1)); }

// Takes n from 2 to 4, since n - 2 indexes kBowls. For n = 3, "bowl1" leaves, "bowl2" slides in
// and slot 4 is armed; with SwapsCups, slot 4 also grows while slot 3 shrinks.
void ColourCupController::NextCup(int n) {
  SendBowlAway(kBowls[n - 2]);
  SlideToBowlPlace(kBowls[n - 1], "not");
  if (SwapsCups()) {
    EnableOnSlot<frame::Scale_1>(CupSlot(n));
    EnableOnSlot<frame::Scale_0>(CupSlot(n - 1));
  }
  ArmSlot<Tintarra_Drag, mg::PolygonShape2D>(CupSlot(n));
}

void ColourCupController::Tool1() { SendHomeWithBurst(CupSlot(1), "T2_Coming"); }
void ColourCupController::Tool2() { SendHomeWithBurst(CupSlot(2), "T3_Coming"); }
void ColourCupController::Tool3() { SendHomeWithBurst(CupSlot(3), "T4_Coming"); }
void ColourCupController::Tool4() { SendHomeWithBurst(CupSlot(4), "Complete_Scene"); }

}  // namespace cooking
