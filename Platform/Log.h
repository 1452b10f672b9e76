// The one log output of the program: kinds of line, pluggable sinks, a capture sink for tests.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogKind { Info, Warning, Error, Exception };

const char* LogKindName(LogKind kind);

struct LogLine {
  LogKind kind = LogKind::Info;
  std::string message;
  std::string context;  // name of the object the line is about, empty when none
};

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

// Static front of the log. Safe to call from any thread; sinks are called under one lock.
class Log {
 public:
  static void Write(LogKind kind, std::string_view message, std::string_view context = {});
  static void Info(std::string_view message, std::string_view context = {}) { Write(LogKind::Info, message, context); }
  static void Warning(std::string_view message, std::string_view context = {}) { Write(LogKind::Warning, message, context); }
  static void Error(std::string_view message, std::string_view context = {}) { Write(LogKind::Error, message, context); }
  static void Exception(std::string_view message, std::string_view context = {}) { Write(LogKind::Exception, message, context); }

  static void AddSink(ILogSink* sink);
  static void RemoveSink(ILogSink* sink);
  // The stderr sink is on by default; tests and quiet runs turn it off.
  static void SetStderrEnabled(bool enabled);
  static bool StderrEnabled();
};

// Records every line while it lives; the tests' window onto the log.
class CaptureSink : public ILogSink {
 public:
  CaptureSink();
  ~CaptureSink() override;
  CaptureSink(const CaptureSink&) = delete;
  CaptureSink& operator=(const CaptureSink&) = delete;

  void Write(const LogLine& line) override;
  std::vector<LogLine> Lines() const;
  std::vector<std::string> Messages(LogKind kind) const;
  // Lines of the kind whose message contains the text.
  int Count(LogKind kind, std::string_view contains = {}) const;
  bool Has(LogKind kind, std::string_view contains) const { return Count(kind, contains) > 0; }
  int Total() const;
  void Clear();

 private:
  mutable std::mutex _mutex;
  std::vector<LogLine> _lines;
};

}  // namespace Platform
