#include "cooking/four_colours/scene8.h"

#include "cooking/pour/oil_rotate.h"
#include "frame/one_shots.h"

namespace cooking {

namespace {

struct Turn {
  const char* glideDone;   // completion of the glide to the marker
  const char* leave;       // called 10 s after the pour began
  const char* bowl;        // the turn's bowl, which leaves with the object
  const char* nextBowl;    // the bowl that slides in then (none after turn 4)
  const char* nextArming;  // its completion
};

constexpr Turn kTurns[] = {
    {"Tool11", "Tool111", "bowl", "bowl1", "T2_Coming"},
    {"Tool22", "Tool222", "bowl1", "bowl2", "T3_Coming"},
    {"Tool33", "Tool333", "bowl2", "bowl3", "T4_Coming"},
    {"Tool44", "Tool444", "bowl3", nullptr, nullptr},
};

const Turn& TurnOf(int k) { return kTurns[k - 1]; }

// Turn k's object stands in slot k + 1.
constexpr int TurnSlot(int k) { return k + 1; }

}  // namespace

void Scene8::Describe(mg::ClassBuilder<Scene8>& c) {
  c.Method("T1_Coming", &Scene8::T1_Coming)
      .Method("T2_Coming", &Scene8::T2_Coming)
      .Method("T3_Coming", &Scene8::T3_Coming)
      .Method("T4_Coming", &Scene8::T4_Coming)
      .Method("Tool1", &Scene8::Tool1)
      .Method("Tool2", &Scene8::Tool2)
      .Method("Tool3", &Scene8::Tool3)
      .Method("Tool4", &Scene8::Tool4)
      .Method("Tool11", &Scene8::Tool11)
      .Method("Tool22", &Scene8::Tool22)
      .Method("Tool33", &Scene8::Tool33)
      .Method("Tool44", &Scene8::Tool44)
      .Method("Tool111", &Scene8::Tool111)
      .Method("Tool222", &Scene8::Tool222)
      .Method("Tool333", &Scene8::Tool333)
      .Method("Tool444", &Scene8::Tool444);
}

void Scene8::T1_Coming() { ArmNamed<B1_Drag>("final_color0"); }
void Scene8::T2_Coming() { ArmNamed<B1_Drag1>("final_color1"); }
void Scene8::T3_Coming() { ArmNamed<B1_Drag2>("final_color2"); }
void Scene8::T4_Coming() { ArmNamed<B1_Drag3>("final_color3"); }

void Scene8::StartTurn(int k) { SendHomeWithBurst(TurnSlot(k), TurnOf(k).glideDone); }

void Scene8::Pour(int k) {
  // The pour runs by itself; the turn goes on 10 s after it began, done or not.
  EnableOnSlot<Oil_Rotate>(TurnSlot(k));
  CallLater(TurnOf(k).leave, 10);
}

void Scene8::Leave(int k) {
  const Turn& turn = TurnOf(k);
  EnableOnSlot<frame::Up>(TurnSlot(k));
  SendBowlAway(turn.bowl);
  if (turn.nextBowl)
    SlideToBowlPlace(turn.nextBowl, turn.nextArming);
  else
    Complete_Scene();
}

void ColourItemDrag::DropAction() {
  Self()->Reparent(mg::Require(FindObject("Scene8"), "Scene8"));
  ReportTo("Scene8", "Scene8", TurnStep());
}

}  // namespace cooking
