// The debug log and the event trace. Both may be written from any thread.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace mg {

// One observable effect: its game time, kind ("log", "error", "message", "call", "scene",
// "sound", "emitter", "clone", "destroy", "link", "ad", "consent"), object path and detail.
struct TraceEvent {
  double t = 0;
  std::string kind;
  std::string object;
  std::string detail;
};

class Trace {
 public:
  void Record(double t, std::string kind, std::string object, std::string detail);
  // Calls sink for every event from now on (for streaming to a file); nullptr stops it.
  void SetSink(std::function<void(const TraceEvent&)> sink);
  void SetKeep(bool keep);  // keep events in memory (on by default)
  // Off: nothing is recorded (benchmarks); the engine skips building event texts.
  void SetEnabled(bool on) { enabled_.store(on, std::memory_order_relaxed); }
  bool Enabled() const { return enabled_.load(std::memory_order_relaxed); }
  std::vector<TraceEvent> Events() const;
  std::vector<TraceEvent> EventsOfKind(const std::string& kind) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<TraceEvent> events_;
  std::function<void(const TraceEvent&)> sink_;
  bool keep_ = true;
  std::atomic<bool> enabled_{true};
};

class Log {
 public:
  struct Line {
    bool error = false;
    std::string text;
  };
  Log(Trace& trace, const std::atomic<double>* clock) : trace_(trace), clock_(clock) {}
  void Write(std::string text);
  void WriteError(std::string text);
  std::vector<Line> Lines() const;
  bool Contains(const std::string& text) const;
  size_t Count(const std::string& text) const;
  size_t ErrorCount() const;  // error lines written since the start or the last Clear
  void SetEcho(bool echo);  // also print to stderr
  void Clear();

 private:
  void Add(bool error, std::string text);
  Trace& trace_;
  const std::atomic<double>* clock_;
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  size_t errors_ = 0;
  bool echo_ = false;
};

}  // namespace mg
