#pragma once
// The solver run on the level being edited, on a thread of its own so the editor goes on meanwhile: its progress
// (seconds spent, the best play so far) can be read at any time, and once it is done, the hats and seconds to spare
// of the best win and that win as a proof (a replay of the level's start).
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "editor/document_level.h"

class SolverCheck {
 public:
  // Starts at once; `budgetSeconds` of wall-clock time.
  SolverCheck(DocumentLevel level, double budgetSeconds);
  ~SolverCheck();  // waits for the search to end
  SolverCheck(const SolverCheck&) = delete;
  SolverCheck& operator=(const SolverCheck&) = delete;

  struct Report {
    bool done = false;
    bool won = false;
    double secondsSpent = 0;  // wall clock, as of the last better play (or the end)
    int hats = 0;
    double secondsLeft = 0;
    int delivered = 0;
    std::string problem;      // without a win, why
    std::string proof;        // a won search's replay, as content/solutions/ holds it
  };
  Report report() const;
  const std::string& levelId() const { return levelId_; }
  // One line for the editor: "Solving … 3.2 s: 3 hats, 76.78 s left" or the end.
  std::string summary() const;

 private:
  void run(DocumentLevel level, double budgetSeconds);

  std::string levelId_;
  mutable std::mutex mutex_;
  Report report_;
  std::thread thread_;
};
