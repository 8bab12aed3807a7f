// One run of the game from its options: the data read and checked, the engine set up with the
// local ad and consent services, the scripted input and the outputs. A driver steps it frame by
// frame (the headless loop of the runner steps it at a fixed rate).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/audio_file.h"
#include "app/input_script.h"
#include "app/options.h"
#include "app/outputs.h"

namespace mg {
class Engine;
class GameData;
class AdTraceBinding;
class ConsentTraceBinding;
}  // namespace mg

namespace mg::app {

// The folder of the voices the build spoke: $MARIGOLD_VOICES when set, else the one installed
// beside the executable, else the build tree's.
std::filesystem::path VoicesFolder();

// What a run reads, read and checked.
struct RunInputs {
  std::string gameFile;
  std::shared_ptr<GameData> data;
  std::vector<ScriptEvent> events;
};

// Reads the game and the input file and checks --scene against the scene list. On a problem:
// nullptr, with the message on err (exit status 2).
std::unique_ptr<RunInputs> ReadRunInputs(const RunOptions& options, std::ostream& err);

class Session {
 public:
  // Sets the engine up and opens the outputs (refusing an output that is an input, or two on
  // one path). On a problem: nullptr, with the message on err (exit status 2).
  static std::unique_ptr<Session> Open(RunInputs inputs, const RunOptions& options,
                                       std::ostream& out, std::ostream& err);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Engine& GetEngine() { return *engine_; }
  const std::string& GameFile() const { return inputs_.gameFile; }
  const GameData& Data() const { return *data_; }
  // The frames a headless run steps: --frames, --seconds, or up to 2 s after the last input
  // event (10 s without input), and at least up to the latest snapshot.
  long long PlannedFrames(double dt) const;

  // Loads the first scene and writes the snapshots due at 0.
  void Start();
  // One frame of dt that ends at game time frameEnd (by the driver's clock): the input due by
  // then, the engine step, the services, the snapshots due.
  void Frame(double dt, double frameEnd);
  // An output could not be written; the run should stop.
  bool OutputFailed() const;
  // Closes the outputs and reports snapshots not reached and what failed; the exit status.
  int Finish(std::ostream& err);
  // "600 frames, 10 s of game time, ended in scene 0 'Menu', no error lines; ..."
  std::string Summary() const;

 private:
  Session() = default;
  void WriteDueSnapshots(double now);

  struct Snapshot {
    double time = 0;
    std::unique_ptr<Output> output;
  };
  RunOptions options_;
  RunInputs inputs_;
  std::shared_ptr<GameData> data_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<AdTraceBinding> adTrace_;
  std::unique_ptr<ConsentTraceBinding> consentTrace_;
  std::unique_ptr<InputPlayer> player_;
  std::unique_ptr<Output> trace_;
  std::unique_ptr<AudioFile> audio_;  // --audio
  std::vector<Snapshot> snapshots_;  // by time
  size_t nextSnapshot_ = 0;
  double lastFrameEnd_ = 0;
};

// The settings problems a run would report (bad values of the ad, consent and store settings),
// as the game's own readers word them.
std::vector<std::string> SettingsProblems(const GameData& data);

}  // namespace mg::app
