#pragma once
// Scripted input from a text file, one event a line:
//   <seconds> <finger> <began|moved|stationary|ended|cancelled> screen <x> <y>
//   <seconds> <finger> <phase> world <x> <y> <z>     projected through the main camera at that frame
//   <seconds> back                                    the back key
//   <seconds> focus lost | focus gained               the window's focus (minimised counts as lost)
//   <seconds> scroll <steps>                          mouse-wheel steps (positive: rolled away from the user)
//   <seconds> frame <dt>                              a recorded frame step (replays a real-clock run exactly)
// "#" starts a comment. Header comments name the run: "# level ID", "# scene NAME" (a scene to open instead, its
// name the rest of the line), "# seed N", "# fixed-dt S", and "# save new"
// for a run that plays from a new player's save game, which it keeps in memory (it reads and writes no save file).
// An event is delivered in the first frame whose real time has reached its time.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input.h"

struct ReplayEvent {
  double time = 0;
  enum class Kind { touch, back, focus, frame, scroll } kind = Kind::touch;
  TouchEvent touch;
  bool focused = false;  // focus: gained (true) or lost
  float scrollSteps = 0;
  double frameSeconds = 0;
  int line = 0;
};

struct Replay {
  // The fixed steps a run accepts: much shorter and game time all but stands still, longer and the game skips.
  static constexpr double shortestFixedDt = 0.001, longestFixedDt = 0.1;
  // A headless run with no frame limit stops at this game time at the latest; no event may come after it.
  static constexpr double longestRunSeconds = 1800;

  std::optional<std::string> level;
  std::optional<std::string> scene;  // "# scene NAME": opened when no level is named
  std::optional<uint32_t> seed;
  std::optional<double> fixedDt;
  bool newSave = false;             // "# save new"
  std::vector<ReplayEvent> events;  // in file order, times never decreasing

  // Parses replay text; throws ReplayError naming the line of the first fault.
  static Replay parse(const std::string& text, const std::string& sourceName = "replay");
  // Reads and parses a file; throws ReplayError when it cannot be read or is no regular file (a folder, a FIFO).
  static Replay load(const std::string& path);
};

class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Feeds a replay's events into the input as their time comes.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}
  // Pushes every touch and key event due by `realTime`.
  void feed(Input& input, double realTime);
  // The recorded step of the next frame, when the replay carries frame steps.
  std::optional<double> nextFrameSeconds();
  bool finished() const { return next_ >= replay_.events.size(); }
  double endTime() const { return replay_.events.empty() ? 0 : replay_.events.back().time; }
  const Replay& replay() const { return replay_; }

 private:
  Replay replay_;
  size_t next_ = 0;
  size_t nextFrame_ = 0;
};

// Writes the touches of a run in the replay format.
class ReplayRecorder {
 public:
  explicit ReplayRecorder(std::string path);
  void writeHeader(const std::string& line);  // written as "# line"
  // Records one frame: its step (when not fixed), every touch that is not standing still, the back key and
  // focus changes.
  void recordFrame(double realTime, double frameSeconds, bool fixedStep, const Input& input);
  bool flush();  // writes the file; false when it cannot be written
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string text_;
};
