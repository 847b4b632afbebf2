/*
 * Replays a level's stored solution and reports a mismatch as text in `fault`. The overload
 * without a solution finds and loads the file, then hands over to the one that plays it;
 * checkSolutions does this for each catalogue level in turn.
 */
#include "solver/solution_checks.h"

#include "engine/content.h"
#include "progress/content_catalogue.h"
#include "scenes/level_scenes.h"

SolutionCheck checkSolution(const LevelSource& source, const RunSettings& screen) {
  SolutionCheck check;
  check.levelId = source.levelId;
  check.file = Solution::fileFor(source.levelId);
  check.scripted = isScriptedLevelScene(source.sceneName);
  if (!content::exists(check.file)) {
    // A scripted level without a file comes back with no fault and no solution, so holds() is true
    // and isProven() is false.
    if (check.scripted) return check;
    check.fault = "level " + source.levelId + " has no solution: run `skylanes solve " + source.levelId +
                  " --out content/" + check.file + "` (or write one by hand for a scripted level)";
    return check;
  }
  // The try covers the replay as well as the loading. On a ReplayError the outer `check` is
  // returned, which has no solution set.
  try {
    return checkSolution(source, Solution::load(content::path(check.file)), screen);
  } catch (const ReplayError& e) {
    check.fault = e.what();
    return check;
  }
}

SolutionCheck checkSolution(const LevelSource& source, const Solution& solution, const RunSettings& screen) {
  SolutionCheck check;
  check.levelId = source.levelId;
  check.file = Solution::fileFor(source.levelId);
  check.solution = solution;
  check.scripted = isScriptedLevelScene(source.sceneName);
  const Solution& s = solution;
  if (s.levelId != source.levelId) {
    check.fault = check.file + ": its '# level' line names " + s.levelId;
    return check;
  }
  RunSettings settings = screen;
  // The other settings stay the caller's, but the seed has to be the one the solution notes.
  settings.seed = s.seed;
  check.replayed = playReplay(source, settings, s.replay());
  const Outcome& o = check.replayed;
  // Hats must match exactly, so a win with more than noted is a fault too; the seconds left are
  // only reported, not compared.
  if (!o.won)
    check.fault = check.file + ": no longer wins: " + o.stop + " (" + std::to_string(o.delivered) + " passengers)";
  else if (o.hats != s.hats)
    check.fault = check.file + ": wins with " + std::to_string(o.hats) + " hats, not the " + std::to_string(s.hats) +
                  " it notes (" + Solution::secondsText(o.secondsLeft) + " s left, it notes " +
                  Solution::secondsText(s.secondsLeft) + ")";
  // The rules or the level changed under it: a new proof is one command away.
  if (!check.fault.empty() && !check.scripted)
    check.fault += "; solve it again: skylanes solve " + s.levelId + " --out content/" + check.file;
  return check;
}

std::vector<SolutionCheck> checkSolutions(std::shared_ptr<const ContentCatalogue> catalogue, const RunSettings& screen) {
  std::vector<SolutionCheck> checks;
  for (const auto& level : catalogue->levels)
    checks.push_back(checkSolution(*LevelSource::fromCatalogue(level->levelId, catalogue), screen));
  return checks;
}
