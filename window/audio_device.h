// The audio device: SDL's device pulling mono float samples at the mixer's rate from an
// AudioFeed that the engine's mixer fills as it renders. Internal to window/.
#pragma once

#include <memory>
#include <string>

#include "window/audio_feed.h"

namespace mg {
class AudioMixer;
}

namespace mg::window {

class AudioDevice {
 public:
  // Opens the device and starts it; on failure Open is false and Problem says why (SDL's
  // reason). The drivers' own messages are kept off the console while it opens.
  explicit AudioDevice(AudioMixer& mixer);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool Open() const { return device_ != 0; }
  const std::string& Problem() const { return problem_; }
  std::string DriverName() const;
  // Stops and restarts the device's pull; what the ring holds waits.
  void SetPaused(bool paused);
  const AudioFeed& Feed() const { return feed_; }

  // Samples (20 ms ring ahead of a 10 ms device buffer, so a cue reaches the speaker within
  // about 40 ms of the frame that starts it).
  static constexpr int kDeviceSamples = 480;
  static constexpr size_t kTarget = 720;
  static constexpr size_t kMost = kTarget + 4 * 800;

 private:
  static void Callback(void* self, unsigned char* stream, int len);
  AudioMixer& mixer_;
  AudioFeed feed_;
  unsigned device_ = 0;
  bool subsystem_ = false;
  int tap_ = 0;
  std::string problem_;
};

}  // namespace mg::window
