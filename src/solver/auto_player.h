#pragma once
// The solver's player: it watches a level frame by frame and draws routes with touches, as a player would. When an
// airplane stands loaded at its airport (or empty, with nothing left to load there) it decides where the airplane
// goes from the waiting passengers' colours, plans the flight along one of the level's ways against the reservation
// table of everything else in the air, and draws it, or lets the airplane wait. Each such moment is a numbered
// decision with its options, best first; a search replays the same play with other options chosen at chosen
// decisions. Deterministic: the same level, seed, style and choices give the same strokes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "solver/stroke.h"
#include "solver/traffic.h"

class Airplane;
class Airport;
class LevelRun;
class PassengerColor;
class RoutePlanner;

// The rules of thumb the player follows where the search chooses nothing else.
struct PlayStyle {
  double waitForPassengerSeconds = 1.5;  // a loaded airplane waits this long at most for one more of its colour
  double waitEmptySeconds = 2.0;         // an empty airplane waits this long at most before it flies elsewhere
};

struct Option {
  int target = -1;        // the airport flown to (index in the level's airports); -1 waits
  int way = 0;            // which of the ways between the two airports
  double delay = 0;       // game seconds it must wait before the way is clear
  double arrival = 0;     // game seconds at which it would land
  double waitSeconds = 0; // for waiting: how long before it decides again
  bool isWait() const { return target < 0; }
};

struct Decision {
  int index = 0;
  int64_t frame = 0;          // the last frame before it acts
  int airplane = 0;
  std::vector<Option> options;  // the flights it can take now with nothing in the way, best first; waiting last
  int chosen = 0;
  bool drew = false;            // its route was drawn (a chosen flight waits when the interface is in the way)
  int safeFlights() const;
};

class AutoPlayer {
 public:
  // `choices` maps a decision's index to the option it takes instead of the best.
  AutoPlayer(RoutePlanner& ways, const PlayStyle& style, std::map<int, int> choices = {},
             const HazardTimeline* hazards = nullptr);

  // After every frame of the run: pushes the touch of the next frame, checks a finished stroke, decides.
  void afterFrame(LevelRun& run);

  const std::vector<Stroke>& strokes() const { return strokes_; }
  const std::vector<Decision>& decisions() const { return decisions_; }
  // Why the play cannot go on: a stroke the game did not take as planned, an airplane that can go nowhere.
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  struct Memory {
    int airport = -1;
    int passengers = -1;
    const PassengerColor* color = nullptr;
    uint64_t traffic = 0;     // which airports are taken or awaited when it last decided
    double waitUntil = -1;    // game seconds
  };
  enum class Stand { elsewhere, boarding, ready };
  struct Drawing {
    Stroke stroke;
    int airplane;
    int target;
  };

  void decide(LevelRun& run);
  // Every flight it could take, the safe ones first, best first; then those that must wait for a clear way.
  std::vector<Option> flightsFor(LevelRun& run, int airplane, int from, bool mustLeave, const Traffic& traffic,
                                 double now);
  Traffic trafficNow(LevelRun& run, double now) const;
  Option choose(LevelRun& run, int airplane, int from, bool mustLeave, const std::vector<Option>& flights, double now);
  std::optional<Stroke> plannedStroke(LevelRun& run, int airplane, int from, const Option& option,
                                      int64_t firstFrame);
  void checkDrawnRoute(LevelRun& run);
  void push(LevelRun& run);

  RoutePlanner& ways_;
  PlayStyle style_;
  std::map<int, int> choices_;
  const HazardTimeline* hazards_;
  std::vector<Memory> memory_;
  std::vector<Stand> stands_;  // this frame's
  std::optional<Drawing> drawing_;
  std::vector<Stroke> strokes_;
  std::vector<Decision> decisions_;
  std::optional<std::string> failure_;
};
