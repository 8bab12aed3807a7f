#include "app/options.h"

#include <cerrno>
#include <cstdlib>

#include "app/cli_text.h"

namespace mg::app {

const char* const kUsage =
    "usage: marigold [GAME_FILE] [OPTIONS]\n"
    "Runs the game from GAME_FILE (default: the shipped scenes/game.json) headless, at a fixed\n"
    "frame rate on a 1280x720 screen.\n"
    "  --frames N          run N frames (0 to 100000000)\n"
    "  --seconds S         run until S seconds of game time have passed (0 to 1000000)\n"
    "  --fps F             frames per second, 1 to 1000 (default 60)\n"
    "  --seed N            seed of the random source (default 1)\n"
    "  --scene N           start at scene-list position N (default 0, the menu)\n"
    "  --input FILE        scripted pointer and touch input\n"
    "  --trace FILE        write the event trace as JSON lines ('-': standard output)\n"
    "  --snapshot T:FILE   write the scene state at game time T as JSON ('-': standard\n"
    "                      output; repeatable)\n"
    "  --audio FILE        write the mixed sound as a 16-bit 48 kHz mono WAV file\n"
    "  --check             read and check the game's data and settings, then stop\n"
    "  --log               also print the debug log to standard error\n"
    "  --window            play in a window (mouse, touch and sound); runs until it is closed\n"
    "                      unless --frames or --seconds bound it\n"
    "  --window-size WxH   the window's size in pixels (default: fits the display)\n"
    "  --shot T:FILE       with --window: write a PNG of the frame at game time T (repeatable)\n"
    "  --unpaced           with --window: frames as fast as they draw, no sound\n"
    "  --help              show this text\n"
    "Without --frames or --seconds the run ends 2 s after the last input event, or after 10 s\n"
    "when there is no input; no run passes 1000000 s of game time. Exit status: 0 done, 2 bad\n"
    "options, a scene or input file error or an output that cannot be written, 1 an\n"
    "unexpected failure. Formats: docs/running.md.\n";

namespace {

constexpr long long kMaxFrames = 100000000;

// Both bounds are allowed values. With 1 to 1000, 0.5 for --fps gives "--fps 0.5 is out of range
// (1 to 1000)".
double Number(const std::string& text, const std::string& what, double min, double max) {
  Decimal d = ParseDecimal(text);
  if (d.kind == Decimal::Kind::NotANumber)
    throw UsageError{what + " needs a number, not " + Quoted(text)};
  if (d.kind == Decimal::Kind::TooLarge || d.value < min || d.value > max)
    throw UsageError{OutOfRange(what, text, NumberText(min) + " to " + NumberText(max))};
  return d.value;
}

long long Whole(const std::string& text, const std::string& what, long long min, long long max) {
  char* end = nullptr;
  // strtoll clamps an overflowing number and reports it through errno alone, so errno must be zero
  // beforehand.
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  bool whole = !text.empty() && end == text.c_str() + text.size();
  // 1.5 and 1e3 stop the scan early and are refused as not whole; a number with too many digits is
  // whole and gets the range message below.
  if (!whole)
    throw UsageError{what + " needs a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not " + Quoted(text)};
  if (errno == ERANGE || v < min || v > max)
    throw UsageError{OutOfRange(what, text, std::to_string(min) + " to " + std::to_string(max))};
  return v;
}

// T:FILE of --snapshot and --shot.
void TimedFile(const std::string& v, const std::string& option, double& time, std::string& file) {
  // The first colon splits, so the file name may hold others: 2:a:b is time 2 and file a:b. A
  // missing or empty file part is refused.
  auto colon = v.find(':');
  if (colon == std::string::npos || colon + 1 >= v.size())
    throw UsageError{option + " needs T:FILE, not " + Quoted(v)};
  std::string t = v.substr(0, colon);
  if (Decimal d = ParseDecimal(t); d.kind == Decimal::Kind::Number && d.value < 0)
    throw UsageError{option + "'s time must not be negative"};
  time = Number(t, option + "'s time", 0, kLongestRun);
  file = v.substr(colon + 1);
}

}  // namespace

RunOptions ParseOptions(const std::vector<std::string>& args) {
  RunOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() < 2 || a.compare(0, 2, "--") != 0) {
      if (!a.empty() && a[0] == '-') throw UsageError{"unknown option " + Quoted(a)};
      if (!o.gameFile.empty())
        throw UsageError{"only one GAME_FILE may be given (" + QuotedInFull(o.gameFile) + ", " +
                         QuotedInFull(a) + ")"};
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
      o.frames = Whole(takeValue(), name, 0, kMaxFrames);
    } else if (name == "--seconds") {
      o.seconds = Number(takeValue(), name, 0, kLongestRun);
    } else if (name == "--fps") {
      o.fps = Number(takeValue(), name, 1, 1000);
    } else if (name == "--seed") {
      o.seed = static_cast<uint32_t>(Whole(takeValue(), name, 0, 4294967295LL));
    } else if (name == "--scene") {
      std::string v = takeValue();
      char* end = nullptr;
      errno = 0;
      o.scene = std::strtoll(v.c_str(), &end, 10);
      if (v.empty() || end != v.c_str() + v.size() || errno == ERANGE)
        throw UsageError{"--scene needs a scene-list position, not " + Quoted(v)};
    } else if (name == "--input") {
      o.inputFile = takeValue();
      if (o.inputFile.empty()) throw UsageError{"--input needs a file"};
    } else if (name == "--trace") {
      o.traceFile = takeValue();
      if (o.traceFile.empty()) throw UsageError{"--trace needs a file or '-'"};
    } else if (name == "--audio") {
      o.audioFile = takeValue();
      if (o.audioFile.empty() || o.audioFile == "-")
        throw UsageError{"--audio needs a file (not standard output)"};
    } else if (name == "--snapshot") {
      SnapshotRequest s;
      TimedFile(takeValue(), name, s.time, s.file);
      o.snapshots.push_back(std::move(s));
    } else if (name == "--window") {
      noValue();
      o.window = true;
    } else if (name == "--window-size") {
      std::string v = takeValue();
      auto x = v.find('x');
      if (x == std::string::npos) throw UsageError{"--window-size needs WxH, not " + Quoted(v)};
      o.windowRun.width = static_cast<int>(Whole(v.substr(0, x), "--window-size's width", 64, 16384));
      o.windowRun.height =
          static_cast<int>(Whole(v.substr(x + 1), "--window-size's height", 64, 16384));
    } else if (name == "--unpaced") {
      noValue();
      o.windowRun.unpaced = true;
    } else if (name == "--shot") {
      ShotRequest s;
      TimedFile(takeValue(), name, s.time, s.file);
      o.windowRun.shots.push_back(std::move(s));
    } else {
      throw UsageError{"unknown option " + Quoted(name)};
    }
  }
  if (o.frames && o.seconds) throw UsageError{"give --frames or --seconds, not both"};
  if (!o.window && (o.windowRun.width || o.windowRun.unpaced || !o.windowRun.shots.empty()))
    throw UsageError{"--window-size, --shot and --unpaced need --window"};
  if (o.frames && static_cast<double>(*o.frames) / o.fps > kLongestRun)
    throw UsageError{"--frames " + std::to_string(*o.frames) + " at " + NumberText(o.fps) +
                     " fps would pass " + NumberText(kLongestRun) + " s of game time"};
  return o;
}

}  // namespace mg::app
