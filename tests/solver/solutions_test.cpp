// The shipped proofs: every level of the catalogue that is not scripted has one in content/solutions/ that still
// wins from the level's start, as a new player, with the hats it notes, on a landscape screen and on a portrait one
// (a scripted level's, made by hand, too once it has one). A proof that no longer wins, or wins with other hats, is
// named with what happened instead.
#include <gtest/gtest.h>

#include "progress/content_catalogue.h"
#include "solver/solution_checks.h"

namespace {
std::shared_ptr<const ContentCatalogue> catalogue() {
  static std::shared_ptr<const ContentCatalogue> shared = ContentCatalogue::load();
  return shared;
}

TEST(ShippedSolutions, EveryLevelIsWonByItsProofWithTheHatsItNotes) {
  RunSettings landscape, portrait;
  portrait.width = 720;
  portrait.height = 1280;
  for (const RunSettings& screen : {landscape, portrait})
    for (const SolutionCheck& check : checkSolutions(catalogue(), screen)) {
      EXPECT_TRUE(check.holds()) << check.fault << " (" << screen.width << "x" << screen.height << ")";
      EXPECT_TRUE(check.isProven() || check.scripted) << check.levelId;
    }
}

TEST(ShippedSolutions, AProofThatNoLongerWinsIsNamedWithWhatHappened) {
  LevelSource level = *LevelSource::fromCatalogue("1-1", catalogue());
  SolutionCheck shipped = checkSolution(level, RunSettings{});
  ASSERT_TRUE(shipped.holds()) << shipped.fault;

  Solution cut = *shipped.solution;
  cut.events = cut.events.substr(0, cut.events.size() / 2);  // half the routes deliver too few passengers
  cut.events = cut.events.substr(0, cut.events.rfind('\n') + 1);
  SolutionCheck lost = checkSolution(level, cut, RunSettings{});
  EXPECT_FALSE(lost.holds());
  EXPECT_NE(lost.fault.find("solutions/1-1.replay: no longer wins:"), std::string::npos) << lost.fault;

  Solution boasting = *shipped.solution;
  boasting.hats = shipped.solution->hats + 1;
  SolutionCheck wrong = checkSolution(level, boasting, RunSettings{});
  EXPECT_NE(wrong.fault.find("wins with " + std::to_string(shipped.solution->hats) + " hats, not the"),
            std::string::npos)
      << wrong.fault;
}
}  // namespace
