#include "platform/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/text_file.h"

namespace mg::wav {

namespace {

constexpr uintmax_t kMaxFileBytes = 64u << 20;
constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

uint32_t U32(std::string_view b, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(std::string_view b, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

Sound Fail(std::string problem) {
  Sound s;
  s.problem = std::move(problem);
  return s;
}

// One sample of the data at byte `at` as -1..1.
double SampleAt(const char* p, uint16_t format, int bits) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  if (format == kFloat) {
    if (bits == 32) {
      float f;
      uint32_t v = u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
      std::memcpy(&f, &v, 4);
      return std::isfinite(f) ? std::clamp(static_cast<double>(f), -1.0, 1.0) : 0.0;
    }
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | u[i];
    double d;
    std::memcpy(&d, &v, 8);
    return std::isfinite(d) ? std::clamp(d, -1.0, 1.0) : 0.0;
  }
  switch (bits) {
    case 8: return (u[0] - 128) / 128.0;
    case 16: return static_cast<int16_t>(u[0] | (u[1] << 8)) / 32768.0;
    case 24: {
      int32_t v = u[0] | (u[1] << 8) | (u[2] << 16);
      if (v & 0x800000) v -= 0x1000000;
      return v / 8388608.0;
    }
    default: {
      const uint32_t v = u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
      return static_cast<int32_t>(v) / 2147483648.0;
    }
  }
}

// Linear resampling of mono samples from `from` to `to` Hz, after a gentle low-pass when going
// down (so a high rate does not fold back into the hearing range).
std::vector<float> Resample(const std::vector<double>& in, int from, int to) {
  if (from == to) return std::vector<float>(in.begin(), in.end());
  std::vector<double> src = in;
  if (to < from) {
    const double a = 1 - std::exp(-2 * 3.141592653589793 * 0.45 * to / from);
    for (int pass = 0; pass < 2; ++pass) {
      double y = 0;
      for (double& v : src) v = y += a * (v - y);
    }
  }
  const auto count = static_cast<size_t>(static_cast<double>(src.size()) * to / from);
  std::vector<float> out(count);
  const double step = static_cast<double>(from) / to;
  for (size_t i = 0; i < count; ++i) {
    const double x = static_cast<double>(i) * step;
    const auto k = static_cast<size_t>(x);
    const double f = x - static_cast<double>(k);
    const double a = src[std::min(k, src.size() - 1)], b = src[std::min(k + 1, src.size() - 1)];
    out[i] = static_cast<float>(a + (b - a) * f);
  }
  return out;
}

}  // namespace

Sound Decode(std::string_view b, int rate) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
    return Fail("not a WAV file (no RIFF/WAVE header)");
  bool haveFormat = false;
  uint16_t format = 0, channels = 0, align = 0, bits = 0;
  uint32_t srcRate = 0;
  std::string_view data;
  bool haveData = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const uint32_t size = U32(b, at + 4);
    const size_t body = at + 8;
    const size_t avail = b.size() - body;
    if (id == "fmt ") {
      if (size < 16 || size > avail) return Fail("the format chunk is cut short");
      format = U16(b, body);
      channels = U16(b, body + 2);
      srcRate = U32(b, body + 4);
      align = U16(b, body + 12);
      bits = U16(b, body + 14);
      if (format == kExtensible) {
        if (size < 40) return Fail("the extensible format chunk is cut short");
        format = U16(b, body + 24);  // the sub-format's first two bytes
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return Fail("the data chunk comes before the format chunk");
      data = b.substr(body, std::min<size_t>(size, avail));  // cut short: keep what is there
      haveData = true;
      break;
    } else if (size > avail) {
      return Fail("a chunk runs past the end of the file");
    }
    at = body + size + (size & 1);
  }
  if (!haveFormat) return Fail("no format chunk");
  if (!haveData) return Fail("no data chunk");
  if (format != kPcm && format != kFloat)
    return Fail("unsupported sample format " + std::to_string(format) + " (PCM or float only)");
  const bool bitsOk = format == kPcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                     : (bits == 32 || bits == 64);
  if (!bitsOk) return Fail("unsupported sample size of " + std::to_string(bits) + " bits");
  if (channels == 0 || channels > 16) return Fail("unsupported channel count " + std::to_string(channels));
  if (srcRate < 1000 || srcRate > 384000) return Fail("unsupported sample rate " + std::to_string(srcRate));
  if (align != channels * (bits / 8)) return Fail("the block size does not match the format");
  if (rate <= 0) return Fail("no rate to play at");

  const size_t frames = data.size() / align;
  std::vector<double> mono(frames);
  for (size_t f = 0; f < frames; ++f) {
    double sum = 0;
    for (int c = 0; c < channels; ++c)
      sum += SampleAt(data.data() + f * align + static_cast<size_t>(c) * (bits / 8), format, bits);
    mono[f] = sum / channels;
  }
  Sound s;
  s.sourceRate = static_cast<int>(srcRate);
  s.sourceChannels = channels;
  s.samples = Resample(mono, s.sourceRate, rate);
  return s;
}

Sound ReadFile(const std::filesystem::path& file, int rate) {
  TextFile f = ReadTextFile(file, kMaxFileBytes);
  switch (f.problem) {
    case FileProblem::None: return Decode(f.text, rate);
    case FileProblem::Missing: return Fail("no such file");
    case FileProblem::Folder: return Fail("a folder, not a file");
    case FileProblem::LinkLoop: return Fail("a loop of links");
    case FileProblem::NotRegular: return Fail("not a regular file");
    case FileProblem::TooLarge: return Fail("larger than 64 MB");
    case FileProblem::Unreadable: return Fail(std::string("cannot be read: ") + std::strerror(f.error));
  }
  return Fail("cannot be read");
}

std::string Header16(uint64_t samples, int rate) {
  const auto dataBytes = static_cast<uint32_t>(std::min(samples, kMaxSamples16) * 2);
  std::string h;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    h.push_back(static_cast<char>(v & 0xff));
    h.push_back(static_cast<char>(v >> 8));
  };
  h += "RIFF";
  u32(36 + dataBytes);
  h += "WAVEfmt ";
  u32(16);
  u16(kPcm);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  h += "data";
  u32(dataBytes);
  return h;
}

int16_t ToPcm16(float sample) {
  if (!std::isfinite(sample)) return 0;
  return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace mg::wav
