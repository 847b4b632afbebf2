/*
 * Runs a level frame by frame and reads the result from the level manager and the captured log.
 * playTrial lets an AutoPlayer act after each frame, while playReplay leaves the run to its
 * recorded strokes; both share runToTheEnd. The log capture has to exist before the run is built,
 * so that messages logged during building are caught as well.
 */
#include "solver/trial.h"

#include <chrono>

#include "engine/log.h"
#include "level/airplane.h"
#include "level/airport.h"
#include "level/gameplay_objects.h"
#include "level/level_manager.h"
#include "progress/level_info.h"

namespace {
constexpr double overtimeSeconds = 120;  // a level that is not lost at its timeout can still be won, for one hat

// A positive limit is taken as it is. Otherwise the time is turned into frames: without a manager
// that is 200 + 120 = 320 seconds, or 16000 frames at a step of 0.02.
int64_t frameLimitFor(LevelRun& run, int64_t limit) {
  if (limit > 0) return limit;
  double seconds = (run.manager() ? run.manager()->timeAvailable() : 200) + overtimeSeconds;
  return static_cast<int64_t>(seconds / run.settings().fixedDt);
}

// Runs frames until the level ends or the limit; `afterFrame` may stop it early by answering false. `log` has
// captured the run from its building on.
template <class AfterFrame>
Outcome runToTheEnd(LevelRun& run, const LogCapture& log, int64_t limit, AfterFrame afterFrame) {
  limit = frameLimitFor(run, limit);
  while (!run.isOver() && run.frame() < limit) {
    run.step();
    // The frame has already run when the callback stops the loop, so it is counted in the outcome.
    if (!afterFrame()) break;
  }
  Outcome outcome;
  outcome.frames = run.frame();
  LevelManager* manager = run.manager();
  if (!manager) {
    outcome.stop = "the scene is not a level";
    return outcome;
  }
  outcome.won = manager->didWin;
  outcome.secondsLeft = manager->timeLeft;
  outcome.delivered = manager->passengersTransported();
  const LevelInfo* level = manager->levelInfo();
  outcome.propellerHat = outcome.won && level && manager->timeLeft >= static_cast<float>(level->propelHatTimeLeft);
  for (const LogEntry& entry : log.entries()) {
    const std::string& m = entry.message;
    // The rating is whatever follows the last space of the message, and std::stoi needs a number
    // there.
    if (m.rfind("Level complete: ", 0) == 0) outcome.hats = std::stoi(m.substr(m.rfind(' ') + 1));
    // The first crash or timeout line is kept; later ones don't replace it.
    if (outcome.stop.empty() && (m.rfind("Crash: ", 0) == 0 || m.rfind("Level timeout", 0) == 0)) outcome.stop = m;
  }
  // Reached without a logged reason. The frame count tells a run cut off by the limit from one
  // that ended by itself.
  if (!outcome.won && outcome.stop.empty())
    outcome.stop = run.frame() >= limit ? "the level was not won in time" : "the level ended";
  return outcome;
}
}  // namespace

// Two equal trials are better in neither direction, so a search that replaces its best on true
// keeps the one it found first.
bool Outcome::isBetterThan(const Outcome& other) const {
  if (won != other.won) return won;
  if (won) return frames < other.frames;
  return delivered > other.delivered;
}

Trial playTrial(const LevelSource& source, RoutePlanner& ways, const TrialSettings& settings) {
  auto begun = std::chrono::steady_clock::now();
  LogCapture log;
  LevelRun run(source, settings.run);
  AutoPlayer player(ways, settings.style, settings.choices, settings.hazards);
  Trial trial;
  trial.outcome = runToTheEnd(run, log, settings.frameLimit, [&] {
    player.afterFrame(run);
    return !player.failure();
  });
  // The player's own reason replaces the general one from runToTheEnd, but a win stands even if
  // the player gave up in the same frame.
  if (player.failure() && !trial.outcome.won) trial.outcome.stop = *player.failure();
  trial.strokes = player.strokes();
  trial.decisions = player.decisions();
  trial.outcome.playSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  return trial;
}

Outcome playReplay(const LevelSource& source, const RunSettings& settings, const Replay& replay) {
  // A limit of 0 selects the default from frameLimitFor, and the callback never stops the run
  // early.
  LogCapture log;
  LevelRun run(source, settings, replay);
  return runToTheEnd(run, log, 0, [] { return true; });
}
