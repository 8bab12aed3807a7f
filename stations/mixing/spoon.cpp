#include "stations/mixing/spoon.h"

#include "platform/ref.h"
#include "platform/tween.h"
#include "stations/steps.h"

namespace stations {

namespace {

// The objects of one bowl set and the names of its steps.
struct BowlSet {
  const char* bowl;
  const char* spoon;     // dragged spoon (Drag11)
  const char* waypoint;  // of the dragged spoon
  const char* stirring;  // stirring spoon
  const char* raw;       // raw mix
  const char* stirred;   // stirred mix
  const char* point;     // stirring point
  const char* swap;
  const char* approach;
  const char* stir;
  const char* after;  // what the stirring's completion calls
  mg::Easing startEase;
};

constexpr BowlSet kSets[4] = {
    {"small", "spoon", "pos1", "spoon2", "mix", "mix_s", "spoon_p", "D", "F", "M", "Z11",
     mg::Easing::EaseOutBounce},
    {"small11", "spoon11", "pos1_11", "spoon2_11", "mix_11", "mix_s11", "spoon_p11", "D11", "F11",
     "M11", "Z22", mg::Easing::EaseInBack},
    {"small22", "spoon22", "pos1_22", "spoon2_22", "mix_22", "mix_s22", "spoon_p22", "D22", "F22",
     "M22", "Z33", mg::Easing::EaseInBack},
    {"small33", "spoon33", "pos1_33", "spoon2_33", "mix_33", "mix_s33", "spoon_p33", "D33", "F33",
     "M33", "Z44", mg::Easing::EaseInBack},
};

constexpr const char* kRest = "ar";       // where a bowl comes to rest
constexpr const char* kGone = "posz";     // where a finished stirring spoon and bowl go
constexpr float kStartTurn = 33.16f;      // the dragged spoon's tilt
constexpr float kStirTurn = 26.94f;       // the stirring spoon's turn

}  // namespace

void Spoon::Describe(mg::ClassBuilder<Spoon>& c) {
  c.Field("next_button", &Spoon::next_button)
      .Field("next_button_position", &Spoon::next_button_position)
      .Method("A", &Spoon::A)
      .Method("A11", &Spoon::A11)
      .Method("A22", &Spoon::A22)
      .Method("A33", &Spoon::A33)
      .Method("D", &Spoon::D)
      .Method("D11", &Spoon::D11)
      .Method("D22", &Spoon::D22)
      .Method("D33", &Spoon::D33)
      .Method("F", &Spoon::F)
      .Method("F11", &Spoon::F11)
      .Method("F22", &Spoon::F22)
      .Method("F33", &Spoon::F33)
      .Method("M", &Spoon::M)
      .Method("M11", &Spoon::M11)
      .Method("M22", &Spoon::M22)
      .Method("M33", &Spoon::M33)
      .Method("Z11", &Spoon::Z11)
      .Method("Z22", &Spoon::Z22)
      .Method("Z33", &Spoon::Z33)
      .Method("Z44", &Spoon::Z44)
      .Method("Complete_Process", &Spoon::Complete_Process)
      .Method("AdsShow", &Spoon::AdsShow);
}

void Spoon::OnFirstFrame() {
  MoveTo(kSets[0].bowl, kRest, 1, 1, mg::Easing::EaseInBack, kNot);
  CallLater("AdsShow", 4);
}

// 1 to 1.5 s the spoon tilts; 1 to 2 s it goes to the waypoint, 2 to 3 s onto the stirring spoon.
void Spoon::Start(int set) {
  const BowlSet& s = kSets[set];
  LogLine("asdf");
  mg::TweenRotate(Named(GetEngine(), s.spoon),
                  StepTween(Self(), 0.5f, 1, mg::Easing::Linear, kNot).Z(kStartTurn));
  MoveTo(s.spoon, s.waypoint, 1, 1, s.startEase, kNot);
  MoveTo(s.spoon, s.stirring, 1, 2, s.startEase, s.swap);
}

// Only x is set: the y and z scales of the stirring spoon and the raw mix come from the scene.
void Spoon::Swap(int set) {
  const BowlSet& s = kSets[set];
  mg::TweenScale(Named(GetEngine(), s.spoon), StepTween(Self(), 0, 0, mg::Easing::Linear, kPlayer2).X(0));
  mg::TweenScale(Named(GetEngine(), s.stirring), StepTween(Self(), 0, 0, mg::Easing::Linear, kPlayer2).X(1));
  mg::TweenScale(Named(GetEngine(), s.raw), StepTween(Self(), 0, 0, mg::Easing::Linear, s.approach).X(1));
}

void Spoon::Approach(int set) {
  const BowlSet& s = kSets[set];
  MoveTo(s.stirring, s.point, 2, 2, mg::Easing::EaseOutBounce, s.stir);
}

void Spoon::Stir(int set) {
  const BowlSet& s = kSets[set];
  mg::TweenRotate(Named(GetEngine(), s.stirring),
                  StepTween(Self(), 1, 1, mg::Easing::Linear, kNot).Z(kStirTurn));
  mg::TweenScale(Named(GetEngine(), s.raw), StepTween(Self(), 2, 1, mg::Easing::Linear, kPlayer2).X(0).Y(0));
  mg::TweenScale(Named(GetEngine(), s.stirred), StepTween(Self(), 2, 1, mg::Easing::Linear, s.after).X(1).Y(1));
}

// The finished set leaves at 1 to 2 s; the next spoon shows and the next bowl comes at 4 s.
void Spoon::HandOver(int finished) {
  const BowlSet& done = kSets[finished];
  const BowlSet& next = kSets[finished + 1];
  MoveTo(done.stirring, kGone, 1, 1, mg::Easing::EaseInBack, kNot);
  MoveTo(done.bowl, kGone, 1, 1, mg::Easing::EaseInBack, kNot);
  mg::TweenScale(Named(GetEngine(), next.spoon), StepTween(Self(), 0, 4, mg::Easing::Linear, kPlayer2).X(1).Y(1));
  MoveTo(next.bowl, kRest, 1, 4, mg::Easing::EaseInBack, kNot);
}

void Spoon::Z44() {
  const BowlSet& last = kSets[3];
  MoveTo(last.stirring, kGone, 1, 1, mg::Easing::EaseInBack, kNot);
  MoveTo(last.bowl, kGone, 1, 1, mg::Easing::EaseInBack, "Complete_Process");
}

// Only the button moves: pressing it is its own script's business.
void Spoon::Complete_Process() { SlideNextIn(Self(), next_button, next_button_position); }

void Spoon::MoveTo(const char* obj, const char* to, float time, float delay, mg::Easing ease,
                   const char* onComplete) {
  MoveToNamed(Self(), Named(GetEngine(), obj), to, time, delay, ease, onComplete);
}

}  // namespace stations
