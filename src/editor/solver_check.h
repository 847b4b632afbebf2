#pragma once
// The solver run on the level being edited, in the background: in a copy of this process made when the check
// starts (the search makes its own copies for its trials, and the game's log and engines are not for two threads),
// so the editor goes on meanwhile. The copy reports each better play and the end through a pipe; report() reads
// what has come. Once done: the hats and seconds to spare of the best win, and that win as a proof (a replay of
// the level's start).
#include <string>

#include "editor/document_level.h"

class SolverCheck {
 public:
  // Starts at once; `budgetSeconds` of wall-clock time.
  SolverCheck(const DocumentLevel& level, double budgetSeconds);
  ~SolverCheck();  // stops a search still running
  SolverCheck(const SolverCheck&) = delete;
  SolverCheck& operator=(const SolverCheck&) = delete;

  struct Report {
    bool done = false;
    bool won = false;
    double secondsSpent = 0;  // wall clock, as of the last better play (or the budget at the end)
    int hats = 0;
    double secondsLeft = 0;
    int delivered = 0;
    std::string problem;      // without a win, why
    std::string proof;        // a won search's replay, as content/solutions/ holds it
  };
  // What the search has told so far (reads the pipe without waiting).
  Report report() const;
  const std::string& levelId() const { return levelId_; }
  // One line for the editor: "Solver searching, 3.2 s: 3 hats, 76.78 s to spare …" or the end.
  std::string summary() const;

 private:
  void read() const;

  std::string levelId_;
  int pid_ = -1;
  int pipe_ = -1;
  mutable std::string received_;
  mutable Report report_;
};
