// `skylanes solve LEVEL [--out FILE] [--budget SECONDS] [--seed N]` plays a level by itself through the real game
// and writes the best win it finds as a replay; `skylanes solve --report` prints the measured difficulty of every
// level of the catalogue from the shipped proofs.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "engine/content.h"
#include "progress/content_catalogue.h"
#include "progress/level_info.h"
#include "scenes/level_scenes.h"
#include "solver/difficulty_report.h"
#include "solver/solution_file.h"
#include "solver/solver.h"

namespace {
int usage() {
  std::fprintf(stderr, "skylanes: usage: solve LEVEL [--out FILE] [--budget SECONDS] [--seed N] | solve --report\n");
  return 2;
}

int fail(const std::string& reason) {
  std::fprintf(stderr, "skylanes: %s\n", reason.c_str());
  return 1;
}

struct SolveArguments {
  std::string level;
  std::string out;
  // Seconds of search when --budget is not given.
  double budget = 60;
  uint32_t seed = 0;
};

// Returns nothing for any argument it cannot use, and the caller answers with the usage line.
std::optional<SolveArguments> parse(const std::vector<std::string>& args) {
  SolveArguments a;
  for (size_t i = 0; i < args.size(); ++i) {
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    try {
      if (args[i] == "--out") {
        auto v = value();
        if (!v) return std::nullopt;
        a.out = *v;
      } else if (args[i] == "--budget") {
        auto v = value();
        size_t used = 0;
        // The order matters: `v` is tested before it is read, and stod has set `used` before it is
        // compared. "10s" gives 10 with `used` 2 of 3 and is refused. The negated test also
        // refuses "nan".
        if (!v || !((a.budget = std::stod(*v, &used)) > 0) || used != v->size()) return std::nullopt;
      } else if (args[i] == "--seed") {
        auto v = value();
        size_t used = 0;
        unsigned long seed = v ? std::stoul(*v, &used) : 0;
        // stoul accepts a minus sign and wraps the result. With a 64-bit long,
        // "-18446744073709551615" becomes 1, which the range test would let through, so a leading
        // minus is refused by itself.
        if (!v || used != v->size() || seed > 0xffffffffUL || (*v)[0] == '-') return std::nullopt;
        a.seed = static_cast<uint32_t>(seed);
      } else if (a.level.empty() && !args[i].empty() && args[i][0] != '-') {
        // Only the first word without a dash is the level; a second one ends in the usage line.
        a.level = args[i];
      } else {
        return std::nullopt;
      }
    } catch (const std::logic_error&) {
      // stod and stoul throw for text without a number and for one out of range; both count as
      // wrong usage.
      return std::nullopt;
    }
  }
  if (a.level.empty()) return std::nullopt;
  return a;
}

std::string hatsAndTime(const Outcome& o) {
  char text[96];
  std::snprintf(text, sizeof text, "%d hat%s, %.2f s left", o.hats, o.hats == 1 ? "" : "s", o.secondsLeft);
  return text;
}

int solve(const SolveArguments& a) {
  std::shared_ptr<const ContentCatalogue> catalogue = ContentCatalogue::load();
  std::optional<LevelSource> source = LevelSource::fromCatalogue(a.level, catalogue);
  if (!source) return fail("unknown level '" + a.level + "'");
  if (isScriptedLevelScene(source->sceneName))
    return fail("level " + a.level + " is a tutorial, which waits for the player's taps: its proof is made by hand");
  // The pointer is not tested here, so this must stay after the unknown level has been refused
  // above.
  const LevelInfo& level = *catalogue->findLevel(a.level);
  std::printf("Solving %s within %g s (seed %u): %d passengers in %g s\n", a.level.c_str(), a.budget, a.seed,
              level.passengerGoal, level.timeAvailable);
  // Output to a pipe or file is held in a buffer, so without the flush this line could stay unseen
  // until the search is over.
  std::fflush(stdout);
  SolverSettings settings;
  settings.budgetSeconds = a.budget;
  settings.seed = a.seed;
  // The callback only prints progress; the win itself comes back in `result`.
  SolveResult result = solveLevel(*source, settings, [&](const SolveProgress& p) {
    const Outcome& o = p.outcome;
    if (o.won)
      std::printf("%7.2f s: %s, %d passengers\n", p.seconds, hatsAndTime(o).c_str(), o.delivered);
    else
      std::printf("%7.2f s: no win yet, %d passengers (%s)\n", p.seconds, o.delivered, o.stop.c_str());
    std::fflush(stdout);
  });
  // Printed before the win is tested, so a search that found nothing still shows how much it
  // tried.
  std::printf("%d trials, %.0f headless frames a second a core; first win after %.2f s, the best after %.2f s\n",
              result.trials, result.framesPerSecond(), result.secondsToFirstWin, result.secondsToBest);
  if (!result.won())
    return fail(a.level + ": no win found: " + (result.reason.empty() ? "the search ran out of time" : result.reason));

  // `best` may be read only after won() has been tested above.
  const Outcome& best = result.best->outcome;
  // Reached only after a win, so a failed search leaves an existing file at that path untouched.
  if (!a.out.empty()) {
    Solution solution;
    solution.levelId = a.level;
    solution.seed = a.seed;
    solution.hats = best.hats;
    solution.secondsLeft = best.secondsLeft;
    solution.flights = result.flights();
    solution.withAlternative = result.flightsWithAlternative();
    // Uses the default step of RunSettings, the same defaults `content check` replays the proofs
    // with.
    solution.events = replayLines(result.best->strokes, RunSettings{}.fixedDt);
    std::ofstream file(a.out, std::ios::binary | std::ios::trunc);
    // A write can sit in the stream's buffer and fail only when pushed out, on a full disk for
    // example, so the flush is tested as well.
    if (!(file << solution.text()) || !file.flush()) return fail("cannot write " + a.out);
  }
  std::printf("%s: won, %s (the propeller hat needs %d: %s)\n", a.level.c_str(), hatsAndTime(best).c_str(),
              level.propelHatTimeLeft, best.propellerHat ? "reached" : "not reached");
  return 0;
}

int report() {
  std::vector<DifficultyRow> rows = difficultyRows(ContentCatalogue::load());
  // The table is printed before the proofs are judged, so one that fails changes only the exit
  // status.
  std::fputs(difficultyTable(rows).c_str(), stdout);
  for (const DifficultyRow& row : rows)
    if (!row.check.holds()) return 1;
  return 0;
}

int runSolveCommand(const std::vector<std::string>& args) {
  try {
    // --report counts only when it stands alone; with other arguments it reaches parse, which
    // refuses it.
    if (args.size() == 1 && args[0] == "--report") return report();
    std::optional<SolveArguments> a = parse(args);
    if (!a) return usage();
    return solve(*a);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

CommandRegistration solveCommand("solve", runSolveCommand);
}  // namespace
