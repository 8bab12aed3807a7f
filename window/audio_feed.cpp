#include "window/audio_feed.h"

#include <algorithm>

namespace mg::window {

AudioFeed::AudioFeed(size_t capacity, size_t target, size_t most)
    : ring_(std::max<size_t>(capacity, 2)), target_(std::min(target, most)),
      most_(std::min(most, ring_.size() - 1)) {}

void AudioFeed::Drop(size_t n) {
  n = std::min(n, fill_);
  read_ = (read_ + n) % ring_.size();
  fill_ -= n;
  skipped_ += static_cast<int64_t>(n);
}

void AudioFeed::Push(std::span<const float> samples) {
  std::lock_guard lock(mutex_);
  // The smoothed fill just before a push is what the pace follows (about a third of a second
  // at 60 pushes a second).
  const auto before = static_cast<double>(fill_);
  level_ = level_ < 0 ? before : level_ + (before - level_) * 0.05;
  // More than the ring holds: only the newest part can matter.
  if (samples.size() > most_) {
    skipped_ += static_cast<int64_t>(samples.size() - most_);
    samples = samples.subspan(samples.size() - most_);
  }
  if (fill_ + samples.size() > most_) Drop(fill_ + samples.size() - std::max(target_, samples.size()));
  size_t write = (read_ + fill_) % ring_.size();
  for (float s : samples) {
    ring_[write] = s;
    if (++write == ring_.size()) write = 0;
  }
  fill_ += samples.size();
}

void AudioFeed::Prime() {
  std::lock_guard lock(mutex_);
  if (primed_) return;
  primed_ = true;
  size_t write = (read_ + fill_) % ring_.size();
  for (; fill_ < target_; ++fill_) {
    ring_[write] = 0.0f;
    if (++write == ring_.size()) write = 0;
  }
}

double AudioFeed::Pace() const {
  std::lock_guard lock(mutex_);
  if (level_ < 0 || target_ == 0) return 1.0;
  // Below the target the game runs ahead a little, above it a little behind.
  const double error = (static_cast<double>(target_) - level_) / static_cast<double>(target_);
  return 1.0 + std::clamp(error * 0.1, -kMaxPace, kMaxPace);
}

void AudioFeed::Pull(std::span<float> out) {
  std::lock_guard lock(mutex_);
  const size_t n = std::min(out.size(), fill_);
  for (size_t i = 0; i < n; ++i) {
    out[i] = ring_[read_];
    if (++read_ == ring_.size()) read_ = 0;
  }
  fill_ -= n;
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), 0.0f);
  pulled_ += static_cast<int64_t>(out.size());
  starved_ += static_cast<int64_t>(out.size() - n);
}

size_t AudioFeed::Fill() const {
  std::lock_guard lock(mutex_);
  return fill_;
}

int64_t AudioFeed::Pulled() const {
  std::lock_guard lock(mutex_);
  return pulled_;
}

int64_t AudioFeed::Starved() const {
  std::lock_guard lock(mutex_);
  return starved_;
}

int64_t AudioFeed::Skipped() const {
  std::lock_guard lock(mutex_);
  return skipped_;
}

void AudioFeed::Clear() {
  std::lock_guard lock(mutex_);
  read_ = fill_ = 0;
  level_ = -1;
}

}  // namespace mg::window
