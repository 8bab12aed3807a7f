#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/synth.h"

namespace mg {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Per-sample steps of the music's ducking (about 80 ms to move) and the limiter's recovery
// (about 100 ms).
const float kDuckStep = static_cast<float>(1 - std::exp(-1.0 / (0.08 * AudioMixer::kSampleRate)));
const float kRecover = static_cast<float>(std::exp(-1.0 / (0.1 * AudioMixer::kSampleRate)));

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

AudioMixer::Layer AudioMixer::LayerOf(const SoundClip& clip) {
  if (!clip.voice.empty()) return Layer::Voice;
  if (clip.recipe == "music") return Layer::Music;
  return Layer::Effect;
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

AudioMixer::Clip& AudioMixer::Entry(const SoundClip& clip) {
  auto it = clips_.find(clip.path);
  if (it == clips_.end()) {
    it = clips_.emplace(clip.path, Clip{}).first;
    it->second.desc = clip;
    it->second.layer = LayerOf(clip);
  }
  return it->second;
}

const std::vector<float>& AudioMixer::Samples(Clip& c) {
  if (c.samples) return *c.samples;
  std::optional<std::vector<float>> loaded;
  if (loader_) loaded = loader_(c.desc);
  if ((!loaded || loaded->empty()) && !c.desc.recipe.empty())
    loaded = synth::Render(c.desc.recipe, c.desc.tune, c.desc.length > 0 ? c.desc.length : 0.25,
                           c.desc.loop, kSampleRate);
  c.samples = loaded && !loaded->empty() ? std::move(*loaded) : ToneFor(c.desc);
  return *c.samples;
}

const std::vector<float>& AudioMixer::ClipSamples(const SoundClip& clip) { return Samples(Entry(clip)); }

AudioMixer::Voice AudioMixer::MakeVoice(const Component* player, const float* volume,
                                        const SoundClip* clip, double time) {
  Voice v;
  v.player = player;
  v.volume = volume;
  v.clip = &Entry(*clip);
  if (Rendering()) Samples(*v.clip);  // read or made now, not in the middle of a mix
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

int64_t AudioMixer::LastSample(const Voice& v) const {
  if (v.end <= v.start) return v.start;  // stopped before it sounded
  const int64_t faded = v.end == INT64_MAX ? INT64_MAX : v.end + kRelease;
  if (v.loop) return faded;
  // Not yet read (nothing has been mixed): the game's length stands for the sound's.
  const int64_t len = v.clip->samples ? static_cast<int64_t>(v.clip->samples->size())
                                      : SampleAt(std::max(0.0f, v.clip->desc.length));
  return std::min(faded, v.start + len);
}

void AudioMixer::Mix(int64_t from, size_t count, float* out) {
  for (auto& layer : layers_) layer.assign(count, 0.0f);
  voiced_.assign(count, 0);
  const int64_t to = from + static_cast<int64_t>(count);
  for (const Voice& v : voices_) {
    const std::vector<float>& s = Samples(*v.clip);
    if (s.empty()) continue;
    const float gain = v.volume ? *v.volume : 1.0f;
    const auto len = static_cast<int64_t>(s.size());
    const int64_t lo = std::max(from, v.start);
    const int64_t hi = std::min(to, LastSample(v));
    if (lo >= hi) continue;
    float* dst = layers_[static_cast<int>(v.clip->layer)].data() + (lo - from);
    int64_t pos = (lo - v.start) % len;
    for (int64_t n = lo; n < hi; ++n, ++dst) {
      float g = gain;
      if (n >= v.end) g *= 1.0f - static_cast<float>(n - v.end) / static_cast<float>(kRelease);
      *dst += g * s[static_cast<size_t>(pos)];
      if (++pos == len) pos = 0;
    }
    if (v.clip->layer == Layer::Voice)
      std::fill(voiced_.begin() + (lo - from), voiced_.begin() + (hi - from), uint8_t{1});
  }
  const float* voice = layers_[0].data();
  const float* effect = layers_[1].data();
  const float* music = layers_[2].data();
  for (size_t i = 0; i < count; ++i) {
    duck_ += ((voiced_[i] ? kDucked : 1.0f) - duck_) * kDuckStep;
    const float x = kVoiceLevel * voice[i] + kEffectLevel * effect[i] + kMusicLevel * duck_ * music[i];
    // The limiter: a peak follower that rises at once and falls back slowly.
    const float a = std::isfinite(x) ? std::fabs(x) : 0.0f;
    envelope_ = a > envelope_ ? a : a + (envelope_ - a) * kRecover;
    const float y = envelope_ > kCeiling ? x * (kCeiling / envelope_) : x;
    out[i] = std::isfinite(y) ? std::clamp(y, -kCeiling, kCeiling) : 0.0f;
  }
}

void AudioMixer::AdvanceTo(double time) {
  const int64_t target = std::max(rendered_, SampleAt(time));
  const int64_t from = rendered_;
  const auto count = static_cast<size_t>(target - from);
  for (Voice& v : voices_)
    if (!v.player.Get()) v.end = std::min(v.end, from);  // its player is gone: it fades from here
  if (count > 0 && Rendering()) {
    block_.resize(count);
    Mix(from, count, block_.data());
    if (capture_) out_.insert(out_.end(), block_.begin(), block_.end());
    for (auto& [id, tap] : taps_) tap(from, std::span<const float>(block_.data(), count));
  }
  rendered_ = target;
  // A voice is done once its last sample has been rendered.
  std::erase_if(voices_, [&](const Voice& v) { return LastSample(v) <= rendered_; });
}

std::vector<float> AudioMixer::TakeSamples() {
  std::vector<float> taken;
  taken.swap(out_);
  return taken;
}

int AudioMixer::AddTap(Tap tap) {
  taps_.emplace_back(nextTap_, std::move(tap));
  return nextTap_++;
}

void AudioMixer::RemoveTap(int id) {
  std::erase_if(taps_, [id](const auto& t) { return t.first == id; });
}

}  // namespace mg
