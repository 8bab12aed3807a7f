// The samples between the game and the audio device: a ring the game fills as it renders and
// the device's callback drains. It is kept a bounded amount ahead of the device:
// - the device never waits on the game: when the ring runs dry it gets silence (counted);
// - the ring never holds a backlog: past `most` samples it skips ahead to `target`, dropping
//   the oldest (after a stall of the device, or a burst of frames);
// - the live loop keeps the ring near `target` by running the game clock a little faster or
//   slower than the wall clock (Pace), so the device's clock and the wall clock cannot drift
//   apart.
// No SDL in here: the device side is a plain call, so tests drive it with a fake device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace mg::window {

class AudioFeed {
 public:
  // Sizes in samples; target <= most < capacity.
  AudioFeed(size_t capacity, size_t target, size_t most);

  // Game side.
  void Push(std::span<const float> samples);
  // Silence up to the target, so the device starts with a margin before the first frame.
  void Prime();
  // How fast the game clock should run against the wall clock, from the fill seen before
  // each push (1: as fast; at most kMaxPace from it either way).
  double Pace() const;
  static constexpr double kMaxPace = 0.05;

  // Device side: fills `out` with the oldest samples, silence where there are none.
  void Pull(std::span<float> out);

  size_t Fill() const;
  int64_t Pulled() const;      // samples handed to the device
  int64_t Starved() const;     // of them, silence because the ring was empty
  int64_t Skipped() const;     // samples dropped to skip ahead
  void Clear();

 private:
  void Drop(size_t n);  // the oldest n (mutex held)
  mutable std::mutex mutex_;
  std::vector<float> ring_;
  size_t read_ = 0, fill_ = 0;
  const size_t target_, most_;
  double level_ = -1;  // smoothed fill before a push; -1: none seen yet
  int64_t pulled_ = 0, starved_ = 0, skipped_ = 0;
  bool primed_ = false;
};

}  // namespace mg::window
