#include "app/audio_file.h"

#include <algorithm>

#include "app/cli_text.h"
#include "platform/audio_mixer.h"
#include "platform/wav_file.h"

namespace mg::app {

AudioFile::AudioFile(std::string path, std::ostream& stdOut) : out_("audio", std::move(path), stdOut) {}

AudioFile::~AudioFile() {
  if (mixer_) mixer_->RemoveTap(tap_);
}

bool AudioFile::Open() {
  if (!out_.Open()) return false;
  out_.Write(wav::Header16(0, AudioMixer::kSampleRate));
  return !out_.Failed();
}

void AudioFile::Attach(AudioMixer& mixer) {
  mixer_ = &mixer;
  tap_ = mixer.AddTap([this](int64_t first, std::span<const float> block) {
    const int64_t next = written_ + static_cast<int64_t>(pending_.size());
    if (first > next) pending_.resize(pending_.size() + static_cast<size_t>(first - next), 0.0f);
    const size_t skip = first < next ? static_cast<size_t>(std::min<int64_t>(next - first, static_cast<int64_t>(block.size()))) : 0;
    pending_.insert(pending_.end(), block.begin() + static_cast<std::ptrdiff_t>(skip), block.end());
  });
}

void AudioFile::WriteUpTo(int64_t end) {
  if (Failed() || end <= written_) return;
  if (static_cast<uint64_t>(end) > wav::kMaxSamples16) {
    problem_ = "cannot write the audio file " + QuotedInFull(out_.Path()) +
               ": a WAV file holds at most " + std::to_string(wav::kMaxSamples16 / AudioMixer::kSampleRate) +
               " s of sound";
    return;
  }
  const auto count = static_cast<size_t>(end - written_);
  if (pending_.size() < count) pending_.resize(count, 0.0f);  // not rendered: silence
  std::string bytes(count * 2, '\0');
  for (size_t i = 0; i < count; ++i) {
    const auto v = static_cast<uint16_t>(wav::ToPcm16(pending_[i]));
    bytes[2 * i] = static_cast<char>(v & 0xff);
    bytes[2 * i + 1] = static_cast<char>(v >> 8);
  }
  out_.Write(bytes);
  out_.Flush();
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
  written_ = end;
}

bool AudioFile::Close() {
  if (mixer_) mixer_->RemoveTap(tap_);
  mixer_ = nullptr;
  out_.WriteAt(0, wav::Header16(static_cast<uint64_t>(written_), AudioMixer::kSampleRate));
  const bool ok = out_.Close();
  return ok && problem_.empty();
}

}  // namespace mg::app
