// `skylanes content check` runs every registered content check, then plays every level's proof (content/solutions/)
// and reports the hats it earns against the level's thresholds; `content list` prints the level ids in catalogue
// order, one a line.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/commands.h"
#include "engine/content_check.h"
#include "level/airplane.h"
#include "level/level_manager.h"
#include "progress/content_catalogue.h"
#include "solver/solution_checks.h"

namespace {
// Each level's proof against its thresholds; a proof that falls short of the propeller hat is a warning, one that
// no longer wins (or is missing) a fault.
int checkProofs() {
  std::shared_ptr<const ContentCatalogue> catalogue = ContentCatalogue::load();
  std::vector<SolutionCheck> checks = checkSolutions(catalogue, RunSettings{});
  int faults = 0;
  std::printf("proofs (content/solutions/):\n");
  for (const SolutionCheck& check : checks) {
    if (!check.holds()) {
      std::fprintf(stderr, "skylanes: %s\n", check.fault.c_str());
      ++faults;
      continue;
    }
    if (!check.isProven()) {
      std::printf("  %-16s a scripted level: its proof is made by hand, and there is none yet\n", check.levelId.c_str());
      continue;
    }
    const LevelInfo& level = *catalogue->findLevel(check.levelId);
    const Outcome& o = check.replayed;
    // The hats once the propeller hat is unlocked; a new player's run (the proof's) logs three at most.
    std::printf("  %-16s %6.2f s left: %d hats (3 from %g s left, the propeller hat's 4 from %d s)\n",
                check.levelId.c_str(), o.secondsLeft, o.hatsWithPropeller(), LevelManager::thirdHatSeconds,
                level.propelHatTimeLeft);
    if (!o.propellerHat)
      std::fprintf(stderr, "warning: %s: its proof leaves %.2f s, short of the %d s the propeller hat needs\n",
                   check.levelId.c_str(), o.secondsLeft, level.propelHatTimeLeft);
  }
  return faults == 0 ? 0 : 1;
}

int check() {
  std::vector<content::CheckFailure> failures = content::runChecks();
  for (const content::CheckFailure& failure : failures) std::fprintf(stderr, "skylanes: %s\n", failure.message.c_str());
  if (!failures.empty()) return 1;
  std::string kinds;
  for (const auto& c : content::checks()) kinds += (kinds.empty() ? "" : ", ") + c.name;
  std::printf("content is sound: %s\n", kinds.c_str());
  try {
    return checkProofs();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skylanes: %s\n", e.what());
    return 1;
  }
}

int list() {
  try {
    std::unique_ptr<ContentCatalogue> catalogue = ContentCatalogue::load();
    for (const auto& level : catalogue->levels) std::printf("%s\n", level->levelId.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skylanes: %s\n", e.what());
    return 1;
  }
}

int runContentCommand(const std::vector<std::string>& args) {
  if (args.size() == 1 && args[0] == "check") return check();
  if (args.size() == 1 && args[0] == "list") return list();
  std::fprintf(stderr, "skylanes: usage: content check | content list\n");
  return 2;
}

CommandRegistration contentCommand("content", runContentCommand);
}  // namespace
