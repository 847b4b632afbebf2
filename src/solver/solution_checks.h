#pragma once
// The shipped proofs re-run: every level of the catalogue has its solution in content/solutions/, and each is
// played headless from the level's start, as a new player, to see that it still wins with the hats it notes. A
// change to the rules or to a level that breaks a proof shows here, naming the level and what happened instead.
// A scripted level (a tutorial, whose lesson waits for the player to read and tap) has no solver's proof: its own
// is made by hand, and until there is one it is only noted.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "solver/level_run.h"
#include "solver/solution_file.h"
#include "solver/trial.h"

class ContentCatalogue;

struct SolutionCheck {
  std::string levelId;
  std::string file;                  // relative to the content folder
  std::optional<Solution> solution;  // none: missing or unreadable (see fault)
  Outcome replayed;
  std::string fault;                 // empty when the proof holds
  bool scripted = false;             // a tutorial: a missing proof is awaited, not a fault

  bool holds() const { return fault.empty(); }
  bool isProven() const { return holds() && solution.has_value(); }
};

// Plays a proof of the level on a screen of the settings' size.
SolutionCheck checkSolution(const LevelSource& source, const Solution& solution, const RunSettings& screen);
// The same for the level's shipped proof, content/solutions/<id>.replay.
SolutionCheck checkSolution(const LevelSource& source, const RunSettings& screen);
// Every level of the catalogue, in its order.
std::vector<SolutionCheck> checkSolutions(std::shared_ptr<const ContentCatalogue> catalogue, const RunSettings& screen);
