// WAV files of our own reading and writing: PCM (8, 16, 24 or 32 bits) or float (32 or 64
// bits), any channel count and rate in; mono at the mixer's rate out. No library needed, so a
// headless run hears the same files as the window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mg::wav {

struct Sound {
  std::vector<float> samples;  // mono, -1..1, at the rate asked for
  int sourceRate = 0;
  int sourceChannels = 0;
  std::string problem;  // empty: read
  explicit operator bool() const { return problem.empty(); }
};

// A WAV file's bytes as mono samples at `rate` (channels averaged, resampled). A data chunk
// cut short keeps its whole frames; anything else malformed is a problem.
Sound Decode(std::string_view bytes, int rate);
// The same from a file (at most 64 MB).
Sound ReadFile(const std::filesystem::path& file, int rate);

// The 44-byte header of a 16-bit mono PCM file of `samples` samples at `rate`.
std::string Header16(uint64_t samples, int rate);
// The most samples a 16-bit mono file can hold (its sizes are 32-bit).
inline constexpr uint64_t kMaxSamples16 = (0xFFFFFFFFull - 36) / 2;
// A sample as a 16-bit value (rounded, clamped to full scale).
int16_t ToPcm16(float sample);

}  // namespace mg::wav
