#include "editor/solver_check.h"

#include <cstdio>

#include "progress/level_info.h"
#include "solver/solution_file.h"
#include "solver/stroke.h"
#include "solver/solver.h"

SolverCheck::SolverCheck(DocumentLevel level, double budgetSeconds) : levelId_(level.level->levelId) {
  thread_ = std::thread([this, level = std::move(level), budgetSeconds]() mutable { run(std::move(level), budgetSeconds); });
}

SolverCheck::~SolverCheck() {
  if (thread_.joinable()) thread_.join();
}

void SolverCheck::run(DocumentLevel level, double budgetSeconds) {
  SolverSettings settings;
  settings.budgetSeconds = budgetSeconds;
  Report end;
  try {
    SolveResult result = solveLevel(level.source(), settings, [this](const SolveProgress& p) {
      std::lock_guard<std::mutex> lock(mutex_);
      report_.secondsSpent = p.seconds;
      report_.won = p.outcome.won;
      report_.hats = p.outcome.hats;
      report_.secondsLeft = p.outcome.secondsLeft;
      report_.delivered = p.outcome.delivered;
    });
    end.secondsSpent = budgetSeconds;
    if (result.won()) {
      const Outcome& best = result.best->outcome;
      end.won = true;
      end.hats = best.hats;
      end.secondsLeft = best.secondsLeft;
      end.delivered = best.delivered;
      Solution solution;
      solution.levelId = levelId_;
      solution.seed = settings.seed;
      solution.hats = best.hats;
      solution.secondsLeft = best.secondsLeft;
      solution.flights = result.flights();
      solution.withAlternative = result.flightsWithAlternative();
      solution.events = replayLines(result.best->strokes, RunSettings{}.fixedDt);
      end.proof = solution.text();
    } else {
      end.problem = result.reason.empty() ? "the search ran out of time" : result.reason;
    }
  } catch (const std::exception& e) {
    end.problem = e.what();
  }
  end.done = true;
  std::lock_guard<std::mutex> lock(mutex_);
  report_ = end;
}

SolverCheck::Report SolverCheck::report() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return report_;
}

std::string SolverCheck::summary() const {
  Report r = report();
  char text[160];
  if (r.done && !r.won) return "Solver: no win (" + r.problem + ")";
  if (!r.done && r.secondsSpent == 0) return "Solver: searching…";
  std::snprintf(text, sizeof text, "Solver%s %.1f s: %d hat%s, %.2f s to spare, %d passengers",
                r.done ? " done after" : " searching,", r.secondsSpent, r.hats, r.hats == 1 ? "" : "s",
                r.secondsLeft, r.delivered);
  return text;
}
