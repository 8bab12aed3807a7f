/*
 * Turns play and stop requests into voices with start and end samples, then mixes them when
 * AdvanceTo moves the clock. Requests only edit the voice list; sound is written, and finished
 * voices are dropped, in AdvanceTo. Clip samples are cached by path and voices point into that
 * cache, so its entries must not be removed or changed while a voice lives.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/object.h"

namespace mg {

namespace {

constexpr double kTwoPi = 6.283185307179586;

uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

void AudioMixer::SetClipLoader(ClipLoader loader) { loader_ = std::move(loader); }

int64_t AudioMixer::SampleAt(double time) {
  // The negated test sends NaN to 0 as well as negative times, and the cap below keeps the product
  // within int64_t. A time of 0.5 gives sample 24000.
  if (!(time > 0)) return 0;
  return static_cast<int64_t>(std::llround(std::min(time, 1e9) * kSampleRate));
}

std::vector<float> AudioMixer::ToneFor(const SoundClip& clip) {
  // A pentatonic note over two octaves from C5, picked by the path, so each cue sounds apart.
  static constexpr int kSteps[10] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
  const uint64_t h = Fnv1a(clip.path);
  const double freq = 523.25 * std::pow(2.0, kSteps[h % 10] / 12.0);
  const bool loops = clip.loop;
  const double length = std::isfinite(clip.length) ? std::max(0.0f, clip.length) : 0.0;
  const double toneSeconds = std::clamp(length, 0.06, 0.35);
  // A looping clip carries its pause in the buffer: a length of 2 gives a 0.35 second note
  // followed by silence up to 2 seconds. A length of 0.1 gives a period of 0.15, so some silence
  // is left between repeats.
  const double period = loops ? std::max(length, toneSeconds + 0.05) : toneSeconds;
  const double level = loops ? 0.12 : 0.25;  // looping clips are usually music: keep them soft
  const auto toneSamples = static_cast<size_t>(toneSeconds * kSampleRate);
  std::vector<float> out(static_cast<size_t>(std::min(period, 60.0) * kSampleRate), 0.0f);
  for (size_t i = 0; i < toneSamples && i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The short ramps at both ends avoid clicks. Dividing by 1.3 below keeps the sum of the two
    // sines, with amplitudes 1 and 0.3, within the chosen level.
    const double attack = std::min(1.0, t / 0.004);
    const double release = std::min(1.0, (toneSeconds - t) / 0.01);
    const double decay = std::exp(-t * 6.0 / toneSeconds);
    const double wave = std::sin(kTwoPi * freq * t) + 0.3 * std::sin(2 * kTwoPi * freq * t);
    out[i] = static_cast<float>(level * attack * std::max(0.0, release) * decay * wave / 1.3);
  }
  return out;
}

const std::vector<float>& AudioMixer::ClipSamples(const SoundClip& clip) {
  if (auto it = clips_.find(clip.path); it != clips_.end()) return it->second;
  std::optional<std::vector<float>> loaded;
  if (loader_) loaded = loader_(clip);
  auto& slot = clips_[clip.path];
  // A failed or empty load is cached as a tone too, so the loader is asked once per path.
  // References to std::map elements survive later insertions, which keeps the voices' sample
  // pointers valid.
  slot = loaded && !loaded->empty() ? std::move(*loaded) : ToneFor(clip);
  return slot;
}

AudioMixer::Voice AudioMixer::MakeVoice(const Component* player, const float* volume,
                                        const SoundClip* clip, double time) {
  Voice v;
  v.player = player;
  v.volume = volume;
  v.samples = &ClipSamples(*clip);
  // A request for a time already rendered starts at the next sample to render, so the clip's
  // beginning isn't cut off.
  v.start = std::max(SampleAt(time), rendered_);
  return v;
}

void AudioMixer::Play(const Component* player, const float* volume, const SoundClip* clip,
                      bool loop, double time) {
  if (!clip) return;
  const int64_t at = std::max(SampleAt(time), rendered_);
  // The old main voice ends at the very sample where the new one starts, so they neither overlap
  // nor leave a gap. Taking the minimum keeps an earlier stop in force.
  for (Voice& v : voices_)
    if (v.main && v.player.Raw() == player) v.end = std::min(v.end, at);
  Voice v = MakeVoice(player, volume, clip, time);
  v.loop = loop;
  v.main = true;
  voices_.push_back(v);
}

void AudioMixer::PlayOnce(const Component* player, const float* volume, const SoundClip* clip,
                          double time) {
  if (!clip) return;
  // The voice isn't marked main, so a later Play by the same player lets it finish.
  voices_.push_back(MakeVoice(player, volume, clip, time));
}

void AudioMixer::Stop(const Component* player, double time) {
  const int64_t at = std::max(SampleAt(time), rendered_);
  for (Voice& v : voices_)
    if (v.player.Raw() == player) v.end = std::min(v.end, at);
}

void AudioMixer::AdvanceTo(double time) {
  const int64_t target = std::max(rendered_, SampleAt(time));
  const int64_t from = rendered_;
  const auto count = static_cast<size_t>(target - from);
  size_t base = out_.size();
  if (capture_) out_.resize(base + count, 0.0f);
  for (Voice& v : voices_) {
    const Component* player = v.player.Get();
    // This check has to precede the gain: volume points into the player and can't be read once
    // that is gone.
    if (!player) {
      v.end = std::min(v.end, from);  // its player is gone: silent from here on
      continue;
    }
    if (!capture_ || v.samples->empty()) continue;
    const float gain = v.volume ? *v.volume : 1.0f;
    const auto len = static_cast<int64_t>(v.samples->size());
    const int64_t lo = std::max(from, v.start);
    int64_t hi = std::min(target, v.end);
    if (!v.loop) hi = std::min(hi, v.start + len);
    for (int64_t n = lo; n < hi; ++n) {
      // Position counts from the voice's start, not from this call, so a sound continues across
      // calls. With len 100 and start 50, sample 170 reads position 20 of a loop.
      const int64_t pos = (n - v.start) % len;
      out_[base + static_cast<size_t>(n - from)] += gain * (*v.samples)[static_cast<size_t>(pos)];
    }
  }
  rendered_ = target;
  // A voice is done once its last sample has been rendered.
  std::erase_if(voices_, [&](const Voice& v) {
    // A loop has no last sample of its own and stays until its end is set. A single play from
    // 48000 with 4800 samples is dropped once rendered_ reaches 52800.
    const int64_t last = v.loop ? v.end : std::min(v.end, v.start + static_cast<int64_t>(v.samples->size()));
    return last <= rendered_;
  });
  // Clamping waits until the voices are summed, and covers only the part added by this call.
  if (capture_)
    for (size_t i = base; i < out_.size(); ++i) out_[i] = std::clamp(out_[i], -1.0f, 1.0f);
}

std::vector<float> AudioMixer::TakeSamples() {
  std::vector<float> taken;
  taken.swap(out_);
  return taken;
}

}  // namespace mg
