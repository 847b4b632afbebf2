/*
 * Turns a solution's text into a Solution and back. parse() lets Replay::parse read the level,
 * seed and save lines, then goes over the text again for the solution's own header lines and the
 * events. replay() writes the text and parses it, so a solution in memory takes the same path as
 * one from a file.
 */
#include "solver/solution_file.h"

#include <cstdio>
#include <sstream>

#include "engine/file_system.h"

std::string Solution::secondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", seconds);
  return text;
}

Solution Solution::parse(const std::string& text, const std::string& sourceName) {
  Replay replay = Replay::parse(text, sourceName);
  Solution s;
  if (!replay.level) throw ReplayError(sourceName + ": no '# level' line");
  if (!replay.newSave) throw ReplayError(sourceName + ": no '# save new' line: a proof plays as a new player");
  s.levelId = *replay.level;
  s.seed = replay.seed.value_or(0);
  bool hasHats = false;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Event lines are kept as they stand; blank lines are dropped.
    if (line.empty() || line[0] != '#') {
      if (!line.empty()) s.events += line + "\n";
      continue;
    }
    std::istringstream header(line.substr(1));
    std::string key;
    header >> key;
    // A `# hats` line without a readable number counts as missing and ends in the error below.
    if (key == "hats") hasHats = static_cast<bool>(header >> s.hats);
    if (key == "seconds-left") header >> s.secondsLeft;
    if (key == "flights") header >> s.flights;
    if (key == "with-alternative") header >> s.withAlternative;
  }
  if (!hasHats) throw ReplayError(sourceName + ": no '# hats N' line");
  return s;
}

Solution Solution::load(const std::string& path) {
  // 16 << 20 is 16777216 bytes, or 16 MiB.
  constexpr size_t largest = 16 << 20;  // a proof of the longest level is a few hundred kilobytes
  std::vector<uint8_t> bytes;
  bool missing = false;
  std::string error;
  if (!FileSystem::real().readFile(path, largest, bytes, missing, error))
    throw ReplayError("cannot read solution file: " + error);
  return parse(std::string(bytes.begin(), bytes.end()), path);
}

std::string Solution::text() const {
  std::string t = "# A win of level " + levelId + ", found by `skylanes solve`: replay it with `skylanes --replay`.\n";
  t += "# level " + levelId + "\n# seed " + std::to_string(seed) + "\n# save new\n";
  t += "# hats " + std::to_string(hats) + "\n# seconds-left " + secondsText(secondsLeft) + "\n";
  // A count of -1 is left out of the text, and parse() then keeps its default of -1, so the value
  // survives the round trip.
  if (flights >= 0) t += "# flights " + std::to_string(flights) + "\n";
  if (withAlternative >= 0) t += "# with-alternative " + std::to_string(withAlternative) + "\n";
  return t + events;
}

Replay Solution::replay() const { return Replay::parse(text(), "solutions/" + levelId + ".replay"); }
