#pragma once
// Difficulty measured by the solver, level by level across the catalogue: the seconds its best play leaves to spare
// and how many of its flights had another safe route to choose instead (a level whose every decision is forced is a
// tight one), read from the shipped proofs, which are re-run to measure. Levels rank within their region by the
// seconds to spare, most first (the easiest); the propeller hat's threshold follows from them by one rule.
#include <memory>
#include <string>
#include <vector>

#include "solver/solution_checks.h"

class ContentCatalogue;

struct DifficultyRow {
  std::string levelId;
  std::string region;       // its region's name; empty for a level of no region
  SolutionCheck check;
  int propellerThreshold = 0;  // the level's, seconds left at the win
  int rankInRegion = 0;        // 1: the most seconds to spare in its region; 0 without a holding proof

  // The propeller-hat threshold the rule gives for a proof that leaves `secondsToSpare`: half of them, rounded down
  // to five seconds, so that a good player who is not a perfect one can earn it.
  static int suggestedPropellerThreshold(double secondsToSpare);
};

std::vector<DifficultyRow> difficultyRows(std::shared_ptr<const ContentCatalogue> catalogue);
// The rows as a table, one line a level, with a heading line.
std::string difficultyTable(const std::vector<DifficultyRow>& rows);
