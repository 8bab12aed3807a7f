// Where a run writes: the trace and snapshot files, or standard output for "-". Every write,
// the final flush and the close are checked; the first failure is kept with its reason.
#pragma once

#include <cstdio>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg::app {

class Output {
 public:
  // what: "trace", "snapshot", "audio". path "-": stdOut.
  Output(std::string what, std::string path, std::ostream& stdOut);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  bool Open();  // creates or empties the file
  void Write(std::string_view text);
  // Writes over bytes already written at `offset` (a file only; a header filled in at the end),
  // then goes on at the end.
  void WriteAt(long offset, std::string_view bytes);
  // Hands what was written so far to the system (so a full disk shows at once).
  void Flush();
  // Flushes and closes; false when this or any earlier write failed.
  bool Close();
  // Closes and removes the file (standard output stays).
  void Discard();
  bool Failed() const { return !problem_.empty(); }
  // "cannot write the trace file 'x': No space left on device".
  const std::string& Problem() const { return problem_; }
  const std::string& Path() const { return path_; }
  bool ToStandardOutput() const { return path_ == "-"; }

 private:
  void Fail(int error);
  std::string what_;
  std::string path_;
  std::ostream& stdOut_;
  std::FILE* file_ = nullptr;
  std::string problem_;
  bool unflushed_ = false;
};

// Writes text to standard output and flushes it; the problem when that fails.
std::optional<std::string> WriteStandardOutput(std::ostream& out, std::string_view text);

// A file a run reads or writes, for telling whether two of them are one.
struct RunFile {
  std::string role;  // "--trace", "--snapshot", "the input file", "a game data file"
  std::string path;  // "-": standard output
};

// Refuses an output that is also an input, and two outputs on one path (standard output
// included); devices such as /dev/null may take several outputs.
std::optional<std::string> CheckRunFiles(const std::vector<RunFile>& outputs,
                                         const std::vector<RunFile>& inputs);

}  // namespace mg::app
