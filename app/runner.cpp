#include "app/runner.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/outputs.h"
#include "app/session.h"
#include "app/window_driver.h"
#include "platform/assets.h"
#include "platform/scene_loader.h"

namespace mg::app {

namespace {

constexpr int kUsageStatus = 2;

// The text reached standard output; otherwise the problem on err and status 2.
int Print(std::ostream& out, std::ostream& err, const std::string& text) {
  if (auto problem = WriteStandardOutput(out, text)) {
    err << "marigold: " << *problem << "\n";
    return kUsageStatus;
  }
  return 0;
}

// "sprites: N images, N glyphs, N shapes, N layered, N placeholders"
std::string SpriteSourceLine(const GameData& data) {
  const std::vector<size_t> n = data.SpriteSourceCounts();
  auto at = [&](PictureSource s) { return std::to_string(n[static_cast<size_t>(s)]); };
  return "sprites: " + at(PictureSource::Image) + " images, " + at(PictureSource::Glyph) + " glyphs, " +
         at(PictureSource::Shape) + " shapes, " + at(PictureSource::Layered) + " layered, " +
         at(PictureSource::Placeholder) + " placeholders\n";
}

int Check(const RunInputs& in, std::ostream& out, std::ostream& err) {
  auto problems = SettingsProblems(*in.data);
  for (auto& p : problems) err << "marigold: settings error: " << p << "\n";
  if (!problems.empty()) return kUsageStatus;
  return Print(out, err,
               "marigold: " + in.gameFile + ": " + std::to_string(in.data->SceneCount()) +
                   " scenes, " + std::to_string(in.data->AssetCount()) + " assets, " +
                   std::to_string(in.data->TemplateCount()) + " templates: ok\n" +
                   SpriteSourceLine(*in.data));
}

// Fixed frame rate, no window: frame k ends at k / fps.
int RunHeadless(Session& session, const RunOptions& o, std::ostream& err) {
  session.Start();
  const double dt = 1.0 / o.fps;
  const long long total = session.PlannedFrames(dt);
  // The frame end is k times dt, not a running sum, so rounding does not build up. A failed output
  // ends the run early.
  for (long long k = 1; k <= total && !session.OutputFailed(); ++k)
    session.Frame(dt, static_cast<double>(k) * dt);
  int status = session.Finish(err);
  if (status == 0) err << session.Summary() << "\n";
  return status;
}

// In a window: paced by the wall clock (or unpaced), until it is closed unless bounded.
int RunWindowed(Session& session, const RunOptions& o, std::ostream& err) {
  session.Start();
  const double dt = 1.0 / o.fps;
  // -1 stands for no frame limit.
  const long long total = o.frames || o.seconds ? session.PlannedFrames(dt) : -1;
  long long ran = 0;
  int status = RunInWindow(
      o.windowRun, std::filesystem::path(session.GameFile()).parent_path(), session.GetEngine(),
      o.fps, total, [&](long long k) { session.Frame(dt, static_cast<double>(k) * dt); }, ran,
      err);
  // The session is finished even after the window reported a failure, whose status then wins.
  int finished = session.Finish(err);
  if (status) return status;
  if (finished == 0) err << session.Summary() << "\n";
  return finished;
}

int Run(const RunOptions& o, std::ostream& out, std::ostream& err) {
  auto inputs = ReadRunInputs(o, err);
  if (!inputs) return kUsageStatus;
  if (o.check) return Check(*inputs, out, err);
  // The inputs are moved into the session, so nothing may use them from here on.
  auto session = Session::Open(std::move(*inputs), o, out, err);
  if (!session) return kUsageStatus;
  return o.window ? RunWindowed(*session, o, err) : RunHeadless(*session, o, err);
}

}  // namespace

int RunMarigold(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  RunOptions o;
  try {
    o = ParseOptions(args);
  } catch (const UsageError& e) {
    err << "marigold: " << e.problem << "\n" << kUsage;
    return kUsageStatus;
  }
  // Help is answered before any file is read.
  if (o.help) return Print(out, err, kUsage);
  try {
    return Run(o, out, err);
  } catch (const std::exception& e) {
    // Exceptions other than usage errors that get this far end with status 1, apart from the 2 of
    // reported problems.
    err << "marigold: unexpected failure: " << e.what() << "\n";
    return 1;
  }
}

int RunMarigold(int argc, char** argv) {
  // A reader that went away (`marigold --trace - | head -1`) is a failed write with its
  // message and status 2, not a silent death by signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunMarigold(args, std::cout, std::cerr);
}

}  // namespace mg::app
