/*
 * Runs the level search in a forked child and turns the lines the child writes to a pipe into a
 * report. The child sends "better" lines as it goes, then either "won" followed by a "proof" block
 * or "lost" with a reason. On the parent's side nothing moves by itself: report() and summary()
 * call read(), which drains the pipe and keeps unfinished bytes in received_ for the next call.
 */
#include "editor/solver_check.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "engine/log.h"
#include "progress/level_info.h"
#include "solver/solution_file.h"
#include "solver/solver.h"
#include "solver/stroke.h"

namespace {
// One write to a pipe may take only part of the text, so the loop resumes at the first byte not
// yet taken.
void writeAll(int fd, const std::string& text) {
  size_t at = 0;
  while (at < text.size()) {
    ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n <= 0) return;
    at += static_cast<size_t>(n);
  }
}

// The field order here must match the extraction in read(). Seventeen significant digits let a
// double come back from text unchanged.
std::string outcomeLine(const char* word, double seconds, const Outcome& o) {
  char text[160];
  std::snprintf(text, sizeof text, "%s %.17g %d %d %.17g %d\n", word, seconds, o.won ? 1 : 0, o.hats, o.secondsLeft,
                o.delivered);
  return text;
}

// The search, in the copy: its lines go to `fd`.
void search(const DocumentLevel& level, double budgetSeconds, int fd) {
  // Without this catch an exception would unwind the child into the editor's code, past the _exit
  // in the constructor.
  try {
    SolverSettings settings;
    settings.budgetSeconds = budgetSeconds;
    SolveResult result = solveLevel(level.source(), settings, [fd](const SolveProgress& p) {
      writeAll(fd, outcomeLine("better", p.seconds, p.outcome));
    });
    if (!result.won()) {
      writeAll(fd, "lost " + (result.reason.empty() ? std::string("the search ran out of time") : result.reason) + "\n");
      return;
    }
    const Outcome& best = result.best->outcome;
    Solution solution;
    solution.levelId = level.level->levelId;
    solution.seed = settings.seed;
    solution.hats = best.hats;
    solution.secondsLeft = best.secondsLeft;
    solution.flights = result.flights();
    solution.withAlternative = result.flightsWithAlternative();
    solution.events = replayLines(result.best->strokes, RunSettings{}.fixedDt);
    std::string proof = solution.text();
    // The byte count goes ahead of the proof so that read() can take it whole, line breaks
    // included.
    writeAll(fd, outcomeLine("won", budgetSeconds, best) + "proof " + std::to_string(proof.size()) + "\n" + proof);
  } catch (const std::exception& e) {
    writeAll(fd, std::string("lost ") + e.what() + "\n");
  }
}
}  // namespace

SolverCheck::SolverCheck(const DocumentLevel& level, double budgetSeconds) : levelId_(level.level->levelId) {
  int ends[2];
  if (::pipe(ends) != 0) {
    report_.done = true;
    report_.problem = "no pipe to the search";
    return;
  }
  std::fflush(nullptr);  // nothing buffered is written twice
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(ends[0]);
    Log::setSink([](const LogEntry&) {});  // the copy's trials are not the editor's run: they log nothing of it
    search(level, budgetSeconds, ends[1]);
    ::close(ends[1]);
    ::_exit(0);  // nothing of this process's own leaving (files, buffers, the window) belongs to the copy
  }
  ::close(ends[1]);
  if (pid_ < 0) {
    ::close(ends[0]);
    report_.done = true;
    report_.problem = "the search could not start";
    return;
  }
  // With O_NONBLOCK an empty pipe gives -1 at once, while 0 still means that the child closed its
  // end.
  pipe_ = ends[0];
  ::fcntl(pipe_, F_SETFL, ::fcntl(pipe_, F_GETFL) | O_NONBLOCK);
}

SolverCheck::~SolverCheck() {
  // Closing first keeps a child from blocking on a full pipe while waitpid() waits for it.
  if (pipe_ >= 0) ::close(pipe_);
  // After a failed fork pid_ is -1, which kill() would take as every process it may signal.
  if (pid_ > 0) {
    if (!report_.done) ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

void SolverCheck::read() const {
  if (pipe_ < 0 || report_.done) return;
  char buffer[4096];
  ssize_t n;
  bool ended = false;
  while ((n = ::read(pipe_, buffer, sizeof buffer)) > 0) received_.append(buffer, static_cast<size_t>(n));
  if (n == 0) ended = true;  // the copy closed its end
  size_t newline;
  while (!report_.done && (newline = received_.find('\n')) != std::string::npos) {
    std::istringstream line(received_.substr(0, newline));
    std::string word;
    line >> word;
    // A "won" line leaves done unset, because its proof is still to come.
    if (word == "better" || word == "won") {
      int won = 0;
      line >> report_.secondsSpent >> won >> report_.hats >> report_.secondsLeft >> report_.delivered;
      report_.won = won != 0;
    } else if (word == "proof") {
      size_t length = 0;
      line >> length;
      // With "proof 120" the newline is at 9, so 9 + 1 + 120 = 130 bytes must be here. Until then
      // the header line stays in received_ and is parsed again on the next call.
      if (received_.size() < newline + 1 + length) break;  // the rest is still on its way
      report_.proof = received_.substr(newline + 1, length);
      report_.done = true;
      received_.erase(0, newline + 1 + length);
      return;
    } else if (word == "lost") {
      report_.won = false;
      report_.problem = received_.substr(5, newline - 5);
      report_.done = true;
    }
    received_.erase(0, newline + 1);
  }
  // The pipe closed before a proof or a "lost" line came, so a win told by an earlier line is
  // taken back.
  if (ended && !report_.done) {
    report_.done = true;
    if (report_.proof.empty()) {
      report_.won = false;
      if (report_.problem.empty()) report_.problem = "the search stopped without a word";
    }
  }
}

SolverCheck::Report SolverCheck::report() const {
  read();
  return report_;
}

std::string SolverCheck::summary() const {
  Report r = report();
  char text[160];
  if (r.done && !r.won) return "Solver: no win (" + r.problem + ")";
  if (!r.done && r.secondsSpent == 0) return "Solver: searching...";
  std::snprintf(text, sizeof text, "Solver%s %.1f s: %d hat%s, %.2f s to spare, %d passengers",
                r.done ? " done after" : " searching,", r.secondsSpent, r.hats, r.hats == 1 ? "" : "s",
                r.secondsLeft, r.delivered);
  return text;
}
