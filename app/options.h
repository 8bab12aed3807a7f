// The marigold command line: options and their checks (docs/running.md).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/window_driver.h"

namespace mg::app {

// "-" as a file: standard output.
struct SnapshotRequest {
  double time = 0;
  std::string file;
};

struct RunOptions {
  std::string gameFile;  // empty: the shipped game
  std::optional<long long> frames;
  std::optional<double> seconds;
  double fps = 60;
  uint32_t seed = 1;
  long long scene = 0;
  std::string inputFile;
  std::string traceFile;
  std::string audioFile;  // --audio: the mixed sound as a WAV file
  std::vector<SnapshotRequest> snapshots;
  bool help = false;
  bool check = false;
  bool echoLog = false;
  bool window = false;
  WindowRunOptions windowRun;  // --window-size, --shot, --unpaced
};

struct UsageError {
  std::string problem;
};

extern const char* const kUsage;

// args without the program name. Throws UsageError.
RunOptions ParseOptions(const std::vector<std::string>& args);

}  // namespace mg::app
