/*
 * Turns replay text into a list of events ordered by time, hands those events to Input as a run
 * proceeds, and writes a live run in the same format. Parsing stops with an exception at the first
 * bad line, so a player works on a checked list. The player walks that list with two independent
 * cursors, one for input that is due and one for frame steps. The recorder gathers its text in
 * memory, and the file is written only by flush().
 */
#include "engine/replay.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// Compares against touchPhaseName(), which the recorder also writes with, so both directions share
// one spelling.
std::optional<TouchPhase> phaseNamed(const std::string& name) {
  for (TouchPhase p : {TouchPhase::began, TouchPhase::moved, TouchPhase::stationary, TouchPhase::ended,
                       TouchPhase::cancelled})
    if (name == touchPhaseName(p)) return p;
  return std::nullopt;
}

std::string trim(const std::string& s) {
  // The carriage return is included because getline leaves it on lines that end in CR LF.
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Enough digits that the number reads back exactly: a recorded run replays bit for bit.
std::string formatNumber(double v, int digits) {
  // The longest result at 17 digits, with sign, point and exponent, is about 24 characters, so the
  // buffer has room to spare.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
  return buffer;
}
}  // namespace

Replay Replay::parse(const std::string& text, const std::string& sourceName) {
  Replay replay;
  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  double lastTime = 0;
  // Always throws, so the code after a failed check can rely on the value. It captures lineNumber
  // by reference and thus names the line being read.
  auto fail = [&](const std::string& why) {
    throw ReplayError(sourceName + ":" + std::to_string(lineNumber) + ": " + why);
  };
  while (std::getline(lines, raw)) {
    ++lineNumber;
    std::string line = trim(raw);
    if (line.empty()) continue;
    // Header lines are recognised anywhere in the text, and a later one replaces an earlier one.
    // Unknown keys, or known keys without a value, pass as ordinary comments.
    if (line[0] == '#') {
      std::istringstream header(line.substr(1));
      std::string key, value, extra;
      header >> key >> value;
      if (key == "level" && !value.empty()) replay.level = value;
      if (key == "scene" && !value.empty()) replay.scene = trim(line.substr(line.find(value)));
      if (key == "seed" && !value.empty()) {
        // The catch below takes what stoul throws for text that is no number or is too large.
        // ReplayError derives from runtime_error, not logic_error, so a fail() inside the try
        // passes through it.
        try {
          size_t used = 0;
          unsigned long seed = std::stoul(value, &used);
          // stoul stops at the first character it cannot use: "12x" uses 2 of 3 characters and is
          // refused. The upper limit matters where unsigned long has 64 bits, since the cast would
          // drop the high part.
          if (used != value.size() || seed > 0xffffffffUL) fail("bad seed '" + value + "'");
          replay.seed = static_cast<uint32_t>(seed);
        } catch (const std::logic_error&) {
          fail("bad seed '" + value + "'");
        }
      }
      if (key == "save" && !value.empty()) {
        if (value != "new") fail("unknown save '" + value + "' (only 'new')");
        replay.newSave = true;
      }
      if (key == "fixed-dt" && !value.empty()) {
        try {
          double dt = std::stod(value);
          // Written as a negated range so that NaN, for which every such comparison is false, is
          // refused too.
          if (!(dt >= shortestFixedDt && dt <= longestFixedDt))
            fail("fixed-dt must lie from " + formatNumber(shortestFixedDt, 3) + " to " + formatNumber(longestFixedDt, 3) +
                 " seconds, got '" + value + "'");
          replay.fixedDt = dt;
        } catch (const std::logic_error&) {
          fail("bad fixed-dt '" + value + "'");
        }
      }
      continue;
    }
    // Cuts a trailing comment: "1.5 back # leave" becomes "1.5 back". Without a '#', find()
    // returns npos and substr() keeps the whole line.
    std::string content = trim(line.substr(0, line.find('#')));
    std::istringstream in(content);
    ReplayEvent e;
    e.line = lineNumber;
    std::string word;
    if (!(in >> e.time) || !(e.time >= 0)) fail("expected a time in seconds");
    // Equal times are allowed, so several events can share a frame. ReplayPlayer::feed() depends
    // on this order, as it stops at the first event that is not yet due.
    if (e.time < lastTime) fail("time goes backwards");
    if (e.time > longestRunSeconds)
      fail("time " + formatNumber(e.time, 6) + " lies past the " + formatNumber(longestRunSeconds, 6) +
           " seconds a run lasts at most");
    lastTime = e.time;
    if (!(in >> word)) fail("expected a finger id, 'back', 'focus', 'scroll' or 'frame'");
    if (word == "back") {
      e.kind = ReplayEvent::Kind::back;
    } else if (word == "focus") {
      e.kind = ReplayEvent::Kind::focus;
      std::string change;
      in >> change;
      if (change != "lost" && change != "gained") fail("expected 'focus lost' or 'focus gained'");
      e.focused = change == "gained";
    } else if (word == "scroll") {
      e.kind = ReplayEvent::Kind::scroll;
      if (!(in >> e.scrollSteps) || !std::isfinite(e.scrollSteps)) fail("expected wheel steps");
    } else if (word == "frame") {
      e.kind = ReplayEvent::Kind::frame;
      if (!(in >> e.frameSeconds) || !(e.frameSeconds > 0 && e.frameSeconds <= 1)) fail("expected a frame step in seconds");
    } else {
      try {
        size_t used = 0;
        // Any word that is not a keyword must be a finger id. stoi throws for "abc" and for
        // numbers beyond int, while "2a" is caught by the length check.
        e.touch.fingerId = std::stoi(word, &used);
        if (used != word.size() || e.touch.fingerId < 0) fail("bad finger id '" + word + "'");
      } catch (const std::logic_error&) {
        fail("bad finger id '" + word + "'");
      }
      std::string phase, space;
      if (!(in >> phase)) fail("expected a phase");
      auto p = phaseNamed(phase);
      if (!p) fail("unknown phase '" + phase + "'");
      e.touch.phase = *p;
      if (!(in >> space)) fail("expected 'screen' or 'world'");
      if (space == "screen") {
        if (!(in >> e.touch.screenPosition.x >> e.touch.screenPosition.y)) fail("expected screen x y");
      } else if (space == "world") {
        e.touch.hasWorldPosition = true;
        if (!(in >> e.touch.worldPosition.x >> e.touch.worldPosition.y >> e.touch.worldPosition.z))
          fail("expected world x y z");
      } else {
        fail("expected 'screen' or 'world', got '" + space + "'");
      }
    }
    // Every form must use up its line: in "1 0 began screen 5 6 7" the 7 is refused rather than
    // ignored.
    if (in >> word) fail("unexpected '" + word + "'");
    replay.events.push_back(e);
  }
  return replay;
}

Replay Replay::load(const std::string& path) {
  // Looked at before it is opened: opening a FIFO would wait for a writer, and a folder reads as nothing.
  std::error_code ec;
  std::filesystem::file_status status = std::filesystem::status(path, ec);
  // A missing path falls through to the open below and gets its error there.
  if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    throw ReplayError("cannot read replay file '" + path + "': it is not a regular file");
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ReplayError("cannot read replay file '" + path + "'");
  std::stringstream text;
  text << file.rdbuf();
  // Tests the reading side only. An empty file sets the fail bit on text, not on file, and so
  // parses as a replay without events.
  if (file.bad()) throw ReplayError("cannot read replay file '" + path + "'");
  return parse(text.str(), path);
}

void ReplayPlayer::feed(Input& input, double realTime) {
  // A small tolerance keeps an event at 0.5 s in the frame at 0.5 s despite rounding in the clock.
  while (next_ < replay_.events.size() && replay_.events[next_].time <= realTime + 1e-9) {
    // The cursor advances past each event whatever its kind, so nothing is delivered twice. Frame
    // steps are passed over here without a push, but they still count towards finished().
    const ReplayEvent& e = replay_.events[next_++];
    if (e.kind == ReplayEvent::Kind::touch) input.push(e.touch);
    if (e.kind == ReplayEvent::Kind::back) input.pushBack();
    if (e.kind == ReplayEvent::Kind::focus) input.pushFocus(e.focused);
    if (e.kind == ReplayEvent::Kind::scroll) input.pushScroll(e.scrollSteps);
  }
}

// Goes by order, not by time: each call returns the next recorded step. With events frame 0.016, a
// touch, frame 0.017, three calls give 0.016, 0.017 and nothing.
std::optional<double> ReplayPlayer::nextFrameSeconds() {
  while (nextFrame_ < replay_.events.size() && replay_.events[nextFrame_].kind != ReplayEvent::Kind::frame) ++nextFrame_;
  if (nextFrame_ >= replay_.events.size()) return std::nullopt;
  return replay_.events[nextFrame_++].frameSeconds;
}

ReplayRecorder::ReplayRecorder(std::string path) : path_(std::move(path)) {}

// The text must follow the header syntax to be read back: "seed 7" becomes "# seed 7", which
// parse() takes as the seed.
void ReplayRecorder::writeHeader(const std::string& line) { text_ += "# " + line + "\n"; }

void ReplayRecorder::recordFrame(double realTime, double frameSeconds, bool fixedStep, const Input& input) {
  // 17 significant digits restore a double exactly; the 9 used below do the same for a float.
  // Calls must come with times that never decrease, or parse() will refuse the result.
  std::string time = formatNumber(realTime, 17);
  if (!fixedStep) text_ += time + " frame " + formatNumber(frameSeconds, 17) + "\n";
  for (const Touch& t : input.touches()) {
    if (t.phase == TouchPhase::stationary) continue;
    // Touches are stored in screen coordinates, so playing them back needs no projection through a
    // camera.
    text_ += time + " " + std::to_string(t.fingerId) + " " + touchPhaseName(t.phase) + " screen " +
             formatNumber(t.position.x, 9) + " " + formatNumber(t.position.y, 9) + "\n";
  }
  if (input.backReleased()) text_ += time + " back\n";
  if (std::optional<bool> focus = input.focusChange()) text_ += time + (*focus ? " focus gained\n" : " focus lost\n");
  if (input.scrollDelta() != 0) text_ += time + " scroll " + formatNumber(input.scrollDelta(), 9) + "\n";
}

bool ReplayRecorder::flush() {
  // Replaces the whole file. The text is kept afterwards, so a later call writes everything
  // recorded up to then.
  std::ofstream file(path_, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file << text_;
  return static_cast<bool>(file);
}
