// The --audio output: the mixer's samples by game time as a 16-bit 48 kHz mono WAV file, the
// same samples an audio device is given. Writes are checked like the trace's; the header's
// sizes are filled in when it closes.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/outputs.h"

namespace mg {
class AudioMixer;
}

namespace mg::app {

class AudioFile {
 public:
  AudioFile(std::string path, std::ostream& stdOut);
  ~AudioFile();
  AudioFile(const AudioFile&) = delete;
  AudioFile& operator=(const AudioFile&) = delete;

  // Creates the file with the header of an empty sound.
  bool Open();
  // Takes every block the mixer renders from now on (earlier samples count as silence).
  void Attach(AudioMixer& mixer);
  // Writes the samples up to (not including) sample `end`, the game time's; what the mixer
  // rendered past it waits.
  void WriteUpTo(int64_t end);
  // Fills the header in and closes; false when any write failed.
  bool Close();
  void Discard() { out_.Discard(); }
  bool Failed() const { return out_.Failed() || !problem_.empty(); }
  std::string Problem() const { return out_.Failed() ? out_.Problem() : problem_; }
  int64_t Written() const { return written_; }

 private:
  Output out_;
  AudioMixer* mixer_ = nullptr;
  int tap_ = 0;
  std::vector<float> pending_;  // samples from index written_ on
  int64_t written_ = 0;
  std::string problem_;
};

}  // namespace mg::app
