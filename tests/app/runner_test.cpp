#include "app/runner.h"
#include "app/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/script.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A button for scripted runs: logs its pointer hooks and switches scene on release.
class DemoButton : public mg::ObjectScript {
  MG_CLASS(DemoButton, mg::ObjectScript)
 public:
  // Position 1 is the scene called next in the fixture's game; a game with another scene order has
  // to set this field.
  int nextScene = 1;
  bool fail = false;
  bool ticks = false;
  int drags = 0;
  void OnPressBegin() override {
    // Throws before the press is logged, so a failing button leaves an error line in place of the
    // press line. The release hook is still called afterwards.
    if (fail) mg::ThrowScriptError("the button is broken");
    LogLine("press " + Self()->Name());
  }
  // Counts frames on which the pointer is held between press and release. The total is printed by
  // the release line, which lets tests check how long a hold lasted.
  void OnPressDrag() override { ++drags; }
  void OnPressEnd() override {
    // The position is in screen pixels with y growing upwards. In these scenes the world origin is
    // at 640 360 and one unit is 72 pixels, so world 0.5 0.5 is logged as 676 396.
    mg::Vec3 p = PointerPosition();
    LogLine("release " + Self()->Name() + " after " + std::to_string(drags) + " drags at " +
            std::to_string(static_cast<int>(std::lround(p.x))) + " " +
            std::to_string(static_cast<int>(std::lround(p.y))));
    // The switch is traced with the same time as the release line, and the new scene's own events
    // begin one frame later.
    SwitchScene(nextScene);
  }
  void OnFrame() override {
    // One line for each frame the button lives through, so counting these lines gives the length
    // of a run in frames.
    if (ticks) LogLine("tick");
  }
  static void Describe(mg::ClassBuilder<DemoButton>& c) {
    c.Field("nextScene", &DemoButton::nextScene)
        .Field("fail", &DemoButton::fail)
        .Field("ticks", &DemoButton::ticks);
  }
};

// Logs a game setting when created, and keeps its object across scenes when asked to.
class SettingProbe : public mg::ObjectScript {
  MG_CLASS(SettingProbe, mg::ObjectScript)
 public:
  bool keep = false;
  void OnCreated() override {
    // The second argument is what gets logged when the game file has no such setting.
    LogLine("greeting is '" + GetEngine().Setting("greeting", "unset") + "'");
    if (keep) mg::KeepAcrossScenes(Self());
  }
  static void Describe(mg::ClassBuilder<SettingProbe>& c) { c.Field("keep", &SettingProbe::keep); }
};

struct Result {
  // A value the tests never expect, so a Result that was not filled in cannot look like success.
  int code = -1;
  std::string out, err;
};

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene files below name these two classes as strings, so their class information has to
    // exist before a scene is loaded.
    mg::ClassInfoOf<DemoButton>();
    mg::ClassInfoOf<SettingProbe>();
    // The process id and test name keep tests that run at the same time apart. For a parameterised
    // test the name contains a slash, so this can be a nested path.
    dir = fs::temp_directory_path() /
          ("mg_runner_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(dir);
    // Creates the parent folders too, which the slash in parameterised test names makes necessary.
    fs::create_directories(dir);
    Write("game.json", R"({"assets": ["assets.json"], "scenes": [
      {"name": "start", "file": "start.json"}, {"name": "next", "file": "next.json"}]})");
    Write("assets.json", R"({"assets": [{"kind": "sprite", "path": "button", "size": [2, 2]},
      {"kind": "sound", "path": "music", "length": 1}]})");
    WriteStart("");
    // The burst lasts 0.05 s, which is three frames at 60 fps. Its start and finish lines show
    // when the second scene began to run.
    Write("next.json", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "SceneCamera", "fields": {"main": true}}]},
      {"name": "burst", "components": [{"type": "ParticleEmitter", "fields": {"duration": 0.05, "playWhenCreated": true}}]}]})");
  }
  void TearDown() override { fs::remove_all(dir); }

  void Write(const std::string& rel, const std::string& text) {
    // The stream is a temporary and is closed at the end of the statement, so the text is on disk
    // before the program reads it. Binary mode keeps control bytes and line ends as given.
    std::ofstream(dir / rel, std::ios::binary) << text;
  }
  // The start scene: a camera, the button (with extra DemoButton fields) and music.
  void WriteStart(const std::string& buttonFields) {
    // The argument is pasted between the braces of the fields object, so it must be empty or a
    // list of JSON members such as "fail": true, without braces of its own.
    Write("start.json", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "SceneCamera", "fields": {"main": true}}]},
      {"name": "button", "components": [{"type": "SpriteImage", "fields": {"sprite": "button"}}, {"type": "BoxShape2D"},
        {"type": "DemoButton", "fields": {)" +
                            buttonFields + R"(}}]},
      {"name": "music", "components": [{"type": "SoundPlayer", "fields": {"clip": "music"}}]}]})");
  }
  std::string Path(const std::string& rel) const { return (dir / rel).string(); }
  std::string Read(const std::string& rel) const {
    std::ifstream in(dir / rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Takes the arguments without a program name. The streams are new for each call, so a second run
  // in one test does not see the first one's output.
  Result Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    Result r;
    r.code = mg::app::RunMarigold(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  // The trace as "t kind object detail" lines.
  std::vector<std::string> Trace(const std::string& rel) const {
    std::vector<std::string> lines;
    std::istringstream in(Read(rel));
    std::string line;
    while (std::getline(in, line)) {
      // A trace line that is not a JSON object with these four keys makes this throw and fails the
      // test.
      json j = json::parse(line);
      char t[32];
      // Fixed to six decimals so that times which are not exact in binary compare as text: frame
      // 31 of 60 becomes 0.516667.
      std::snprintf(t, sizeof t, "%.6f", j["t"].get<double>());
      lines.push_back(std::string(t) + " " + j["kind"].get<std::string>() + " " +
                      j["object"].get<std::string>() + " | " + j["detail"].get<std::string>());
    }
    return lines;
  }
  fs::path dir;
};

// The same press of the button, written in each form the input file offers.
struct InputForm {
  // Also the suffix of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  const char* script;
  const char* releaseLine;
  // Used twice in the expected trace, for the release and for the scene switch that happens inside
  // it.
  const char* releaseTime;
  const char* burstStart;  // the frame after the switch
  const char* burstEnd;    // 0.05 s later
};

class ScriptedRun : public RunnerTest, public ::testing::WithParamInterface<InputForm> {};

TEST_P(ScriptedRun, TraceShowsTheEventsInOrderWithGameTimes) {
  Write("input.txt", GetParam().script);
  // Sixty frames are 1 s of game time, enough for the latest form, whose burst finishes at
  // 0.816667.
  Result r = Run({Path("game.json"), "--input", Path("input.txt"), "--trace", Path("trace.jsonl"),
                  "--frames", "60"});
  ASSERT_EQ(r.code, 0) << r.err;
  std::string at = GetParam().releaseTime;
  // The whole trace is compared, so an extra event fails the test just as a missing one does.
  EXPECT_EQ(Trace("trace.jsonl"),
            (std::vector<std::string>{
                "0.000000 scene  | 0 start",
                "0.016667 sound music | play music",
                "0.500000 log  | press button",
                at + " log  | " + GetParam().releaseLine,
                at + " scene  | 1 next",
                GetParam().burstStart + std::string(" emitter burst | play"),
                GetParam().burstEnd + std::string(" emitter burst | finished"),
            }))
      << "times: frame k ends at k/60";
}

// A tap at 0.5 presses in frame 30 and releases in frame 31 (0.516667); the burst plays in frame
// 32 (0.533333) and finishes three frames later, in frame 35 (0.583333). The drag releases at
// 0.75, frame 45, and so reports the 14 frames from 31 to 44 as drags. The touch moves in frame 31
// and releases in frame 32, which leaves one drag, at 640 + 72 = 712 pixels.
INSTANTIATE_TEST_SUITE_P(
    Forms, ScriptedRun,
    ::testing::Values(
        InputForm{"WorldUnits", "0.5 tap 0 0\n", "release button after 0 drags at 640 360",
                  "0.516667", "0.533333", "0.583333"},
        InputForm{"Pixels", "0.5 tap 700 400 px\n", "release button after 0 drags at 700 400",
                  "0.516667", "0.533333", "0.583333"},
        // Queued before the first frame ending at or after its time: 0.49 -> frame 30.
        InputForm{"PressRelease", "0.49 press 0.5 0.5\n0.55 release\n",
                  "release button after 2 drags at 676 396", "0.550000", "0.566667", "0.616667"},
        InputForm{"Touch", "0.5 touch 4 press 0 0\n0.51 touch 4 move 1 0\n0.52 touch 4 release\n",
                  "release button after 1 drags at 712 360", "0.533333", "0.550000", "0.600000"},
        InputForm{"Drag", "0.5 drag -0.5 0 0.5 0 0.25\n",
                  "release button after 14 drags at 676 360", "0.750000", "0.766667", "0.816667"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- exit status ----

struct StatusCase {
  const char* name;
  std::vector<std::string> args;  // "@" is replaced by the test's folder
  int code;
  std::string message;  // part of err or out ("@" as in args); empty: anything
  std::string input = {};  // written to @/case.in when not empty
};

// Without this the test framework would fall back to dumping the bytes of the struct in its
// messages.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class RunnerStatus : public RunnerTest, public ::testing::WithParamInterface<StatusCase> {
 protected:
  std::string Expand(std::string a) const {
    // The search goes on behind the inserted folder name, so an @ inside that name is not expanded
    // again.
    for (auto at = a.find('@'); at != std::string::npos; at = a.find('@', at + dir.string().size()))
      a.replace(at, 1, dir.string());
    return a;
  }
};

TEST_P(RunnerStatus, ExitsWithTheDocumentedStatus) {
  // The files for the failing cases are written for every case, because a case only picks them by
  // name through its arguments.
  Write("bad_scene.json", R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})");
  Write("bad_game.json", R"({"scenes": [{"name": "x", "file": "bad_scene.json"}]})");
  Write("bad_input.txt", "0 press 0 0\n\n1 hop 0 0\n");
  Write("bad_settings.json", R"({"settings": {"consent.debugGeography": "Mars"}, "assets": ["assets.json"],
    "scenes": [{"name": "start", "file": "start.json"}]})");
  Write("in.txt", "0.5 tap 0 0\n");
  if (!GetParam().input.empty()) Write("case.in", GetParam().input);
  std::vector<std::string> args;
  for (const std::string& a : GetParam().args) {
    args.push_back(Expand(a));
    // One byte more than 16 MB: 16 times 1048576, plus 1. It is made only for the case that asks
    // for it, since the other cases have no use for a file that large.
    if (a == "@/big.in") Write("big.in", std::string((16u << 20) + 1, '\n'));
    // A link that points to itself, so following it can never reach a file.
    if (a == "@/loop.in") fs::create_symlink(dir / "loop.in", dir / "loop.in");
  }
  // Taken before the run, so that the comparison at the end shows whether an output landed on a
  // data file.
  const std::string game = Read("game.json"), start = Read("start.json");
  Result r = Run(args);
  EXPECT_EQ(r.code, GetParam().code) << r.err;
  // Help and the result of a check may go to one stream and errors to the other; the cases do not
  // say which, so both are searched together.
  std::string said = r.out + r.err;
  // An empty message is found in any text, so cases without one check only the exit status.
  EXPECT_NE(said.find(Expand(GetParam().message)), std::string::npos) << said;
  EXPECT_EQ(Read("in.txt"), "0.5 tap 0 0\n") << "inputs are never written";
  EXPECT_EQ(Read("game.json"), game);
  EXPECT_EQ(Read("start.json"), start);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerStatus,
    ::testing::Values(
        StatusCase{"Help", {"--help"}, 0, "usage: marigold [GAME_FILE] [OPTIONS]"},
        StatusCase{"Check", {"@/game.json", "--check"}, 0, "2 scenes, 2 assets, 0 templates: ok"},
        StatusCase{"CheckCountsSpritesBySource", {"@/game.json", "--check"}, 0,
                   "ok\nsprites: 0 images, 0 glyphs, 0 shapes, 0 layered, 1 placeholders\n"},
        StatusCase{"ShortRun", {"@/game.json", "--frames", "3"}, 0, ""},
        StatusCase{
            "SecondsRun", {"@/game.json", "--seconds=0.25", "--fps", "30", "--seed", "7"}, 0, ""},
        StatusCase{"UnknownOption", {"--fast"}, 2, "marigold: unknown option '--fast'"},
        StatusCase{
            "BadNumber", {"@/game.json", "--frames", "many"}, 2, "--frames needs a whole number"},
        StatusCase{"BothLimits",
                   {"@/game.json", "--frames", "3", "--seconds", "1"},
                   2,
                   "give --frames or --seconds, not both"},
        StatusCase{"MissingValue", {"@/game.json", "--input"}, 2, "--input needs a value"},
        StatusCase{
            "TwoGames", {"@/game.json", "@/other.json"}, 2, "only one GAME_FILE may be given"},
        StatusCase{
            "BadSnapshot", {"@/game.json", "--snapshot", "soon"}, 2, "--snapshot needs T:FILE"},
        StatusCase{
            "MissingGame", {"@/none.json"}, 2, "scene data error: none.json: (file): no such file"},
        StatusCase{"BrokenScene",
                   {"@/bad_game.json"},
                   2,
                   "scene data error: bad_scene.json: /objects/0/components/0/type: unknown "
                   "component type 'Nope'"},
        StatusCase{"BrokenInput",
                   {"@/game.json", "--input", "@/bad_input.txt"},
                   2,
                   "bad_input.txt:3: unknown verb 'hop'"},
        StatusCase{"GameIsAFolder", {"@"}, 2, "(file): not a game file but a folder"},
        // Every run ends: the frame rate, times and counts are bounded.
        StatusCase{"ZeroFps", {"@/game.json", "--fps", "0"}, 2, "--fps 0 is out of range (1 to 1000)"},
        StatusCase{"FpsBelowOne",
                   {"@/game.json", "--fps", "1e-6", "--frames", "2"},
                   2,
                   "--fps 1e-6 is out of range (1 to 1000)"},
        StatusCase{"FpsAboveLimit", {"@/game.json", "--fps=1001"}, 2, "--fps 1001 is out of range"},
        StatusCase{"SlowestFps", {"@/game.json", "--fps", "1", "--frames", "2"}, 0, "2 frames"},
        StatusCase{"SecondsPastLongestRun",
                   {"@/game.json", "--seconds", "2e6"},
                   2,
                   "--seconds 2e6 is out of range (0 to 1000000)"},
        StatusCase{"SecondsTooLargeForADouble",
                   {"@/game.json", "--seconds", "1e400"},
                   2,
                   "--seconds 1e400 is out of range (0 to 1000000)"},
        StatusCase{
            "SecondsNotANumber", {"@/game.json", "--seconds", "nan"}, 2, "--seconds needs a number, not 'nan'"},
        StatusCase{"FramesOutOfRange",
                   {"@/game.json", "--frames", "99999999999999999999"},
                   2,
                   "--frames 99999999999999999999 is out of range (0 to 100000000)"},
        StatusCase{"FramesPastLongestRun",
                   {"@/game.json", "--frames", "100000000", "--fps", "1"},
                   2,
                   "--frames 100000000 at 1 fps would pass 1000000 s of game time"},
        StatusCase{"SnapshotPastLongestRun",
                   {"@/game.json", "--snapshot", "1e18:@/s.json"},
                   2,
                   "--snapshot's time 1e18 is out of range (0 to 1000000)"},
        StatusCase{"SnapshotNegative",
                   {"@/game.json", "--snapshot", "-1:@/s.json"},
                   2,
                   "--snapshot's time must not be negative"},
        StatusCase{"InputTimePastLongestRun",
                   {"@/game.json", "--input", "@/case.in"},
                   2,
                   "@/case.in:2: TIME 1e9 is out of range (at most 1000000)",
                   "0 tap 0 0\n1e9 tap 0 0\n"},
        StatusCase{"DragPastLongestRun",
                   {"@/game.json", "--input", "@/case.in"},
                   2,
                   "@/case.in:1: the drag ends at 1000004 s, past the longest run (1000000 s)",
                   "999999 drag 0 0 1 1 5\n"},
        StatusCase{"DragSecondsPastLongestRun",
                   {"@/game.json", "--input", "@/case.in"},
                   2,
                   "@/case.in:1: SECONDS 1e7 is out of range (at most 1000000)",
                   "1 drag 0 0 1 1 1e7\n"},
        StatusCase{"CoordinateOutOfRange",
                   {"@/game.json", "--input", "@/case.in"},
                   2,
                   "@/case.in:1: X 1e30 is out of range (at most 1e9)",
                   "1 press 1e30 0\n"},
        StatusCase{"NegativeCoordinateOutOfRange",
                   {"@/game.json", "--input", "@/case.in"},
                   2,
                   "@/case.in:1: Y -1e999 is out of range (at least -1e9)",
                   "1 touch 3 move 0 -1e999\n"},
        StatusCase{"LastEventAtTheLongestRun",
                   {"@/game.json", "--input", "@/case.in", "--frames", "1"},
                   0,
                   "1 frames",
                   "1000000 tap 0 0\n"},
        // Messages show at most 40 characters of a bad token, control bytes escaped.
        StatusCase{"LongTokenIsCut",
                   {"@/game.json", "--input", "@/case.in"},
                   2,
                   "@/case.in:1: unknown verb '" + std::string(40, 'x') + "...' (press",
                   "1 " + std::string(60, 'x') + " 0 0\n"},
        StatusCase{"ControlBytesAreEscaped",
                   {"@/game.json", "--input", "@/case.in"},
                   2,
                   "@/case.in:1: unknown verb 'h\\x01p\\x1b'",
                   "1 h\x01p\x1b 0 0\n"},
        StatusCase{"NulInANumber",
                   {"@/game.json", "--input", "@/case.in"},
                   2,
                   "@/case.in:1: TIME must be a number, not '1\\x00'",
                   std::string("1\0 tap 0 0\n", 11)},
        // The input file is read like the scene files.
        StatusCase{"MissingInput",
                   {"@/game.json", "--input", "@/none.txt"},
                   2,
                   "@/none.txt: cannot be read: no such file"},
        StatusCase{
            "InputIsAFolder", {"@/game.json", "--input", "@"}, 2, "@: is a folder, not an input file"},
        StatusCase{"InputIsADevice",
                   {"@/game.json", "--input", "/dev/zero"},
                   2,
                   "/dev/zero: cannot be read: not a regular file"},
        StatusCase{"InputTooLarge",
                   {"@/game.json", "--input", "@/big.in"},
                   2,
                   "@/big.in: cannot be read: larger than 16 MB"},
        StatusCase{"InputLinkLoop",
                   {"@/game.json", "--input", "@/loop.in"},
                   2,
                   "@/loop.in: cannot be read: a loop of symbolic links"},
        // Outputs: never onto an input, never two on one path; failed writes are reported.
        StatusCase{"UnwritableTrace",
                   {"@/game.json", "--trace", "@/no/such/dir/trace.jsonl"},
                   2,
                   "cannot write the trace file '@/no/such/dir/trace.jsonl': No such file or directory"},
        StatusCase{"TraceOnAFullDisk",
                   {"@/game.json", "--trace", "/dev/full", "--frames", "3"},
                   2,
                   "cannot write the trace file '/dev/full': No space left on device"},
        StatusCase{"SnapshotOnAFullDisk",
                   {"@/game.json", "--snapshot", "0:/dev/full", "--frames", "3"},
                   2,
                   "cannot write the snapshot file '/dev/full': No space left on device"},
        StatusCase{"TraceOverTheInput",
                   {"@/game.json", "--input", "@/in.txt", "--trace", "@/in.txt"},
                   2,
                   "--trace '@/in.txt' would overwrite the input file"},
        StatusCase{"SnapshotOverTheInputByAnotherName",
                   {"@/game.json", "--input", "@/in.txt", "--snapshot", "1:@/./in.txt"},
                   2,
                   "--snapshot '@/./in.txt' would overwrite the input file '@/in.txt'"},
        StatusCase{"TraceOverTheGameFile",
                   {"@/game.json", "--trace", "@/game.json"},
                   2,
                   "--trace '@/game.json' would overwrite a game data file"},
        StatusCase{"SnapshotOverASceneFile",
                   {"@/game.json", "--snapshot", "0:@/start.json"},
                   2,
                   "--snapshot '@/start.json' would overwrite a game data file"},
        StatusCase{"TraceAndSnapshotOnOneFile",
                   {"@/game.json", "--trace", "@/out.json", "--snapshot", "1:@/out.json"},
                   2,
                   "--trace and --snapshot write to one file, '@/out.json'"},
        StatusCase{"TwoSnapshotsOnOneFile",
                   {"@/game.json", "--snapshot", "1:@/out.json", "--snapshot", "2:@/out.json"},
                   2,
                   "--snapshot and --snapshot write to one file"},
        StatusCase{"TwoOutputsOnStandardOutput",
                   {"@/game.json", "--trace", "-", "--snapshot", "1:-"},
                   2,
                   "--trace and --snapshot both write to standard output"},
        StatusCase{"DevicesTakeSeveralOutputs",
                   {"@/game.json", "--trace", "/dev/null", "--snapshot", "0:/dev/null", "--frames", "2"},
                   0,
                   "the trace is in '/dev/null'"},
        // --check checks the settings as the run reads them.
        StatusCase{"CheckRefusesABadSetting",
                   {"@/bad_settings.json", "--check"},
                   2,
                   "marigold: settings error: setting consent.debugGeography: 'Mars' is not EEA, "
                   "NotEEA or Disabled"},
        StatusCase{"ShotNeedsWindow", {"@/game.json", "--shot", "1:@/s.png"}, 2, "need --window"},
        StatusCase{"LabelsNeedWindow", {"@/game.json", "--labels"}, 2, "--labels needs --window"},
        StatusCase{"BadShot", {"@/game.json", "--window", "--shot", "1"}, 2, "--shot needs T:FILE"},
        StatusCase{"BadWindowSize", {"@/game.json", "--window", "--window-size", "big"}, 2,
                   "--window-size needs WxH"},
        StatusCase{"TinyWindow", {"@/game.json", "--window", "--window-size", "10x10"}, 2,
                   "--window-size's width 10 is out of range (64 to 16384)"},
        StatusCase{"UnwritableShot",
                   {"@/game.json", "--window", "--unpaced", "--frames", "2", "--shot", "0:@/no/dir/s.png"},
                   2,
                   "cannot write the shot file"},
        StatusCase{"ShotPastLongestRun",
                   {"@/game.json", "--window", "--shot", "2e6:@/s.png"},
                   2,
                   "--shot's time 2e6 is out of range (0 to 1000000)"},
        StatusCase{"ShotOverTheInput",
                   {"@/game.json", "--window", "--input", "@/in.txt", "--shot", "0:@/in.txt"},
                   2,
                   "--shot '@/in.txt' would overwrite the input file"},
        StatusCase{"WindowedRun", {"@/game.json", "--window", "--unpaced", "--frames", "3"}, 0, ""},
        StatusCase{"WindowedRunWithLabels", {"@/game.json", "--window", "--unpaced", "--labels", "--frames", "3"}, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Standard output that takes no byte, as on a full disk.
class FullDisk : public std::streambuf {
 protected:
  // Called for a single character, as the buffer has no room of its own. Returning eof marks the
  // stream as failed, and errno supplies the "No space left on device" text the messages are
  // expected to end with.
  int_type overflow(int_type) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
  // Called for longer writes. Reporting 0 bytes written is a short write, which the stream also
  // treats as failure.
  std::streamsize xsputn(const char*, std::streamsize) override {
    errno = ENOSPC;
    return 0;
  }
};

TEST_F(RunnerTest, AStandardOutputThatFailsIsReported) {
  const std::string game = Path("game.json");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Help and check print directly, while the trace and the snapshot reach standard output through
  // "-"; each has its own wording, so all four are tried.
  for (const Case& c : std::vector<Case>{
           {{"--help"}, "marigold: cannot write to standard output: No space left on device"},
           {{game, "--check"}, "marigold: cannot write to standard output: No space left on device"},
           {{game, "--trace", "-", "--frames", "3"},
            "marigold: cannot write the trace to standard output: No space left on device"},
           {{game, "--snapshot", "0:-", "--frames", "3"},
            "marigold: cannot write the snapshot to standard output: No space left on device"}}) {
    // Made anew for each case, because a stream that has failed once stays failed and would hide
    // whether the next case wrote anything.
    FullDisk full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(mg::app::RunMarigold(c.args, out, err), 2) << c.args.back();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

TEST_F(RunnerTest, ASnapshotCanGoToStandardOutput) {
  // The trace goes to a file here, since only one output may use standard output.
  Result r = Run({Path("game.json"), "--frames", "40", "--snapshot", "0.5:-", "--trace",
                  Path("trace.jsonl")});
  ASSERT_EQ(r.code, 0) << r.err;
  // Parsing the complete output also shows that nothing but the snapshot was printed there;
  // trailing text would make it throw.
  json half = json::parse(r.out);
  EXPECT_EQ(half["frame"], 30);
  EXPECT_FALSE(fs::exists(dir / "-"));
}

TEST_F(RunnerTest, AHeadlessRunEndsWithASummaryLine) {
  // The press throws and becomes the one error line; the release still switches to scene 1, where
  // the summary says the run ended.
  WriteStart(R"("fail": true)");
  Write("input.txt", "0.5 tap 0 0\n");
  Result r = Run({Path("game.json"), "--input", Path("input.txt"), "--frames", "40"});
  ASSERT_EQ(r.code, 0);
  // 40 frames at 60 fps are 0.666667 s. The text is compared in full, so a change of wording has
  // to be made here too.
  EXPECT_EQ(r.err,
            "marigold: 40 frames, 0.666667 s of game time, ended in scene 1 'next', 1 error line; "
            "--trace FILE (or --trace - for standard output) records every event\n");
  // No input is given, so the failing button is never pressed: the run stays in scene 0 and has no
  // error lines. One second at 30 fps gives 30 frames.
  r = Run({Path("game.json"), "--seconds", "1", "--fps", "30", "--trace", Path("t.jsonl")});
  EXPECT_EQ(r.err,
            "marigold: 30 frames, 1 s of game time, ended in scene 0 'start', no error lines; "
            "the trace is in '" + Path("t.jsonl") + "'\n");
}

TEST_F(RunnerTest, AShotIsTheFrameThatReachesItsTimeAndOneTheRunNeverReachesIsNotWritten) {
  // The run ends at 0.5 s, so the shot at 0.5 belongs to its last frame and the one at 2 s is
  // never reached. Unpaced keeps the test from waiting for real time.
  Result r = Run({Path("game.json"), "--window", "--unpaced", "--window-size", "320x180", "--seconds", "0.5",
                  "--shot", "0:" + Path("start.png"), "--shot", "0.5:" + Path("end.png"), "--shot",
                  "2:" + Path("late.png")});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir / "start.png"));
  EXPECT_TRUE(fs::exists(dir / "end.png"));
  EXPECT_FALSE(fs::exists(dir / "late.png"));
  // A shot that was missed is mentioned on the error stream, but the exit status stays 0.
  EXPECT_NE(r.err.find("before the shot at 2 s ('" + Path("late.png") + "' not written)"), std::string::npos) << r.err;
}

TEST_F(RunnerTest, ARunLeavesConsentAnswersUnheldForWhatComesAfter) {
  ASSERT_EQ(Run({Path("game.json"), "--frames", "2"}).code, 0);
  // Atomic because the answer may arrive on another thread while this one polls.
  std::atomic<bool> answered{false};
  mg::Consent().RequestConsentInfo({}, [&](std::optional<mg::ConsentError>) { answered = true; });
  // Polls for roughly 2 s at least before giving up, and stops as soon as the answer is in.
  // Nothing in the loop asks the service to deliver, which is the point of the test.
  for (int i = 0; i < 2000 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(answered) << "answers wait for a WaitIdle after the run";
  mg::Consent().WaitIdle();
}

TEST_F(RunnerTest, AScriptErrorDuringPlayIsALogLineAndTheRunGoesOn) {
  WriteStart(R"("fail": true)");
  Write("input.txt", "0.5 tap 0 0\n");
  Result r = Run({Path("game.json"), "--input", Path("input.txt"), "--trace", Path("trace.jsonl"),
                  "--frames", "40"});
  EXPECT_EQ(r.code, 0);
  auto trace = Trace("trace.jsonl");
  // The whole line has to match, including the hook, class and object it names. Frame 30 is the
  // press, at 0.5 s.
  EXPECT_NE(std::find(trace.begin(), trace.end(),
                      "0.500000 error  | script error in OnPressBegin of DemoButton on 'button': "
                      "the button is broken"),
            trace.end());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "0.516667 scene  | 1 next"), trace.end())
      << "the release still switches the scene";
}

TEST_F(RunnerTest, WithoutLimitsARunEndsTwoSecondsAfterTheLastEventOrAfterTenSeconds) {
  WriteStart(R"("ticks": true)");
  // Runs with the extra arguments and returns the number of tick lines, which equals the number of
  // frames as long as the start scene stays loaded.
  auto ticks = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> args{Path("game.json"), "--trace", Path("trace.jsonl")};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(Run(args).code, 0);
    size_t n = 0;
    for (auto& line : Trace("trace.jsonl")) n += line.find(" log  | tick") != std::string::npos;
    return n;
  };
  // With no input the run lasts 10 s, and 10 times 60 is 600.
  EXPECT_EQ(ticks({}), 600u);
  // The drag starts at x = 3, outside the button, which is 2 units wide and centred on 0. A press
  // on the button would switch scene and end the ticking.
  Write("input.txt", "0.25 move 1 1\n1 drag 3 0 3 1 0.5   # ends at 1.5\n");
  // The last event ends at 1 + 0.5 = 1.5 s; 2 s more make 3.5 s, which is 210 frames at 60 fps and
  // 105 at 30.
  EXPECT_EQ(ticks({"--input", Path("input.txt")}), 210u);
  EXPECT_EQ(ticks({"--input", Path("input.txt"), "--fps", "30"}), 105u);
  // The snapshot at 5 s is later than 3.5 s and sets the end itself, with no further 2 s added: 5
  // times 60 is 300.
  EXPECT_EQ(ticks({"--input", Path("input.txt"), "--snapshot", "5:" + Path("late.json")}), 300u)
      << "a later snapshot lengthens the run";
}

TEST_F(RunnerTest, SnapshotsAreTakenAtTheEndOfTheFrameThatReachesTheirTime) {
  // The times are deliberately not in order. One of them, 9 s, lies beyond the 40 frames of the
  // run.
  Result r = Run({Path("game.json"), "--frames", "40", "--snapshot", "0.5:" + Path("half.json"),
                  "--snapshot", "0:" + Path("start.json.snap"), "--snapshot",
                  "0.51:" + Path("after.json"), "--snapshot", "9:" + Path("never.json")});
  EXPECT_EQ(r.code, 0);
  json start = json::parse(Read("start.json.snap"));
  // Time 0 is the state before the first frame, so the frame number is 0.
  EXPECT_EQ(start["frame"], 0);
  EXPECT_EQ(start["t"], 0.0);
  json half = json::parse(Read("half.json"));
  EXPECT_EQ(half["frame"], 30);
  EXPECT_EQ(half["t"], 0.5);
  // 0.51 falls between frame 30 (0.5) and frame 31 (0.516667), and the later one is taken.
  EXPECT_EQ(json::parse(Read("after.json"))["frame"], 31);
  // A snapshot that is never reached leaves no file, not even an empty one, and the run still
  // succeeds.
  EXPECT_FALSE(fs::exists(dir / "never.json"));
  EXPECT_NE(r.err.find("the run ended at 0.666667 s, before the snapshot at 9 s"),
            std::string::npos)
      << r.err;
}

TEST_F(RunnerTest, SceneOptionStartsAtThatPositionWithTheGamesSettings) {
  Write("probe_game.json", R"({"settings": {"greeting": "hello"}, "assets": ["assets.json"],
    "scenes": [{"name": "start", "file": "start.json"}, {"name": "probe", "file": "probe.json"},
               {"name": "next", "file": "next.json"}]})");
  // The button must name scene 2, because its default of 1 would load this same scene again.
  Write("probe.json", R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "SceneCamera", "fields": {"main": true}}]},
    {"name": "keeper", "components": [{"type": "SettingProbe", "fields": {"keep": true}}]},
    {"name": "button", "components": [{"type": "SpriteImage", "fields": {"sprite": "button"}}, {"type": "BoxShape2D"},
      {"type": "DemoButton", "fields": {"nextScene": 2}}]}]})");
  Write("input.txt", "0.5 tap 0 0\n");
  // The snapshot at 0.6 is frame 36: after the switch in frame 31 and before the run ends at frame
  // 40.
  Result r = Run({Path("probe_game.json"), "--scene", "1", "--input", Path("input.txt"), "--trace",
                  Path("trace.jsonl"), "--frames", "40", "--snapshot", "0.6:" + Path("after.json")});
  ASSERT_EQ(r.code, 0) << r.err;
  // The setting is logged at time 0, as the scene is built. It appears once, so the kept object is
  // not created again after the switch.
  EXPECT_EQ(Trace("trace.jsonl"), (std::vector<std::string>{
                                      "0.000000 scene  | 1 probe",
                                      "0.000000 log  | greeting is 'hello'",
                                      "0.500000 log  | press button",
                                      "0.516667 log  | release button after 0 drags at 640 360",
                                      "0.516667 scene  | 2 next",
                                      "0.533333 emitter burst | play",
                                      "0.583333 emitter burst | finished",
                                  }));
  json after = json::parse(Read("after.json"));
  EXPECT_EQ(after["scene"], 2);
  std::vector<std::string> paths;
  for (auto& o : after["objects"]) paths.push_back(o["path"]);
  // The kept object is listed behind the objects of the new scene, although it is older.
  EXPECT_EQ(paths, (std::vector<std::string>{"Main Camera", "burst", "keeper"}))
      << "what the first scene keeps survives the switch";
}

TEST_F(RunnerTest, SceneOptionOutsideTheListIsRefusedBeforeAnythingRuns) {
  // One past the end, one before the start, and a number too large for a 32-bit int, which must be
  // reported in the same way and not wrap round to a valid position.
  for (const char* n : {"2", "-1", "99999999999"}) {
    // A check refuses the position too, although it would not play the scene.
    for (bool check : {false, true}) {
      std::vector<std::string> args{Path("game.json"), "--scene", n, "--trace", Path("t.jsonl")};
      if (check) args.push_back("--check");
      Result r = Run(args);
      EXPECT_EQ(r.code, 2) << n;
      EXPECT_NE(r.err.find(std::string("--scene ") + n + " is outside the scene list of " +
                           Path("game.json") + " (positions 0 to 1)"),
                std::string::npos)
          << r.err;
      EXPECT_FALSE(fs::exists(dir / "t.jsonl")) << "nothing runs";
    }
  }
  // A word instead of a number gets its own message, separate from the one for a number outside
  // the list.
  Result r = Run({Path("game.json"), "--scene", "first"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("--scene needs a scene-list position, not 'first'"), std::string::npos)
      << r.err;
}

// The shipped check-up scene: a thermometer press that ends as another begins in one frame.
struct ShippedPress {
  const char* name;
  // The arguments that choose the scene and the length. They name no game file, so the shipped
  // game is played.
  std::vector<std::string> start;
  const char* input;
  // Equal to the length of the run in both cases, so the snapshot shows the final state.
  const char* snapshotAt;
  std::vector<double> thermometer;  // where tool1 ends up
  bool glowPlaying;
};

void PrintTo(const ShippedPress& c, std::ostream* os) { *os << c.name; }

class ShippedPressOrder : public RunnerTest, public ::testing::WithParamInterface<ShippedPress> {};

TEST_P(ShippedPressOrder, TheThermometerGetsItsReleaseBeforeTheNextPress) {
  Write("input.txt", GetParam().input);
  // Copied because the parameter is constant and the input and snapshot arguments are added per
  // test folder.
  std::vector<std::string> args = GetParam().start;
  args.insert(args.end(), {"--input", Path("input.txt"), "--snapshot",
                           std::string(GetParam().snapshotAt) + ":" + Path("s.json")});
  Result r = Run(args);
  ASSERT_EQ(r.code, 0) << r.err;
  json s = json::parse(Read("s.json"));
  // Stays null until the path is found, so a renamed object fails on the check below and not on a
  // confusing position.
  json tool;
  for (auto& o : s["objects"])
    if (o["path"] == "edge_right/tool1") tool = o;
  ASSERT_FALSE(tool.is_null());
  // Compared without a tolerance: the thermometer has to be placed exactly on its resting point,
  // not merely near it.
  EXPECT_EQ(tool["world_position"][0].get<double>(), GetParam().thermometer[0]);
  EXPECT_EQ(tool["world_position"][1].get<double>(), GetParam().thermometer[1]);
  bool glow = false;
  for (auto& p : s["emitters_playing"]) glow |= p == "edge_right/tool1/glow";
  EXPECT_EQ(glow, GetParam().glowPlaying);
}

// In the first case the mouse release and the finger's press are both at 24.3 s, frame 1458, and
// file order puts the release first. In the second, the tap at 12.0 releases one frame later, in
// frame 721, and the press at 12.01 is rounded up to that same frame. The thermometer then rests
// at -1.2 1.2, not at its release point of -1.5 1.3, with its glow playing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShippedPressOrder,
    ::testing::Values(
        // Released outside the zone as a finger lands: back to where it was pressed.
        ShippedPress{"ReleasedAsAFingerLands",
                     {"--seconds", "40"},
                     "10.5 tap 0 -0.5\n19.8 tap 7.3 3.2\n23.8 press 4.4 2.8\n24.0 move 2.0 -2.0\n"
                     "24.3 release\n24.3 touch 1 press -6 -4\n24.4 touch 1 release\n",
                     "40",
                     {4.4, 2.8},
                     false},
        // Pressed in the frame of an earlier tap's release: held, dragged into the zone.
        ShippedPress{"PressedAsATapEnds",
                     {"--scene", "1", "--seconds", "14"},
                     "0.2 tap 6.5 -3.8\n8.0 tap 7.3 3.2\n12.0 tap -6 -4\n12.01 press 4.4 2.8\n"
                     "12.3 move 0 1.5\n12.6 move -1.5 1.3\n12.9 release\n",
                     "14",
                     {-1.2, 1.2},
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, TheShippedGameRunsWithoutErrors) {
  // With no game file among the arguments the shipped game is loaded, from its first scene.
  Result r = Run(
      {"--seconds", "3", "--trace", Path("trace.jsonl"), "--snapshot", "1:" + Path("menu.json")});
  ASSERT_EQ(r.code, 0) << r.err;
  // Trace puts spaces round the kind, so this finds error events. It would also match a detail
  // that contains the word by itself.
  for (auto& line : Trace("trace.jsonl"))
    EXPECT_EQ(line.find(" error "), std::string::npos) << line;
  json menu = json::parse(Read("menu.json"));
  EXPECT_EQ(menu["scene"], 0);
  EXPECT_FALSE(menu["objects"].empty());
}

}  // namespace

namespace {

// Consent answers come from the service's own thread; they must land at one place in the frame.
TEST(SameInput, TheShippedMenuWritesTheSameTraceEveryRun) {
  mg::app::RunOptions options;
  // Sends the trace to the stream given to Open, where it can be compared without files.
  options.traceFile = "-";
  options.frames = 3;
  std::ostringstream err;
  // Read once and shared by all the runs, so a difference between traces can only arise while a
  // session plays.
  auto inputs = mg::app::ReadRunInputs(options, err);
  ASSERT_TRUE(inputs) << err.str();
  std::string first;
  // A dependence on thread timing shows up only now and then, so one repetition would prove
  // little.
  for (int run = 0; run < 300; ++run) {
    std::ostringstream out;
    // A new session each time, so no run starts from the state the previous one ended in.
    auto session = mg::app::Session::Open(*inputs, options, out, err);
    ASSERT_TRUE(session) << err.str();
    session->Start();
    // The second argument is the time at which frame k ends, worked out from k so that rounding
    // does not build up.
    for (int k = 1; k <= 3; ++k) session->Frame(1.0 / 60, k / 60.0);
    // The trace is read only after Finish has succeeded.
    ASSERT_EQ(session->Finish(err), 0) << err.str();
    // The first run supplies the reference. It must contain a consent event, or the comparisons
    // would say nothing about where the answers land.
    if (run == 0) {
      first = out.str();
      ASSERT_NE(first.find("\"consent\""), std::string::npos) << "the menu asks for consent";
      continue;
    }
    std::istringstream a(first), b(out.str());
    std::string la, lb;
    // Comparing line by line makes a failure name the run and the first line that differs, which a
    // comparison of the whole text would not.
    for (int line = 1; std::getline(a, la); ++line) {
      ASSERT_TRUE(std::getline(b, lb)) << "run " << run << " ends early at line " << line;
      ASSERT_EQ(la, lb) << "run " << run << ", line " << line;
    }
    // The loop ends with the reference, so lines that a later run adds at its end have to be
    // looked for separately.
    ASSERT_FALSE(std::getline(b, lb)) << "run " << run << " writes more";
  }
}

}  // namespace
