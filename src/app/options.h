#pragma once
// The command line of build/skylanes.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device.h"

struct Options {
  bool headless = false;
  std::optional<std::string> scene;
  std::optional<std::string> level;
  std::optional<long long> frames;
  int frameTimes = 0;  // how many of the first frames report how long they took, on stderr
  std::optional<double> fixedDt;
  std::optional<uint32_t> seed;
  std::optional<std::string> dataDir;
  std::optional<std::string> replay;
  std::optional<std::string> record;
  std::optional<std::pair<int, int>> resolution;
  std::optional<std::string> screenshot;
  std::optional<std::string> language;  // a locale name, overriding the system's ("de", "ja_JP")
  std::optional<CalendarDate> date;      // the local date, overriding the machine's or a headless run's
  std::optional<std::string> content;   // another copy of the content folder
  bool help = false;
  std::vector<std::string> command;  // a subcommand and its arguments ("save dump FILE")
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError with a one-line reason.
Options parseOptions(const std::vector<std::string>& args);
const char* usageText();
