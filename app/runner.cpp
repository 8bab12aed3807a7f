#include "app/runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/input_script.h"
#include "app/registration.h"
#include "app/window_driver.h"
#include "frame/scene_load_resets.h"
#include "platform/ads.h"
#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"
#include "platform/snapshot.h"

namespace mg::app {

namespace {

namespace fs = std::filesystem;

constexpr double kEps = 1e-9;
constexpr int kUsageStatus = 2;

const char* kUsage =
    "usage: marigold [GAME_FILE] [OPTIONS]\n"
    "Runs the game from GAME_FILE (default: the shipped scenes/game.json) headless, at a fixed\n"
    "frame rate on a 1280x720 screen.\n"
    "  --frames N          run N frames\n"
    "  --seconds S         run until S seconds of game time have passed\n"
    "  --fps F             frames per second (default 60)\n"
    "  --seed N            seed of the random source (default 1)\n"
    "  --scene N           start at scene-list position N (default 0, the menu)\n"
    "  --input FILE        scripted pointer and touch input\n"
    "  --trace FILE        write the event trace as JSON lines ('-': standard output)\n"
    "  --snapshot T:FILE   write the scene state at game time T as JSON (repeatable)\n"
    "  --check             read and check the game's data, then stop\n"
    "  --log               also print the debug log to standard error\n"
    "  --window            play in a window (mouse, touch and sound); runs until it is closed\n"
    "                      unless --frames or --seconds bound it\n"
    "  --window-size WxH   the window's size in pixels (default: fits the display)\n"
    "  --shot T:FILE       with --window: write a PNG of the frame at game time T (repeatable)\n"
    "  --unpaced           with --window: frames as fast as they draw, no sound\n"
    "  --help              show this text\n"
    "Without --frames or --seconds the run ends 2 s after the last input event, or after 10 s\n"
    "when there is no input. Exit status: 0 done, 2 bad options or a scene or input file\n"
    "error, 1 an unexpected failure. Formats: docs/running.md.\n";

struct Snapshot {
  double time = 0;
  std::string file;
  std::unique_ptr<std::ofstream> stream;
};

struct Options {
  std::string gameFile;
  std::optional<long long> frames;
  std::optional<double> seconds;
  double fps = 60;
  uint32_t seed = 1;
  long long scene = 0;
  std::string inputFile;
  std::string traceFile;
  std::vector<Snapshot> snapshots;
  bool help = false;
  bool check = false;
  bool echoLog = false;
  bool window = false;
  WindowRunOptions windowRun;
};

struct UsageError {
  std::string problem;
};

double ParseNumber(const std::string& text, const std::string& option) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || end == text.c_str() || *end != '\0' || !std::isfinite(v))
    throw UsageError{option + " needs a number, not '" + text + "'"};
  return v;
}

long long ParseWhole(const std::string& text, const std::string& option, long long min,
                     long long max) {
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || end == text.c_str() || *end != '\0' || errno == ERANGE || v < min || v > max)
    throw UsageError{option + " needs a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not '" + text + "'"};
  return v;
}

// T:FILE of --snapshot and --shot.
void ParseTimedFile(const std::string& v, const std::string& option, double& time, std::string& file) {
  auto colon = v.find(':');
  if (colon == std::string::npos || colon + 1 >= v.size())
    throw UsageError{option + " needs T:FILE, not '" + v + "'"};
  time = ParseNumber(v.substr(0, colon), option + "'s time");
  if (time < 0) throw UsageError{option + "'s time must not be negative"};
  file = v.substr(colon + 1);
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    if (a.size() < 2 || a.compare(0, 2, "--") != 0) {
      if (!a.empty() && a[0] == '-') throw UsageError{"unknown option '" + a + "'"};
      if (!o.gameFile.empty())
        throw UsageError{"only one GAME_FILE may be given ('" + o.gameFile + "', '" + a + "')"};
      o.gameFile = a;
      continue;
    }
    std::string name = a, value;
    bool inlineValue = false;
    if (auto eq = a.find('='); eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      inlineValue = true;
    }
    auto takeValue = [&]() {
      if (inlineValue) return value;
      if (i + 1 >= args.size()) throw UsageError{name + " needs a value"};
      return args[++i];
    };
    auto noValue = [&]() {
      if (inlineValue) throw UsageError{name + " takes no value"};
    };
    if (name == "--help") {
      noValue();
      o.help = true;
    } else if (name == "--check") {
      noValue();
      o.check = true;
    } else if (name == "--log") {
      noValue();
      o.echoLog = true;
    } else if (name == "--frames") {
      o.frames = ParseWhole(takeValue(), name, 0, 100000000);
    } else if (name == "--seconds") {
      double s = ParseNumber(takeValue(), name);
      if (s < 0 || s > 1e6) throw UsageError{"--seconds must be from 0 to 1000000"};
      o.seconds = s;
    } else if (name == "--fps") {
      o.fps = ParseNumber(takeValue(), name);
      if (!(o.fps > 0) || o.fps > 1000) throw UsageError{"--fps must be above 0 and at most 1000"};
    } else if (name == "--seed") {
      o.seed = static_cast<uint32_t>(ParseWhole(takeValue(), name, 0, 4294967295LL));
    } else if (name == "--scene") {
      std::string v = takeValue();
      char* end = nullptr;
      errno = 0;
      o.scene = std::strtoll(v.c_str(), &end, 10);
      if (v.empty() || end == v.c_str() || *end != '\0' || errno == ERANGE)
        throw UsageError{"--scene needs a scene-list position, not '" + v + "'"};
    } else if (name == "--input") {
      o.inputFile = takeValue();
      if (o.inputFile.empty()) throw UsageError{"--input needs a file"};
    } else if (name == "--trace") {
      o.traceFile = takeValue();
      if (o.traceFile.empty()) throw UsageError{"--trace needs a file or '-'"};
    } else if (name == "--snapshot") {
      Snapshot s;
      ParseTimedFile(takeValue(), name, s.time, s.file);
      o.snapshots.push_back(std::move(s));
    } else if (name == "--window") {
      noValue();
      o.window = true;
    } else if (name == "--window-size") {
      std::string v = takeValue();
      auto x = v.find('x');
      if (x == std::string::npos) throw UsageError{"--window-size needs WxH, not '" + v + "'"};
      o.windowRun.width = static_cast<int>(ParseWhole(v.substr(0, x), "--window-size's width", 64, 16384));
      o.windowRun.height = static_cast<int>(ParseWhole(v.substr(x + 1), "--window-size's height", 64, 16384));
    } else if (name == "--unpaced") {
      noValue();
      o.windowRun.unpaced = true;
    } else if (name == "--shot") {
      ShotRequest s;
      ParseTimedFile(takeValue(), name, s.time, s.file);
      o.windowRun.shots.push_back(std::move(s));
    } else {
      throw UsageError{"unknown option '" + name + "'"};
    }
  }
  if (o.frames && o.seconds) throw UsageError{"give --frames or --seconds, not both"};
  if (!o.window && (o.windowRun.width || o.windowRun.unpaced || !o.windowRun.shots.empty()))
    throw UsageError{"--window-size, --shot and --unpaced need --window"};
  return o;
}

// The shipped game: next to an installed executable, else in the source tree it was built from.
std::optional<fs::path> DefaultGameFile(std::vector<fs::path>& looked) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    looked.push_back(exe.parent_path().parent_path() / "share" / "marigold" / "scenes" /
                     "game.json");
#ifdef MARIGOLD_SOURCE_DATA_DIR
  looked.push_back(fs::path(MARIGOLD_SOURCE_DATA_DIR) / "game.json");
#endif
  for (auto& p : looked)
    if (fs::is_regular_file(p, ec)) return p;
  return std::nullopt;
}

double Rounded(double t) {
  double r = std::round(t * 1e6) / 1e6;
  return r == 0 ? 0.0 : r;
}

std::string TraceLine(const TraceEvent& e) {
  nlohmann::ordered_json j;
  j["t"] = Rounded(e.t);
  j["kind"] = e.kind;
  j["object"] = e.object;
  j["detail"] = e.detail;
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

long long FramesFor(double seconds, double dt) {
  return static_cast<long long>(std::ceil(seconds / dt - 1e-6));
}

int Run(Options& o, std::ostream& out, std::ostream& err) {
  RegisterAllClasses();

  fs::path game;
  if (!o.gameFile.empty()) {
    game = o.gameFile;
  } else {
    std::vector<fs::path> looked;
    auto found = DefaultGameFile(looked);
    if (!found) {
      err << "marigold: no game file given and none shipped (looked at";
      for (auto& p : looked) err << " " << p.string();
      err << ")\n";
      return kUsageStatus;
    }
    game = *found;
  }

  std::vector<ScriptEvent> events;
  if (!o.inputFile.empty()) {
    try {
      events = ReadInputScript(o.inputFile);
    } catch (const InputScriptError& e) {
      err << "marigold: input error: " << e.what() << "\n";
      return kUsageStatus;
    }
  }

  std::shared_ptr<GameData> data;
  try {
    data = GameData::Read(game);
  } catch (const LoadError& e) {
    err << "marigold: scene data error: " << e.what() << "\n";
    return kUsageStatus;
  }
  if (o.scene < 0 || o.scene >= static_cast<long long>(data->SceneCount())) {
    err << "marigold: --scene " << o.scene << " is outside the scene list of " << game.string()
        << " (positions 0 to " << data->SceneCount() - 1 << ")\n";
    return kUsageStatus;
  }
  if (o.check) {
    out << "marigold: " << game.string() << ": " << data->SceneCount() << " scenes, "
        << data->AssetCount() << " assets, " << data->TemplateCount() << " templates: ok\n";
    return 0;
  }

  std::ofstream traceFile;
  std::ostream* trace = nullptr;
  if (o.traceFile == "-") {
    trace = &out;
  } else if (!o.traceFile.empty()) {
    traceFile.open(o.traceFile, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      err << "marigold: cannot write the trace file '" << o.traceFile << "'\n";
      return kUsageStatus;
    }
    trace = &traceFile;
  }
  std::stable_sort(o.snapshots.begin(), o.snapshots.end(),
                   [](const Snapshot& a, const Snapshot& b) { return a.time < b.time; });
  for (auto& s : o.snapshots) {
    s.stream = std::make_unique<std::ofstream>(s.file, std::ios::binary | std::ios::trunc);
    if (!*s.stream) {
      err << "marigold: cannot write the snapshot file '" << s.file << "'\n";
      return kUsageStatus;
    }
  }

  EngineConfig config;
  config.seed = o.seed;
  Engine engine(config);
  engine.GetLog().SetEcho(o.echoLog);
  engine.GetTrace().SetKeep(false);
  if (trace)
    engine.GetTrace().SetSink([trace](const TraceEvent& e) { *trace << TraceLine(e) << '\n'; });
  else
    engine.GetTrace().SetEnabled(false);

  data->Install(engine);
  frame::InstallSceneLoadResets(engine);
  // The local ad and consent services stand in for the real ones; both report to the trace.
  Ads().SetProvider(std::make_shared<LocalAdProvider>(LocalAdConfigFromSettings(engine)));
  Consent().SetProvider(std::make_shared<LocalConsentProvider>(LocalConsentConfigFromSettings(engine)));
  AdTraceBinding adTrace(engine);
  ConsentTraceBinding consentTrace(engine);
  auto stepFrame = [&](double frameDt) {
    engine.Step(static_cast<float>(frameDt));
    Ads().Update(engine.GameTime());  // ads close, rewarded results arrive
    Consent().WaitIdle();             // consent answers land within their frame
  };
  InputPlayer player(std::move(events));
  const double dt = 1.0 / o.fps;
  long long total = 0;
  if (o.frames) {
    total = *o.frames;
  } else if (o.seconds) {
    total = FramesFor(*o.seconds, dt);
  } else if (o.window) {
    total = -1;  // until the window is closed
  } else {
    double end = player.Empty() ? 10.0 : player.LastEventTime() + 2.0;
    for (auto& s : o.snapshots) end = std::max(end, s.time);
    total = FramesFor(end, dt);
  }

  size_t nextSnap = 0;
  auto writeDue = [&](double now) {
    while (nextSnap < o.snapshots.size() && o.snapshots[nextSnap].time <= now + kEps) {
      Snapshot& s = o.snapshots[nextSnap++];
      *s.stream << SnapshotJson(engine);
      s.stream->close();
    }
  };

  engine.LoadScene(static_cast<int>(o.scene));
  Consent().WaitIdle();
  writeDue(0);
  auto frame = [&](long long k) {
    double end = static_cast<double>(k) * dt;
    player.QueueFor(engine, k, end);
    stepFrame(dt);
    writeDue(end);
  };
  if (o.window) {
    if (int status = RunInWindow(o.windowRun, game.parent_path(), engine, o.fps, total, frame, total, err))
      return status;
  } else {
    for (long long k = 1; k <= total; ++k) frame(k);
  }
  for (; nextSnap < o.snapshots.size(); ++nextSnap) {
    Snapshot& s = o.snapshots[nextSnap];
    s.stream->close();
    std::error_code ec;
    fs::remove(s.file, ec);
    err << "marigold: the run ended at " << Rounded(static_cast<double>(total) * dt)
        << " s, before the snapshot at " << s.time << " s ('" << s.file << "' not written)\n";
  }
  Consent().WaitIdle();
  engine.GetTrace().SetSink(nullptr);
  if (trace) trace->flush();
  return 0;
}

}  // namespace

int RunMarigold(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  try {
    o = ParseOptions(args);
  } catch (const UsageError& e) {
    err << "marigold: " << e.problem << "\n" << kUsage;
    return kUsageStatus;
  }
  if (o.help) {
    out << kUsage;
    return 0;
  }
  try {
    return Run(o, out, err);
  } catch (const std::exception& e) {
    err << "marigold: unexpected failure: " << e.what() << "\n";
    return 1;
  }
}

int RunMarigold(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunMarigold(args, std::cout, std::cerr);
}

}  // namespace mg::app
