#pragma once
// The game's log: information, warnings and errors, each optionally naming the scene object it concerns.
// Messages are printed as they stand, one a line, prefixed with the frame count, so a run can be read and compared.
#include <functional>
#include <string>
#include <vector>

class SceneObject;

enum class LogLevel { info, warning, error };

struct LogEntry {
  LogLevel level;
  std::string message;
  std::string objectName;  // empty when the message names no object
  long long frame;
};

class Log {
 public:
  static void info(const std::string& message, const SceneObject* object = nullptr);
  static void warning(const std::string& message, const SceneObject* object = nullptr);
  static void error(const std::string& message, const SceneObject* object = nullptr);
  static void write(LogLevel level, const std::string& message, const SceneObject* object);

  // The line as printed: "[frame] message", warnings and errors marked, the object named at the end.
  static std::string format(const LogEntry& entry);

  // Where lines go; stdout by default. A sink replaces the printing (tests capture with it).
  using Sink = std::function<void(const LogEntry&)>;
  static void setSink(Sink sink);
  static void resetSink();
  // Sets a sink and answers the one it replaces (none: printing).
  static Sink exchangeSink(Sink sink);
  // The frame count printed with each line (set by the engine every frame).
  static void setFrame(long long frame);
};

// Collects log entries while it lives; then the sink before it (or printing) takes over again, so captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  bool contains(const std::string& text) const;  // some message contains the text
  int count(const std::string& text) const;      // messages that contain the text
  std::vector<std::string> messages() const;
  void clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  Log::Sink previous_;
};
