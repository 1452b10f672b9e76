// Log front and sinks.
#include "Platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace Platform {
namespace {

// Prints each log line to stderr when that is on, then passes it to the registered sinks in the
// order they were added. One process-wide state holds the switch and the sink list behind one
// lock, kept for the whole of a write. CaptureSink joins the list when built and leaves it when
// destroyed; its own mutex is taken inside the log's lock during a write.
struct LogState {
  // Recursive because sinks run with it held: a sink that logs or removes itself from within Write
  // locks it again on the same thread.
  std::recursive_mutex mutex;
  std::vector<ILogSink*> sinks;
  bool stderrEnabled = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogKindName(LogKind kind) {
  switch (kind) {
    case LogKind::Info: return "info";
    case LogKind::Warning: return "warning";
    case LogKind::Error: return "error";
    case LogKind::Exception: return "exception";
  }
  return "?";
}

void Log::Write(LogKind kind, std::string_view message, std::string_view context) {
  // Owned copies: a string_view need not end in a zero, which the %s below requires.
  LogLine line{kind, std::string(message), std::string(context)};
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (state.stderrEnabled) {
    if (line.context.empty()) {
      std::fprintf(stderr, "[%s] %s\n", LogKindName(kind), line.message.c_str());
    } else {
      std::fprintf(stderr, "[%s] %s (%s)\n", LogKindName(kind), line.message.c_str(), line.context.c_str());
    }
  }
  // Copy: a sink may remove itself while writing.
  auto sinks = state.sinks;
  for (auto* sink : sinks) sink->Write(line);
}

void Log::AddSink(ILogSink* sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(sink);
}

void Log::RemoveSink(ILogSink* sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // Drops every entry equal to the pointer; an unknown pointer changes nothing.
  std::erase(state.sinks, sink);
}

void Log::SetStderrEnabled(bool enabled) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.stderrEnabled = enabled;
}

bool Log::StderrEnabled() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.stderrEnabled;
}

CaptureSink::CaptureSink() { Log::AddSink(this); }
// RemoveSink waits for a write in progress on another thread, and this body runs before `_lines`
// and `_mutex` are destroyed.
CaptureSink::~CaptureSink() { Log::RemoveSink(this); }

void CaptureSink::Write(const LogLine& line) {
  std::lock_guard lock(_mutex);
  _lines.push_back(line);
}

std::vector<LogLine> CaptureSink::Lines() const {
  std::lock_guard lock(_mutex);
  return _lines;
}

std::vector<std::string> CaptureSink::Messages(LogKind kind) const {
  std::lock_guard lock(_mutex);
  std::vector<std::string> out;
  for (const auto& line : _lines) {
    if (line.kind == kind) out.push_back(line.message);
  }
  return out;
}

int CaptureSink::Count(LogKind kind, std::string_view contains) const {
  std::lock_guard lock(_mutex);
  // An empty `contains` is found at position 0, so it counts every line of the kind.
  return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& line) {
    return line.kind == kind && line.message.find(contains) != std::string::npos;
  }));
}

int CaptureSink::Total() const {
  std::lock_guard lock(_mutex);
  return static_cast<int>(_lines.size());
}

void CaptureSink::Clear() {
  std::lock_guard lock(_mutex);
  _lines.clear();
}

}  // namespace Platform
