// The sound mixer the SoundPlayers drive. Headless and pure: it renders mono samples at a fixed
// rate for exactly the game time that passes (the engine advances it at the start of each step),
// so a scripted run sounds the same as a live one. Outputs (the audio device, an audio file,
// tests) take what it rendered through taps or the capture buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/ref.h"

namespace mg {

class Component;

class AudioMixer {
 public:
  static constexpr int kSampleRate = 48000;
  // How a clip is heard beside the others: voices above effects above music.
  enum class Layer { Voice, Effect, Music };
  static constexpr float kVoiceLevel = 1.0f, kEffectLevel = 0.6f, kMusicLevel = 0.35f;
  // Music under a voice sounds at this part of its level (eased in and out).
  static constexpr float kDucked = 0.45f;
  // A voice that is stopped fades out over this many samples (5 ms) instead of clicking.
  static constexpr int64_t kRelease = kSampleRate / 200;
  // The limiter keeps every mixed sample within this (smoothly: a gain that falls at once and
  // recovers over about 100 ms, never a hard clip).
  static constexpr float kCeiling = 0.89f;

  // Samples (mono, at kSampleRate, -1..1) for a clip's file or voice; nullopt when it has none
  // or it cannot be read, and the clip plays its recipe or a tone of its own instead.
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

  // Renders every sample up to game time `time` (round(time x rate)); time never goes back.
  // Samples are mixed only while something takes them (capture or a tap); otherwise only the
  // clock moves.
  void AdvanceTo(double time);
  // While capturing, rendered samples are kept for TakeSamples.
  void SetCapture(bool on) { capture_ = on; }
  bool Capturing() const { return capture_; }
  std::vector<float> TakeSamples();
  // A tap sees every block as it is rendered, with the index of its first sample.
  using Tap = std::function<void(int64_t first, std::span<const float> block)>;
  int AddTap(Tap tap);
  void RemoveTap(int id);
  int64_t SamplesRendered() const { return rendered_; }
  // The sample of game time `time`: round(time x rate), 0 for times before 0.
  static int64_t SampleAt(double time);
  // Voices that may still sound.
  size_t VoiceCount() const { return voices_.size(); }

  // The samples a clip plays: its file's or voice's, its recipe's, or its tone (made once,
  // cached by path).
  const std::vector<float>& ClipSamples(const SoundClip& clip);
  static Layer LayerOf(const SoundClip& clip);
  // The tone of a clip that has no other source: a short note whose pitch follows the clip's
  // path; a looping clip repeats it once per clip length.
  static std::vector<float> ToneFor(const SoundClip& clip);

 private:
  struct Clip {
    SoundClip desc;  // a copy: voices outlive nothing they point at
    std::optional<std::vector<float>> samples;
    Layer layer = Layer::Effect;
  };
  struct Voice {
    Ref<const Component> player;
    const float* volume = nullptr;
    Clip* clip = nullptr;
    int64_t start = 0;
    int64_t end = INT64_MAX;  // the sample it is stopped at (it fades out from there)
    bool loop = false;
    bool main = false;
  };
  Clip& Entry(const SoundClip& clip);
  const std::vector<float>& Samples(Clip& clip);
  Voice MakeVoice(const Component* player, const float* volume, const SoundClip* clip, double time);
  int64_t LastSample(const Voice& v) const;  // the first sample it no longer sounds at
  void Mix(int64_t from, size_t count, float* out);
  bool Rendering() const { return capture_ || !taps_.empty(); }

  ClipLoader loader_;
  std::map<std::string, Clip, std::less<>> clips_;  // by clip path
  std::vector<Voice> voices_;
  std::vector<float> out_, block_, layers_[3];
  std::vector<uint8_t> voiced_;
  std::vector<std::pair<int, Tap>> taps_;
  int nextTap_ = 1;
  int64_t rendered_ = 0;
  bool capture_ = false;
  float duck_ = 1;      // the music's present share of its level
  float envelope_ = 0;  // the limiter's peak follower
};

}  // namespace mg
