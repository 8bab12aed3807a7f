#include "app/outputs.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/cli_text.h"

namespace mg::app {

namespace fs = std::filesystem;

namespace {

// A stream can fail without setting errno; callers clear errno first, so 0 means no system reason
// is known.
std::string Reason(int error) { return error ? std::strerror(error) : "the write failed"; }

std::string StandardOutputProblem(const std::string& what, int error) {
  return "cannot write the " + what + " to standard output: " + Reason(error);
}

}  // namespace

Output::Output(std::string what, std::string path, std::ostream& stdOut)
    : what_(std::move(what)), path_(std::move(path)), stdOut_(stdOut) {}

Output::~Output() {
  if (file_) std::fclose(file_);
}

void Output::Fail(int error) {
  if (!problem_.empty()) return;
  problem_ = ToStandardOutput() ? StandardOutputProblem(what_, error)
                                : "cannot write the " + what_ + " file " + QuotedInFull(path_) +
                                      ": " + Reason(error);
}

bool Output::Open() {
  if (ToStandardOutput()) return true;
  errno = 0;
  file_ = std::fopen(path_.c_str(), "wb");
  if (!file_) Fail(errno);
  return file_ != nullptr;
}

void Output::Write(std::string_view text) {
  if (Failed() || text.empty()) return;
  errno = 0;
  if (ToStandardOutput()) {
    stdOut_.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!stdOut_) Fail(errno);
  } else if (!file_ || std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    // A write without an open file is a failure too, reported as EBADF since no system call set
    // errno.
    Fail(file_ ? errno : EBADF);
  }
  unflushed_ = true;
}

void Output::WriteAt(long offset, std::string_view bytes) {
  if (Failed() || bytes.empty()) return;
  errno = 0;
  if (!file_ || std::fseek(file_, offset, SEEK_SET) != 0 ||
      std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
      std::fseek(file_, 0, SEEK_END) != 0)
    Fail(file_ ? errno : EBADF);
  unflushed_ = true;
}

void Output::Flush() {
  if (!unflushed_ || Failed()) return;
  unflushed_ = false;
  errno = 0;
  if (ToStandardOutput()) {
    stdOut_.flush();
    if (!stdOut_) Fail(errno);
  } else if (file_ && std::fflush(file_) != 0) {
    Fail(errno);
  }
}

bool Output::Close() {
  // Makes the flush run even when nothing was written since the last one.
  unflushed_ = true;
  Flush();
  if (ToStandardOutput()) return !Failed();  // the stream stays open for others
  if (file_) {
    errno = 0;
    if (std::fclose(file_) != 0) Fail(errno);
    // fclose gives up the FILE even when it fails, so the pointer must go or the destructor would
    // close it again.
    file_ = nullptr;
  }
  return !Failed();
}

void Output::Discard() {
  if (ToStandardOutput()) return;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  fs::remove(path_, ec);
}

std::optional<std::string> WriteStandardOutput(std::ostream& out, std::string_view text) {
  errno = 0;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // A small text may sit in the buffer until the flush, so an error can first show there.
  if (out) out.flush();
  if (out) return std::nullopt;
  return "cannot write to standard output: " + Reason(errno);
}

namespace {

// Two paths name one file: the same file on disk, or (not there yet) the same place.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // equivalent needs both files to exist; it sees through links and different spellings.
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec) && !ec;
  // Otherwise the absolute, normalised paths are compared: out/../a.json and a.json match though
  // neither exists yet.
  fs::path pa = fs::weakly_canonical(fs::absolute(a, ec), ec);
  fs::path pb = fs::weakly_canonical(fs::absolute(b, ec), ec);
  return !ec && pa == pb;
}

// Devices and the like take any number of outputs; a regular file or a new path one.
bool SharedSink(const std::string& path) {
  std::error_code ec;
  auto st = fs::status(path, ec);
  return !ec && fs::exists(st) && !fs::is_regular_file(st) && !fs::is_directory(st);
}

std::string Shown(const RunFile& f) {
  return f.path == "-" ? std::string("standard output") : QuotedInFull(f.path);
}

}  // namespace

std::optional<std::string> CheckRunFiles(const std::vector<RunFile>& outputs,
                                         const std::vector<RunFile>& inputs) {
  for (size_t i = 0; i < outputs.size(); ++i) {
    const RunFile& out = outputs[i];
    if (out.path == "-") {
      for (size_t j = 0; j < i; ++j)
        if (outputs[j].path == "-")
          return outputs[j].role + " and " + out.role + " both write to standard output";
      continue;
    }
    // Inputs come before the device exemption, so even a device can't be both read and written.
    for (const RunFile& in : inputs)
      if (SameFile(out.path, in.path))
        return out.role + " " + Shown(out) + " would overwrite " + in.role +
               (in.path == out.path ? std::string() : " " + Shown(in));
    if (SharedSink(out.path)) continue;
    // Comparing with earlier outputs alone covers each pair once.
    for (size_t j = 0; j < i; ++j)
      if (outputs[j].path != "-" && SameFile(outputs[j].path, out.path))
        return outputs[j].role + " and " + out.role + " write to one file, " + Shown(out);
  }
  return std::nullopt;
}

}  // namespace mg::app
