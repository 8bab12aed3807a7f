// A comparison run in one process: two sides doing the same work, timed in turns (the order
// flips every repetition, so a drift of the machine's load falls on both). Each repetition
// times one batch of each side; the counters are each side's median time per call and the
// median of the repetitions' ratios, first side over second.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <type_traits>
#include <vector>

namespace bench {

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Side {
  std::string name;
  int batch = 1;     // calls per timed batch
  double per = 1;    // the time shown is per call and per this many (objects, say)
};

struct NoPreparation {
  void operator()() const {}
};

// prepareA and prepareB run before each call of their side, untimed (a fresh scene to remove).
template <class A, class B, class PA = NoPreparation, class PB = NoPreparation>
void RunPair(benchmark::State& state, const Side& first, A&& a, const Side& second, B&& b,
             PA prepareA = {}, PB prepareB = {}) {
  using Clock = std::chrono::steady_clock;
  constexpr bool kPrepared = !std::is_same_v<PA, NoPreparation> || !std::is_same_v<PB, NoPreparation>;
  auto timed = [](auto& fn, auto& prepare, const Side& side) {
    double seconds = 0;
    if constexpr (kPrepared) {
      for (int i = 0; i < side.batch; ++i) {
        prepare();
        auto start = Clock::now();
        fn();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
      }
    } else {
      auto start = Clock::now();
      for (int i = 0; i < side.batch; ++i) fn();
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return seconds / side.batch / side.per;
  };
  std::vector<double> ta, tb, ratios;
  bool flip = false;
  for (auto _ : state) {
    double x, y;
    if (flip) {
      y = timed(b, prepareB, second);
      x = timed(a, prepareA, first);
    } else {
      x = timed(a, prepareA, first);
      y = timed(b, prepareB, second);
    }
    flip = !flip;
    ta.push_back(x);
    tb.push_back(y);
    ratios.push_back(y > 0 ? x / y : 0);
  }
  state.counters[first.name] = Median(ta);
  state.counters[second.name] = Median(tb);
  state.counters["ratio"] = Median(ratios);
}

}  // namespace bench
