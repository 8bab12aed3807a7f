/*
 * Keeps two mutex-guarded records, a list of events and a list of log lines. A log line is stored
 * in Log first, then passed on to Trace as an event of kind "log" or "error". The list readers
 * return copies made under the lock, so a caller can go through them while other threads write.
 */
#include "platform/trace.h"

#include <cstdio>

namespace mg {

void Trace::Record(double t, std::string kind, std::string object, std::string detail) {
  if (!Enabled()) return;
  TraceEvent e{t, std::move(kind), std::move(object), std::move(detail)};
  std::function<void(const TraceEvent&)> sink;
  {
    std::lock_guard lock(mutex_);
    if (sink_) sink_(e);
    if (keep_) events_.push_back(std::move(e));
  }
}

void Trace::SetSink(std::function<void(const TraceEvent&)> sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

// Turning it off leaves the events already stored, and the sink still gets new ones.
void Trace::SetKeep(bool keep) {
  std::lock_guard lock(mutex_);
  keep_ = keep;
}

std::vector<TraceEvent> Trace::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<TraceEvent> Trace::EventsOfKind(const std::string& kind) const {
  std::lock_guard lock(mutex_);
  std::vector<TraceEvent> out;
  for (auto& e : events_)
    if (e.kind == kind) out.push_back(e);
  return out;
}

void Trace::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

void Log::Write(std::string text) { Add(false, std::move(text)); }
void Log::WriteError(std::string text) { Add(true, std::move(text)); }

void Log::Add(bool error, std::string text) {
  double t = clock_ ? clock_->load(std::memory_order_relaxed) : 0;
  {
    std::lock_guard lock(mutex_);
    if (echo_) std::fprintf(stderr, "%s%s\n", error ? "error: " : "", text.c_str());
    lines_.push_back({error, text});
    errors_ += error ? 1 : 0;
  }
  // After the block, so Log's lock is released before Trace takes its own; the text is moved only
  // here, once lines_ has its copy.
  trace_.Record(t, error ? "error" : "log", "", std::move(text));
}

std::vector<Log::Line> Log::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// Takes no lock itself: Count does, and one thread must not lock a std::mutex twice.
bool Log::Contains(const std::string& text) const { return Count(text) > 0; }

size_t Log::Count(const std::string& text) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (auto& l : lines_)
    if (l.text == text) ++n;
  return n;
}

void Log::SetEcho(bool echo) {
  std::lock_guard lock(mutex_);
  echo_ = echo;
}

size_t Log::ErrorCount() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

// Lines and error count go together; events already passed to the trace stay there.
void Log::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
  errors_ = 0;
}

}  // namespace mg
