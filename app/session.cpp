#include "app/session.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "app/cli_text.h"
#include "app/registration.h"
#include "frame/app_flow/ads_consent.h"
#include "frame/app_flow/store_links.h"
#include "frame/scene_load_resets.h"
#include "platform/ads.h"
#include "platform/audio_mixer.h"
#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"
#include "platform/snapshot.h"
#include "platform/sound_files.h"

namespace mg::app {

namespace {

namespace fs = std::filesystem;

// Lets a snapshot count as due when its time and the frame end differ only by floating-point
// rounding; without it the snapshot could slip to the next frame.
constexpr double kEps = 1e-9;

// The shipped game: next to an installed executable, else in the source tree it was built from.
std::optional<fs::path> DefaultGameFile(std::vector<fs::path>& looked) {
  // The error_code overloads keep a failed lookup from throwing. Where /proc/self/exe cannot be
  // read, the installed location is skipped. An executable at /usr/bin/marigold leads to
  // /usr/share/marigold/scenes/game.json.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    looked.push_back(exe.parent_path().parent_path() / "share" / "marigold" / "scenes" /
                     "game.json");
#ifdef MARIGOLD_SOURCE_DATA_DIR
  looked.push_back(fs::path(MARIGOLD_SOURCE_DATA_DIR) / "game.json");
#endif
  // The first regular file wins, so an installed copy is preferred to the source tree. The caller
  // prints the looked list when nothing matches.
  for (auto& p : looked)
    if (fs::is_regular_file(p, ec)) return p;
  return std::nullopt;
}

// Rounds to microseconds. A tiny negative such as -0.0000002 rounds to negative zero, which the
// last line turns into plain 0 so that no "-0.0" is printed.
double Rounded(double t) {
  double r = std::round(t * 1e6) / 1e6;
  return r == 0 ? 0.0 : r;
}

// One event becomes one line of JSON, with the keys in the order they are set here. Invalid UTF-8
// in a name or detail is replaced instead of making dump throw in the middle of a run.
std::string TraceLine(const TraceEvent& e) {
  nlohmann::ordered_json j;
  j["t"] = Rounded(e.t);
  j["kind"] = e.kind;
  j["object"] = e.object;
  j["detail"] = e.detail;
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Rounds up, so the last frame ends at or after the requested time: 1.01 s at 60 frames per second
// is 60.6, giving 61. The small subtraction stops a quotient like 600.0000001 from costing an
// extra frame.
long long FramesFor(double seconds, double dt) {
  return static_cast<long long>(std::ceil(seconds / dt - 1e-6));
}

}  // namespace

fs::path VoicesFolder() {
  if (const char* env = std::getenv("MARIGOLD_VOICES"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path installed = exe.parent_path().parent_path() / "share" / "marigold" / "voices";
    if (fs::is_directory(installed, ec)) return installed;
  }
#ifdef MARIGOLD_VOICES_DIR
  return MARIGOLD_VOICES_DIR;
#else
  return {};
#endif
}

std::unique_ptr<RunInputs> ReadRunInputs(const RunOptions& o, std::ostream& err) {
  RegisterAllClasses();
  auto in = std::make_unique<RunInputs>();
  if (!o.gameFile.empty()) {
    in->gameFile = o.gameFile;
  } else {
    std::vector<fs::path> looked;
    auto found = DefaultGameFile(looked);
    if (!found) {
      err << "marigold: no game file given and none shipped (looked at";
      for (auto& p : looked) err << " " << p.string();
      err << ")\n";
      return nullptr;
    }
    in->gameFile = found->string();
  }
  if (!o.inputFile.empty()) {
    try {
      in->events = ReadInputScript(o.inputFile);
    } catch (const InputScriptError& e) {
      err << "marigold: input error: " << e.what() << "\n";
      return nullptr;
    }
  }
  try {
    in->data = GameData::Read(in->gameFile);
  } catch (const LoadError& e) {
    err << "marigold: scene data error: " << e.what() << "\n";
    return nullptr;
  }
  // The cast keeps the comparison in signed arithmetic. With an empty scene list every position is
  // refused, 0 included.
  if (o.scene < 0 || o.scene >= static_cast<long long>(in->data->SceneCount())) {
    err << "marigold: --scene " << o.scene << " is outside the scene list of " << in->gameFile
        << " (positions 0 to " << in->data->SceneCount() - 1 << ")\n";
    return nullptr;
  }
  return in;
}

// Works on a throwaway engine and ignores what the readers return; only the error lines they leave
// in its log matter.
std::vector<std::string> SettingsProblems(const GameData& data) {
  Engine engine;
  data.Install(engine);
  // The readers the run uses; each writes an error line for a value it refuses.
  LocalAdConfigFromSettings(engine);
  LocalConsentConfigFromSettings(engine);
  frame::GDPRScript::BuildRequest(engine);
  frame::StoreAddress(engine, "", {});
  std::vector<std::string> out;
  for (auto& line : engine.GetLog().Lines())
    if (line.error) out.push_back(line.text);
  return out;
}

std::unique_ptr<Session> Session::Open(RunInputs inputs, const RunOptions& o, std::ostream& out,
                                       std::ostream& err) {
  std::vector<RunFile> outputs, reads;
  if (!o.traceFile.empty()) outputs.push_back({"--trace", o.traceFile});
  if (!o.audioFile.empty()) outputs.push_back({"--audio", o.audioFile});
  for (auto& s : o.snapshots) outputs.push_back({"--snapshot", s.file});
  for (auto& s : o.windowRun.shots) outputs.push_back({"--shot", s.file});
  if (!o.inputFile.empty()) reads.push_back({"the input file", o.inputFile});
  for (auto& f : inputs.data->DataFiles()) reads.push_back({"a game data file", f.string()});
  if (auto problem = CheckRunFiles(outputs, reads)) {
    err << "marigold: " << *problem << "\n";
    return nullptr;
  }

  std::unique_ptr<Session> s(new Session());
  s->options_ = o;
  s->data_ = inputs.data;
  s->inputs_ = std::move(inputs);
  if (!o.traceFile.empty()) {
    s->trace_ = std::make_unique<Output>("trace", o.traceFile, out);
    if (!s->trace_->Open()) {
      err << "marigold: " << s->trace_->Problem() << "\n";
      return nullptr;
    }
  }
  if (!o.audioFile.empty()) {
    s->audio_ = std::make_unique<AudioFile>(o.audioFile, out);
    if (!s->audio_->Open()) {
      err << "marigold: " << s->audio_->Problem() << "\n";
      return nullptr;
    }
  }
  std::vector<SnapshotRequest> requests = o.snapshots;
  std::stable_sort(
      requests.begin(), requests.end(),
      [](const SnapshotRequest& a, const SnapshotRequest& b) { return a.time < b.time; });
  for (auto& r : requests) {
    Snapshot snap{r.time, std::make_unique<Output>("snapshot", r.file, out)};
    if (!snap.output->Open()) {
      err << "marigold: " << snap.output->Problem() << "\n";
      return nullptr;
    }
    s->snapshots_.push_back(std::move(snap));
  }

  EngineConfig config;
  config.seed = o.seed;
  s->engine_ = std::make_unique<Engine>(config);
  Engine& engine = *s->engine_;
  engine.GetLog().SetEcho(o.echoLog);
  engine.GetTrace().SetKeep(false);
  if (Output* trace = s->trace_.get())
    engine.GetTrace().SetSink([trace](const TraceEvent& e) { trace->Write(TraceLine(e)); });
  else
    engine.GetTrace().SetEnabled(false);

  s->data_->Install(engine);
  engine.Audio().SetClipLoader(
      SoundFileLoader(fs::path(s->inputs_.gameFile).parent_path(), VoicesFolder()));
  if (s->audio_) s->audio_->Attach(engine.Audio());
  frame::InstallSceneLoadResets(engine);
  // The local ad and consent services stand in for the real ones; both report to the trace.
  // Consent answers wait for the end of their frame, so they land at one place in every run.
  Ads().SetProvider(std::make_shared<LocalAdProvider>(LocalAdConfigFromSettings(engine)));
  Consent().SetProvider(
      std::make_shared<LocalConsentProvider>(LocalConsentConfigFromSettings(engine)));
  Consent().SetHoldCallbacks(true);
  s->adTrace_ = std::make_unique<AdTraceBinding>(engine);
  s->consentTrace_ = std::make_unique<ConsentTraceBinding>(engine);
  s->player_ = std::make_unique<InputPlayer>(std::move(s->inputs_.events));
  return s;
}

Session::~Session() {
  // Open can give up before the engine exists, and then nothing has been attached to the services.
  if (!engine_) return;
  Consent().WaitIdle();
  // The sink holds a raw pointer to the trace output, and trace_ is declared after engine_, so it
  // is destroyed first. Clearing the sink keeps the engine from writing to a dead output.
  engine_->GetTrace().SetSink(nullptr);
  consentTrace_.reset();
  adTrace_.reset();
  Consent().SetHoldCallbacks(false);
}

// An explicit frame count wins over seconds, and neither is stretched for snapshots. Otherwise a
// last event at 3.5 s gives 5.5 s, or 330 frames at 60 per second, and a snapshot at 8 s raises
// that to 480. The kLongestRun cap limits the input-based end, not the snapshot times.
long long Session::PlannedFrames(double dt) const {
  if (options_.frames) return *options_.frames;
  if (options_.seconds) return FramesFor(*options_.seconds, dt);
  double end = player_->Empty() ? 10.0 : std::min(player_->LastEventTime() + 2.0, kLongestRun);
  for (auto& s : snapshots_) end = std::max(end, s.time);
  return FramesFor(end, dt);
}

void Session::Start() {
  engine_->LoadScene(static_cast<int>(options_.scene));
  Consent().WaitIdle();
  WriteDueSnapshots(0);
}

void Session::Frame(double dt, double frameEnd) {
  player_->QueueFor(*engine_, static_cast<long long>(engine_->FrameCount()) + 1, frameEnd);
  engine_->Step(static_cast<float>(dt));
  Ads().Update(engine_->GameTime());  // ads close, rewarded results arrive
  Consent().WaitIdle();               // consent answers land at the end of their frame
  lastFrameEnd_ = frameEnd;
  if (trace_) trace_->Flush();
  if (audio_) audio_->WriteUpTo(AudioMixer::SampleAt(engine_->GameTime()));
  WriteDueSnapshots(frameEnd);
}

void Session::WriteDueSnapshots(double now) {
  // A time between two frame ends is served by the later one: at 60 frames per second, 0.06 s is
  // written after frame 4, at about 0.0667 s. Several snapshots may fall due together.
  while (nextSnapshot_ < snapshots_.size() && snapshots_[nextSnapshot_].time <= now + kEps) {
    Output& out = *snapshots_[nextSnapshot_++].output;
    out.Write(SnapshotJson(*engine_));
    out.Close();
  }
}

bool Session::OutputFailed() const {
  if (trace_ && trace_->Failed()) return true;
  if (audio_ && audio_->Failed()) return true;
  for (auto& s : snapshots_)
    if (s.output->Failed()) return true;
  return false;
}

int Session::Finish(std::ostream& err) {
  Consent().WaitIdle();
  engine_->GetTrace().SetSink(nullptr);
  bool failed = OutputFailed();
  for (; nextSnapshot_ < snapshots_.size(); ++nextSnapshot_) {
    Snapshot& s = snapshots_[nextSnapshot_];
    s.output->Discard();
    if (!failed)
      err << "marigold: the run ended at " << Rounded(lastFrameEnd_)
          << " s, before the snapshot at " << s.time << " s (" << QuotedInFull(s.output->Path())
          << " not written)\n";
  }
  if (trace_) trace_->Close();
  if (audio_) {
    audio_->WriteUpTo(AudioMixer::SampleAt(engine_->GameTime()));
    audio_->Close();
  }
  int status = 0;
  auto report = [&](const Output& o) {
    if (!o.Failed()) return;
    err << "marigold: " << o.Problem() << "\n";
    status = 2;
  };
  if (trace_) report(*trace_);
  for (auto& s : snapshots_) report(*s.output);
  if (audio_ && audio_->Failed()) {
    err << "marigold: " << audio_->Problem() << "\n";
    status = 2;
  }
  return status;
}

std::string Session::Summary() const {
  // The game may have changed scenes since Start, so the engine is asked. An index outside the
  // list prints an empty name.
  int scene = engine_->CurrentSceneIndex();
  size_t errors = engine_->GetLog().ErrorCount();
  std::string text =
      "marigold: " + std::to_string(engine_->FrameCount()) + " frames, " +
      NumberText(Rounded(lastFrameEnd_)) + " s of game time, ended in scene " +
      std::to_string(scene) + " " +
      QuotedInFull(scene >= 0 && scene < data_->SceneCount() ? data_->SceneName(scene) : "") +
      ", " +
      (errors == 0   ? std::string("no error lines")
       : errors == 1 ? std::string("1 error line")
                     : std::to_string(errors) + " error lines");
  if (!trace_)
    text += "; --trace FILE (or --trace - for standard output) records every event";
  else if (trace_->ToStandardOutput())
    text += "; the trace is on standard output";
  else
    text += "; the trace is in " + QuotedInFull(trace_->Path());
  return text;
}

}  // namespace mg::app
