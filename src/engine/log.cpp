/*
 * Turns log calls into LogEntry values and either hands them to the installed sink or prints them
 * to stdout. The level methods all go through write, which stamps the frame last given to
 * setFrame. The sink and the frame are process-wide, so a LogCapture sees entries from the whole
 * program by swapping its own sink in and putting the previous one back when it ends.
 */
#include "engine/log.h"

#include <cstdio>

#include "engine/scene_object.h"

namespace {
// Function-local, so it is ready on first use, even for a message logged during static
// initialisation.
Log::Sink& sink() {
  static Log::Sink s;
  return s;
}
long long& currentFrame() {
  static long long f = 0;
  return f;
}
}  // namespace

void Log::info(const std::string& message, const SceneObject* object) { write(LogLevel::info, message, object); }
void Log::warning(const std::string& message, const SceneObject* object) { write(LogLevel::warning, message, object); }
void Log::error(const std::string& message, const SceneObject* object) { write(LogLevel::error, message, object); }

void Log::write(LogLevel level, const std::string& message, const SceneObject* object) {
  // The name is copied, so a kept entry stays readable after the object is destroyed.
  LogEntry entry{level, message, object ? object->name() : std::string(), currentFrame()};
  if (sink()) {
    sink()(entry);
    return;
  }
  std::string line = format(entry);
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string Log::format(const LogEntry& entry) {
  std::string line;
  line.reserve(entry.message.size() + entry.objectName.size() + 32);
  line.append("[").append(std::to_string(entry.frame)).append("] ");
  if (entry.level == LogLevel::warning) line.append("warning: ");
  if (entry.level == LogLevel::error) line.append("error: ");
  line.append(entry.message);
  if (!entry.objectName.empty()) line.append(" (").append(entry.objectName).append(")");
  return line;
}

void Log::setSink(Sink s) { sink() = std::move(s); }
void Log::resetSink() { sink() = nullptr; }
Log::Sink Log::exchangeSink(Sink s) {
  // After the swap the parameter holds the replaced sink, empty if lines were being printed.
  std::swap(sink(), s);
  return s;
}
void Log::setFrame(long long frame) { currentFrame() = frame; }

// The sink holds this, which is why a capture cannot be copied. entries_ is declared before
// previous_, so it exists before the sink is installed.
LogCapture::LogCapture() : previous_(Log::exchangeSink([this](const LogEntry& e) { entries_.push_back(e); })) {}

// Nested captures must end in reverse order, or an outer one's sink is put back after it is gone.
LogCapture::~LogCapture() { Log::setSink(std::move(previous_)); }

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

int LogCapture::count(const std::string& text) const {
  int n = 0;
  for (const auto& e : entries_)
    if (e.message.find(text) != std::string::npos) ++n;
  return n;
}

std::vector<std::string> LogCapture::messages() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.message);
  return out;
}
