// The sound mixer the SoundPlayers drive. Headless and pure: it renders mono samples at a fixed
// rate for exactly the game time that passes (the engine advances it at the start of each step),
// so a scripted run sounds the same as a live one. A device driver drains what it rendered.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ref.h"

namespace mg {

class Component;
struct SoundClip;

class AudioMixer {
 public:
  static constexpr int kSampleRate = 48000;

  // Samples (mono, at kSampleRate, -1..1) for a clip that names a file; nullopt when there is
  // none or it cannot be read, and the clip gets a tone of its own instead.
  using ClipLoader = std::function<std::optional<std::vector<float>>(const SoundClip&)>;
  void SetClipLoader(ClipLoader loader);

  // A player's voices stop when it is destroyed; `volume` is read from it while it sounds.
  // Play starts the player's main voice (replacing the one it had), looping when asked;
  // PlayOnce adds a voice that plays the clip once; Stop ends all of the player's voices.
  // Times are game seconds: a voice starts and ends at the sample of its time.
  void Play(const Component* player, const float* volume, const SoundClip* clip, bool loop,
            double time);
  void PlayOnce(const Component* player, const float* volume, const SoundClip* clip, double time);
  void Stop(const Component* player, double time);

  // Renders every sample up to game time `time` (floor(time x rate)); time never goes back.
  void AdvanceTo(double time);
  // While capturing, rendered samples are kept for TakeSamples; otherwise only the clock moves.
  void SetCapture(bool on) { capture_ = on; }
  bool Capturing() const { return capture_; }
  std::vector<float> TakeSamples();
  int64_t SamplesRendered() const { return rendered_; }
  // Voices that may still sound.
  size_t VoiceCount() const { return voices_.size(); }

  // The samples a clip plays: its file's, or its tone (made once, cached).
  const std::vector<float>& ClipSamples(const SoundClip& clip);
  // The tone of a clip that has no file: a short note whose pitch follows the clip's path; a
  // looping clip repeats it once per clip length.
  static std::vector<float> ToneFor(const SoundClip& clip);

 private:
  struct Voice {
    Ref<const Component> player;
    const float* volume = nullptr;
    const std::vector<float>* samples = nullptr;
    int64_t start = 0;
    int64_t end = INT64_MAX;  // first sample it no longer sounds at
    bool loop = false;
    bool main = false;
  };
  static int64_t SampleAt(double time);
  Voice MakeVoice(const Component* player, const float* volume, const SoundClip* clip, double time);

  ClipLoader loader_;
  std::map<std::string, std::vector<float>, std::less<>> clips_;  // by clip path
  std::vector<Voice> voices_;
  std::vector<float> out_;
  int64_t rendered_ = 0;
  bool capture_ = false;
};

}  // namespace mg
