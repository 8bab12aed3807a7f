#include "platform/wav_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

using namespace mg;

namespace {

void Put16(std::string& b, uint16_t v) {
  b.push_back(static_cast<char>(v & 0xff));
  b.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A WAV file's bytes: every field may be set wrong on purpose.
struct WavSpec {
  uint16_t format = 1, channels = 1, bits = 16;
  uint32_t rate = 48000;
  int alignFix = 0;           // added to the right block size
  uint32_t fmtSize = 16;
  std::string data;           // the data chunk's bytes
  int64_t dataSizeFix = 0;    // added to the true data size in its header
  bool fmtFirst = true, withFmt = true, withData = true;
  std::string extra;          // a chunk put before the format chunk
  std::string Bytes() const {
    std::string fmt;
    Put16(fmt, format);
    Put16(fmt, channels);
    Put32(fmt, rate);
    const uint16_t align = static_cast<uint16_t>(channels * (bits / 8) + alignFix);
    Put32(fmt, rate * align);
    Put16(fmt, align);
    Put16(fmt, bits);
    fmt.resize(fmtSize, '\0');
    std::string body = "WAVE" + extra;
    auto chunk = [&](const char* id, const std::string& b, uint32_t size) {
      body += id;
      Put32(body, size);
      body += b;
      if (b.size() & 1) body.push_back('\0');
    };
    if (withFmt && fmtFirst) chunk("fmt ", fmt, fmtSize);
    if (withData) chunk("data", data, static_cast<uint32_t>(static_cast<int64_t>(data.size()) + dataSizeFix));
    if (withFmt && !fmtFirst) chunk("fmt ", fmt, fmtSize);
    std::string out = "RIFF";
    Put32(out, static_cast<uint32_t>(body.size()));
    return out + body;
  }
};

std::string Pcm16(std::initializer_list<int> values) {
  std::string b;
  for (int v : values) Put16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
  return b;
}

TEST(WavFile, ReadsEachSampleFormatAsTheSameLevels) {
  struct Case {
    const char* what;
    uint16_t format, bits;
    std::string data;  // a half-scale positive then a half-scale negative sample
  };
  std::string f32, f64, p24, p32;
  for (float v : {0.5f, -0.5f}) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    Put32(f32, u);
    double d = v;
    uint64_t w;
    std::memcpy(&w, &d, 8);
    Put32(f64, static_cast<uint32_t>(w));
    Put32(f64, static_cast<uint32_t>(w >> 32));
  }
  for (int32_t v : {0x400000, -0x400000}) {
    p24.push_back(static_cast<char>(v & 0xff));
    p24.push_back(static_cast<char>((v >> 8) & 0xff));
    p24.push_back(static_cast<char>((v >> 16) & 0xff));
  }
  Put32(p32, 0x40000000u);
  Put32(p32, static_cast<uint32_t>(-0x40000000));
  const Case cases[] = {
      {"8-bit", 1, 8, std::string{static_cast<char>(192), static_cast<char>(64)}},
      {"16-bit", 1, 16, Pcm16({16384, -16384})},
      {"24-bit", 1, 24, p24},
      {"32-bit", 1, 32, p32},
      {"float", 3, 32, f32},
      {"double", 3, 64, f64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WavSpec w;
    w.format = c.format;
    w.bits = c.bits;
    w.data = c.data;
    wav::Sound s = wav::Decode(w.Bytes(), 48000);
    ASSERT_TRUE(s) << s.problem;
    ASSERT_EQ(s.samples.size(), 2u);
    EXPECT_NEAR(s.samples[0], 0.5f, 1e-3f);
    EXPECT_NEAR(s.samples[1], -0.5f, 1e-3f);
  }
}

TEST(WavFile, MixesChannelsAndResamplesToTheRateAskedFor) {
  WavSpec stereo;
  stereo.channels = 2;
  stereo.data = Pcm16({32000, 0, 32000, 0});  // left loud, right silent
  wav::Sound s = wav::Decode(stereo.Bytes(), 48000);
  ASSERT_TRUE(s) << s.problem;
  EXPECT_EQ(s.sourceChannels, 2);
  ASSERT_EQ(s.samples.size(), 2u);
  EXPECT_NEAR(s.samples[0], 32000 / 65536.0, 1e-4);

  // The speech tool's 22050 Hz: a second of it is a second at 48 kHz, the level kept.
  WavSpec voice;
  voice.rate = 22050;
  std::string data;
  for (int i = 0; i < 22050; ++i) Put16(data, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
  voice.data = data;
  wav::Sound v = wav::Decode(voice.Bytes(), 48000);
  ASSERT_TRUE(v) << v.problem;
  EXPECT_EQ(v.sourceRate, 22050);
  EXPECT_NEAR(static_cast<double>(v.samples.size()), 48000, 2);
  float peak = 0;
  for (float x : v.samples) peak = std::max(peak, std::fabs(x));
  EXPECT_NEAR(peak, 8000 / 32768.0, 0.01);
}

TEST(WavFile, ToleratesWhatWritersDoAndRefusesBrokenFiles) {
  struct Case {
    const char* what;
    std::function<void(WavSpec&)> edit;
    const char* problem;  // nullptr: read
    size_t samples = 0;
  };
  const Case cases[] = {
      {"a chunk before the format", [](WavSpec& w) { w.extra = std::string("LIST\x03\0\0\0abc\0", 12); }, nullptr, 3},
      {"a longer format chunk", [](WavSpec& w) { w.fmtSize = 18; }, nullptr, 3},
      {"a data size past the end (a stream's)", [](WavSpec& w) { w.dataSizeFix = 1000; }, nullptr, 3},
      {"a half sample at the end", [](WavSpec& w) { w.data.push_back('\x01'); }, nullptr, 3},
      {"no format chunk", [](WavSpec& w) { w.withFmt = false; }, "format chunk"},
      {"no data chunk", [](WavSpec& w) { w.withData = false; }, "no data chunk"},
      {"data before the format", [](WavSpec& w) { w.fmtFirst = false; }, "before the format"},
      {"a format chunk too short", [](WavSpec& w) { w.fmtSize = 12; }, "cut short"},
      {"compressed samples", [](WavSpec& w) { w.format = 2; }, "unsupported sample format 2"},
      {"12-bit samples", [](WavSpec& w) { w.bits = 12; }, "unsupported sample size"},
      {"16-bit float", [](WavSpec& w) { w.format = 3; }, "unsupported sample size"},
      {"no channels", [](WavSpec& w) { w.channels = 0; }, "channel count"},
      {"a rate of 0", [](WavSpec& w) { w.rate = 0; }, "sample rate"},
      {"a wrong block size", [](WavSpec& w) { w.alignFix = 2; }, "block size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WavSpec w;
    w.data = Pcm16({100, 200, 300});
    c.edit(w);
    wav::Sound s = wav::Decode(w.Bytes(), 48000);
    if (!c.problem) {
      ASSERT_TRUE(s) << s.problem;
      EXPECT_EQ(s.samples.size(), c.samples);
    } else {
      EXPECT_FALSE(s);
      EXPECT_NE(s.problem.find(c.problem), std::string::npos) << s.problem;
      EXPECT_TRUE(s.samples.empty());
    }
  }
  for (std::string_view junk : {std::string_view(""), std::string_view("RIFF"),
                                std::string_view("RIFF\x04\0\0\0WAVX", 12), std::string_view("not a sound file")}) {
    EXPECT_FALSE(wav::Decode(junk, 48000)) << junk;
  }
  // Every cut of a good file is refused or read, never read past its end.
  const std::string good = [] {
    WavSpec w;
    w.data = Pcm16({1, 2, 3, 4, 5, 6});
    return w.Bytes();
  }();
  for (size_t n = 0; n < good.size(); ++n) {
    wav::Sound s = wav::Decode(std::string_view(good).substr(0, n), 48000);
    if (s) {
      EXPECT_LE(s.samples.size(), 6u);
    }
  }
}

TEST(WavFile, TheWrittenHeaderReadsBack) {
  std::string file = wav::Header16(3, 48000);
  ASSERT_EQ(file.size(), 44u);
  for (float v : {0.25f, -1.0f, 2.0f}) Put16(file, static_cast<uint16_t>(wav::ToPcm16(v)));
  wav::Sound s = wav::Decode(file, 48000);
  ASSERT_TRUE(s) << s.problem;
  ASSERT_EQ(s.samples.size(), 3u);
  EXPECT_NEAR(s.samples[0], 0.25f, 1e-4f);
  EXPECT_NEAR(s.samples[1], -1.0f, 1e-4f);
  EXPECT_NEAR(s.samples[2], 1.0f, 1e-4f);  // clamped to full scale
  EXPECT_EQ(wav::ToPcm16(std::nanf("")), 0);
}

TEST(WavFile, ReadFileSaysWhyItCannot) {
  const auto dir = std::filesystem::temp_directory_path() / "mg_wav_test";
  std::filesystem::create_directories(dir);
  EXPECT_NE(wav::ReadFile(dir / "missing.wav", 48000).problem.find("no such file"), std::string::npos);
  EXPECT_NE(wav::ReadFile(dir, 48000).problem.find("folder"), std::string::npos);
  std::ofstream(dir / "text.wav") << "hello";
  EXPECT_NE(wav::ReadFile(dir / "text.wav", 48000).problem.find("not a WAV"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
