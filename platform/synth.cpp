#include "platform/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace mg::synth {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2 * kPi;
constexpr double kLongest = 120;  // seconds a recipe renders at most

constexpr std::array<std::string_view, 19> kNames = {
    "pop",  "click", "chime",   "whoosh",    "pour", "sizzle", "crack", "beep", "hum", "rub",
    "splash", "ding", "sparkle", "heartbeat", "pump", "bubble", "tick",  "zap",  "music"};

// A small seeded random source (splitmix64), the same on every machine.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // 0..1
  double Signed() { return Unit() * 2 - 1; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint64_t state_;
};

uint64_t Seed(std::string_view name, int variant) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h ^ (static_cast<uint64_t>(variant) * 0x9e3779b97f4a7c15ull);
}

// One-pole low-pass; `cutoff` in Hz.
struct LowPass {
  double a = 0, y = 0;
  LowPass(double cutoff, double rate) { Set(cutoff, rate); }
  void Set(double cutoff, double rate) { a = 1 - std::exp(-kTwoPi * std::max(1.0, cutoff) / rate); }
  double operator()(double x) { return y += a * (x - y); }
};

// A state-variable band-pass (Chamberlin); `q` is the resonance, 0.5 (broad) and up.
struct BandPass {
  double f = 0, damp = 1, low = 0, band = 0;
  BandPass(double centre, double q, double rate) { Set(centre, q, rate); }
  void Set(double centre, double q, double rate) {
    f = 2 * std::sin(kPi * std::clamp(centre, 20.0, rate / 6) / rate);
    damp = 1 / std::max(0.5, q);
  }
  double operator()(double x) {
    low += f * band;
    const double high = x - low - damp * band;
    band += f * high;
    return band;
  }
};

// What a recipe writes into: out.size() samples; events start before `seconds`.
struct Job {
  std::vector<double>& out;
  double seconds;  // the clip's length (a loop's period)
  double rate;
  double pitch;
  int variant;
  Random rng;
  size_t Count() const { return out.size(); }
  double Time(size_t i) const { return static_cast<double>(i) / rate; }
  size_t At(double t) const {
    return static_cast<size_t>(std::clamp(t, 0.0, static_cast<double>(out.size())) * rate);
  }
};

// A decaying sine note (with a few partials, higher ones dying sooner) added at `start`.
// Oscillators turn by a fixed rotation a sample, so long notes cost little.
void Note(Job& j, double start, double freq, double amp, double decay,
          std::initializer_list<std::pair<double, double>> partials = {{1, 1}}, double attack = 0.004) {
  const size_t from = j.At(start);
  const size_t len = static_cast<size_t>(std::min(decay * 6, 8.0) * j.rate);
  const size_t release = std::min(len / 2, static_cast<size_t>(j.rate / 100));
  struct Osc {
    double c, s, rc, rs, weight, fall;
  };
  std::array<Osc, 4> osc{};
  size_t count = 0;
  for (auto [mult, weight] : partials) {
    if (count == osc.size() || freq * mult >= j.rate / 2) continue;
    const double w = kTwoPi * freq * mult / j.rate;
    osc[count++] = {1, 0, std::cos(w), std::sin(w), weight, std::exp(-(mult - 1) * 1.5 / decay / j.rate)};
  }
  const double fall = std::exp(-1 / (decay * j.rate));
  double env = 1;
  for (size_t k = 0; k < len && from + k < j.Count(); ++k) {
    const double t = static_cast<double>(k) / j.rate;
    double s = 0;
    for (size_t o = 0; o < count; ++o) {
      Osc& q = osc[o];
      s += q.weight * q.s;
      const double c = q.c * q.rc - q.s * q.rs;
      q.s = q.s * q.rc + q.c * q.rs;
      q.c = c;
      q.weight *= q.fall;
    }
    const double edge = std::min({1.0, t / attack, static_cast<double>(len - k) / static_cast<double>(release)});
    j.out[from + k] += amp * env * edge * s;
    env *= fall;
  }
}

// A sine whose frequency glides from f0 to f1 (exponentially, over `glide` s), decaying.
void Chirp(Job& j, double start, double f0, double f1, double glide, double amp, double decay,
           double length) {
  const size_t from = j.At(start);
  const size_t len = static_cast<size_t>(length * j.rate);
  double phase = 0;
  for (size_t k = 0; k < len && from + k < j.Count(); ++k) {
    const double t = static_cast<double>(k) / j.rate;
    const double u = std::min(1.0, t / glide);
    const double f = f0 * std::pow(f1 / f0, u);
    phase += kTwoPi * f / j.rate;
    const double env = std::min(1.0, t / 0.002) * std::exp(-t / decay) *
                       std::min(1.0, (length - t) / 0.004);
    j.out[from + k] += amp * env * std::sin(phase);
  }
}

// A burst of filtered noise: band-passed at `centre` (gliding to `centre1`), decaying.
void NoiseBurst(Job& j, double start, double centre, double centre1, double q, double amp,
                double decay, double length) {
  const size_t from = j.At(start);
  const size_t len = static_cast<size_t>(length * j.rate);
  BandPass bp(centre, q, j.rate);
  for (size_t k = 0; k < len && from + k < j.Count(); ++k) {
    const double t = static_cast<double>(k) / j.rate;
    bp.Set(centre * std::pow(centre1 / centre, t / length), q, j.rate);
    const double env = std::min(1.0, t / 0.001) * std::exp(-t / decay);
    j.out[from + k] += amp * env * bp(j.rng.Signed());
  }
}

// ---- the recipes ----

void Pop(Job& j) {
  Chirp(j, 0, 900 * j.pitch, 260 * j.pitch, 0.03, 1, 0.035, std::min(0.25, j.seconds + 0.2));
}

void Click(Job& j) {
  NoiseBurst(j, 0, 2500 * j.pitch, 1800 * j.pitch, 2, 0.6, 0.004, 0.03);
  Note(j, 0, 1800 * j.pitch, 0.5, 0.008, {{1, 1}}, 0.0005);
}

void Chime(Job& j) {
  static constexpr double kSteps[3][2] = {{0, 7}, {4, 9}, {0, 12}};
  const auto& s = kSteps[j.variant % 3];
  const double base = 1046.5 * j.pitch;
  const double gap = std::min(0.09, j.seconds / 4);
  for (int n = 0; n < 2; ++n)
    Note(j, n * gap, base * std::pow(2.0, s[n] / 12.0), 0.5, 0.35,
         {{1, 1}, {2, 0.25}, {3, 0.08}});
}

void Whoosh(Job& j) {
  BandPass bp(400, 1.2, j.rate);
  const double len = j.seconds;
  for (size_t i = 0; i < j.Count(); ++i) {
    const double u = std::min(1.0, j.Time(i) / len);
    bp.Set((350 + 1600 * std::sin(kPi * u)) * j.pitch, 1.2, j.rate);
    const double env = std::pow(std::sin(kPi * u), 2);
    j.out[i] = env * bp(j.rng.Signed());
  }
}

// Liquid: low rumbling noise with many small bubbles over it.
void Pour(Job& j) {
  LowPass lp(700 * j.pitch, j.rate);
  for (size_t i = 0; i < j.Count(); ++i) j.out[i] = 0.5 * lp(j.rng.Signed());
  for (double t = 0; t < j.seconds; t += j.rng.Range(0.012, 0.05))
    Chirp(j, t, j.rng.Range(350, 700) * j.pitch, j.rng.Range(700, 1300) * j.pitch, 0.02,
          j.rng.Range(0.1, 0.3), 0.015, 0.04);
}

// Frying: a soft hiss with sparse crackles.
void Sizzle(Job& j) {
  LowPass lp(6000, j.rate);
  double hp = 0;
  for (size_t i = 0; i < j.Count(); ++i) {
    const double n = lp(j.rng.Signed());
    const double high = n - hp;
    hp += 0.08 * (n - hp);
    const double wobble = 0.75 + 0.25 * std::sin(kTwoPi * 0.7 * j.Time(i) + 1.3 * std::sin(kTwoPi * 0.23 * j.Time(i)));
    j.out[i] = 0.35 * high * wobble;
  }
  for (double t = j.rng.Range(0, 0.02); t < j.seconds; t += j.rng.Range(0.005, 0.06))
    NoiseBurst(j, t, j.rng.Range(2500, 5500) * j.pitch, 3000 * j.pitch, 3, j.rng.Range(0.2, 0.6), 0.002, 0.012);
}

// An egg shell: two or three quick dry snaps.
void Crack(Job& j) {
  double t = 0;
  const int snaps = 2 + j.variant % 2;
  for (int n = 0; n < snaps; ++n) {
    NoiseBurst(j, t, 1600 * j.pitch, 1100 * j.pitch, 4, n == 0 ? 1.0 : 0.7, 0.012, 0.06);
    t += j.rng.Range(0.025, 0.05);
  }
}

void Beep(Job& j) {
  const double f = 880 * j.pitch;
  const double len = std::max(0.02, j.seconds);
  for (size_t i = 0; i < j.Count(); ++i) {
    const double t = j.Time(i);
    if (t >= len) break;
    const double env = std::min({1.0, t / 0.006, (len - t) / 0.02});
    j.out[i] = env * (std::sin(kTwoPi * f * t) + 0.15 * std::sin(2 * kTwoPi * f * t));
  }
}

// An oven or a machine: a low, warm hum that breathes a little.
void Hum(Job& j) {
  const double f = 110 * j.pitch;
  for (size_t i = 0; i < j.Count(); ++i) {
    const double t = j.Time(i);
    const double breathe = 0.85 + 0.15 * std::sin(kTwoPi * t / std::max(0.5, j.seconds));
    j.out[i] = breathe * (std::sin(kTwoPi * f * t) + 0.35 * std::sin(2 * kTwoPi * f * t) +
                          0.12 * std::sin(3 * kTwoPi * f * t + 0.5));
  }
}

// Scrubbing or wiping: band noise in soft strokes.
void Rub(Job& j) {
  BandPass bp(900 * j.pitch, 1.5, j.rate);
  const double strokes = 4.0 + j.variant % 3;
  for (size_t i = 0; i < j.Count(); ++i) {
    const double stroke = std::pow(std::fabs(std::sin(kPi * strokes * j.Time(i))), 1.5);
    j.out[i] = stroke * bp(j.rng.Signed());
  }
}

void Splash(Job& j) {
  LowPass lp(3000 * j.pitch, j.rate);
  for (size_t i = 0; i < j.Count(); ++i) {
    const double t = j.Time(i);
    lp.Set((3500 - 2500 * std::min(1.0, t / 0.4)) * j.pitch, j.rate);
    j.out[i] = 0.8 * std::min(1.0, t / 0.008) * std::exp(-t / 0.12) * lp(j.rng.Signed());
  }
  for (int n = 0; n < 5; ++n)
    Chirp(j, j.rng.Range(0.03, 0.3), j.rng.Range(500, 900) * j.pitch, j.rng.Range(1200, 2200) * j.pitch,
          0.02, 0.25, 0.02, 0.05);
}

void Ding(Job& j) {
  Note(j, 0, 1318.5 * j.pitch, 0.7, 0.5, {{1, 1}, {2.01, 0.3}, {3.02, 0.1}}, 0.002);
}

// Twinkles: high pentatonic pings falling away.
void Sparkle(Job& j) {
  static constexpr int kSteps[5] = {0, 2, 4, 7, 9};
  double t = 0;
  for (int n = 0; t < j.seconds * 0.8; ++n) {
    const int step = kSteps[j.rng.Next() % 5] + 12 * static_cast<int>(j.rng.Next() % 2);
    Note(j, t, 1568 * j.pitch * std::pow(2.0, step / 12.0), 0.45 * std::exp(-n * 0.12), 0.12,
         {{1, 1}, {2, 0.2}}, 0.001);
    t += j.rng.Range(0.04, 0.09);
  }
}

// Lub-dub, once per beat (72 a minute at pitch 1) over the clip.
void Heartbeat(Job& j) {
  const double beat = 60.0 / (72 * j.pitch);
  for (double t = 0; t < std::max(j.seconds, 0.01); t += beat) {
    Chirp(j, t, 95, 55, 0.06, 1.0, 0.05, 0.16);
    Chirp(j, t + 0.24 * beat / 0.833, 85, 50, 0.06, 0.75, 0.045, 0.14);
  }
}

// A hand pump's squeeze: a puff of air with a soft rubbery note.
void Pump(Job& j) {
  LowPass lp(900 * j.pitch, j.rate);
  const double len = std::min(0.35, std::max(0.1, j.seconds));
  for (size_t i = 0; i < j.Count(); ++i) {
    const double t = j.Time(i);
    if (t >= len) break;
    const double env = std::pow(std::sin(kPi * t / len), 2);
    j.out[i] = 0.8 * env * lp(j.rng.Signed());
  }
  Chirp(j, 0.01, 180 * j.pitch, 140 * j.pitch, len, 0.35, len, len);
}

// Bubbles: each a quick rising blip; a long clip bubbles on (boiling).
void Bubble(Job& j) {
  double t = 0;
  do {
    Chirp(j, t, j.rng.Range(280, 420) * j.pitch, j.rng.Range(900, 1400) * j.pitch, 0.03, 0.8, 0.03, 0.07);
    t += j.rng.Range(0.08, 0.22);
  } while (t < j.seconds - 0.07);
}

// A soft wooden tick-tock, twice a second.
void Tick(Job& j) {
  int n = 0;
  for (double t = 0; t < std::max(j.seconds, 0.01); t += 0.5, ++n)
    Note(j, t, (n % 2 ? 1900 : 2400) * j.pitch, 0.8, 0.012, {{1, 1}, {2.3, 0.2}}, 0.0005);
}

// A toy zap: a quick falling chirp with a wobble, never harsh.
void Zap(Job& j) {
  const double len = std::min(0.3, std::max(0.05, j.seconds));
  double phase = 0;
  for (size_t i = 0; i < j.Count(); ++i) {
    const double t = j.Time(i);
    if (t >= len) break;
    const double f = (1800 * std::pow(0.12, t / len) + 30 * std::sin(kTwoPi * 35 * t)) * j.pitch;
    phase += kTwoPi * f / j.rate;
    const double env = std::min(1.0, t / 0.003) * (1 - t / len);
    j.out[i] = env * (std::sin(phase) + 0.2 * std::sin(2 * phase));
  }
}

// A gentle loop: a I-vi-IV-V progression in C with a soft bass, an arpeggio of bell-like notes
// and a pentatonic tune, bars stretched so a whole number of them fills the clip.
void Music(Job& j) {
  static constexpr int kChords[4][3] = {{0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {7, 11, 14}};
  static constexpr int kScale[6] = {0, 2, 4, 7, 9, 12};
  const double seconds = std::max(1.0, j.seconds);
  const int bars = std::max(1, static_cast<int>(std::lround(seconds / 2.5)));
  const double bar = seconds / bars, eighth = bar / 8;
  const double c4 = 261.63 * j.pitch;
  auto freq = [&](int semis) { return c4 * std::pow(2.0, semis / 12.0); };
  int tune = 2;
  for (int b = 0; b < bars; ++b) {
    const int* chord = kChords[b % 4];
    const double t0 = b * bar;
    Note(j, t0, freq(chord[0] - 24), 0.35, bar * 0.35, {{1, 1}, {2, 0.3}}, 0.02);
    Note(j, t0 + bar / 2, freq(chord[0] - 12 - 12), 0.25, bar * 0.3, {{1, 1}, {2, 0.3}}, 0.02);
    for (int e = 0; e < 8; ++e) {
      static constexpr int kArp[8] = {0, 1, 2, 1, 0, 1, 2, 1};
      Note(j, t0 + e * eighth, freq(chord[kArp[e]]), 0.12, 0.3, {{1, 1}, {2, 0.15}}, 0.01);
    }
    // The tune: a quarter or a half note at a time, stepping by one or two scale degrees.
    for (int q = 0; q < 4;) {
      const int len = (j.rng.Next() % 3 == 0 && q < 3) ? 2 : 1;
      const int move = static_cast<int>(j.rng.Next() % 5) - 2;
      tune = std::clamp(tune + move, 0, 5);
      if (j.rng.Next() % 6 != 0)
        Note(j, t0 + q * 2 * eighth, freq(kScale[tune] + 12), 0.22, eighth * 2.5 * len,
             {{1, 1}, {2, 0.1}, {3, 0.04}}, 0.012);
      q += len;
    }
  }
}

using RecipeFn = void (*)(Job&);
struct Recipe {
  std::string_view name;
  RecipeFn fn;
  bool events;  // made of notes that may ring past the end: a loop folds them onto its start
  double peak;  // its loudest sample at level 1 (noisy ones are kept lower: they sound louder)
};
constexpr Recipe kRecipes[] = {
    {"pop", Pop, true, 0.8},           {"click", Click, true, 0.5},
    {"chime", Chime, true, 0.7},       {"whoosh", Whoosh, false, 0.5},
    {"pour", Pour, false, 0.45},       {"sizzle", Sizzle, false, 0.35},
    {"crack", Crack, true, 0.6},       {"beep", Beep, false, 0.45},
    {"hum", Hum, false, 0.45},         {"rub", Rub, false, 0.4},
    {"splash", Splash, true, 0.6},     {"ding", Ding, true, 0.7},
    {"sparkle", Sparkle, true, 0.6},   {"heartbeat", Heartbeat, true, 0.9},
    {"pump", Pump, true, 0.5},         {"bubble", Bubble, true, 0.7},
    {"tick", Tick, true, 0.5},         {"zap", Zap, true, 0.45},
    {"music", Music, true, 0.6}};

const Recipe* Find(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace

std::span<const std::string_view> RecipeNames() { return kNames; }

bool IsRecipeName(std::string_view name) { return Find(name) != nullptr; }

std::vector<float> Render(std::string_view recipe, const SoundTune& tune, double seconds, bool loop,
                          int rate) {
  const Recipe* r = Find(recipe);
  if (!r || rate <= 0 || !(seconds > 0)) return {};
  seconds = std::min(seconds, kLongest);
  const auto n = static_cast<size_t>(std::llround(seconds * rate));
  if (n == 0) return {};
  // A loop renders past its end: what rings on (or the noise that goes on) wraps onto the start.
  const size_t tail = loop ? std::min(n, static_cast<size_t>(rate) * (r->events ? 2 : 1) / 10) : 0;
  // (Notes ring for at most 8 s.)
  std::vector<double> work(n + (loop && r->events ? static_cast<size_t>(rate) * 8 : tail), 0.0);
  Job job{work, seconds, static_cast<double>(rate), std::clamp<double>(tune.pitch, 0.25, 4),
          std::max(0, tune.variant), Random(Seed(recipe, tune.variant))};
  r->fn(job);
  std::vector<double> out(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(n));
  if (loop && r->events) {
    for (size_t i = n; i < work.size(); ++i) out[(i - n) % n] += work[i];
  } else if (loop) {
    // Noise and drones: cross-fade the continuation into the start.
    for (size_t i = 0; i < tail; ++i) {
      const double a = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(tail));
      out[i] = a * out[i] + (1 - a) * work[n + i];
    }
  } else {
    // A one-shot starts and ends at silence.
    const size_t in = std::min(n / 2, static_cast<size_t>(rate) / 500);
    const size_t fade = std::min(n / 3, static_cast<size_t>(rate) * 15 / 1000);
    for (size_t i = 0; i < in; ++i) out[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(in));
    for (size_t i = 0; i < fade; ++i)
      out[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fade));
  }
  double peak = 0;
  for (double v : out) peak = std::max(peak, std::fabs(v));
  const double gain = peak > 0 ? kPeak * r->peak * std::clamp<double>(tune.level, 0, 1) / peak : 0;
  std::vector<float> samples(n);
  for (size_t i = 0; i < n; ++i) samples[i] = static_cast<float>(out[i] * gain);
  return samples;
}

}  // namespace mg::synth
