// Where a clip's recorded samples come from: its WAV file under the data folder, or the WAV the
// build spoke for its voice into the voices folder (named by the text and the speaker, so a
// changed phrase never plays an old recording).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/audio_mixer.h"

namespace mg::voices {

// What the build speaks with when a clip names no speaker, and how: a higher pitch and a
// slower pace than the speech tool's own (0 to 99, words a minute).
inline constexpr const char* kDefaultSpeaker = "en-us+f3";
inline constexpr int kPitch = 70;
inline constexpr int kSpeed = 135;

// Letters, digits, '+', '-' and '_', at least one.
inline bool IsSpeakerName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '+' || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// "v-0123456789abcdef.wav": the voices folder's file for a text and a speaker (empty: default).
inline std::string FileName(std::string_view text, std::string_view speaker) {
  uint64_t h = 1469598103934665603ull;
  auto add = [&](std::string_view s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xffu) * 1099511628211ull;  // a separator no text holds
  };
  add(speaker.empty() ? std::string_view(kDefaultSpeaker) : speaker);
  add(text);
  add(std::to_string(kPitch) + "/" + std::to_string(kSpeed));
  char name[32];
  std::snprintf(name, sizeof name, "v-%016llx.wav", static_cast<unsigned long long>(h));
  return name;
}

}  // namespace mg::voices

namespace mg {

// The loader a run gives the mixer: a clip's file (relative to dataDir) or its voice (in
// voicesDir; none there: nullopt, so the clip plays a tone). Files that cannot be read give
// nullopt as well.
AudioMixer::ClipLoader SoundFileLoader(std::filesystem::path dataDir, std::filesystem::path voicesDir);

}  // namespace mg
