#include "platform/sound_files.h"

#include "platform/wav_file.h"

namespace mg {

AudioMixer::ClipLoader SoundFileLoader(std::filesystem::path dataDir, std::filesystem::path voicesDir) {
  return [dataDir = std::move(dataDir), voicesDir = std::move(voicesDir)](
             const SoundClip& clip) -> std::optional<std::vector<float>> {
    std::filesystem::path file;
    if (!clip.file.empty()) file = dataDir / clip.file;
    else if (!clip.voice.empty() && !voicesDir.empty()) file = voicesDir / voices::FileName(clip.voice, clip.speaker);
    else return std::nullopt;
    wav::Sound s = wav::ReadFile(file, AudioMixer::kSampleRate);
    if (!s || s.samples.empty()) return std::nullopt;
    return std::move(s.samples);
  };
}

}  // namespace mg
