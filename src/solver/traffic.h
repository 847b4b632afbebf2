#pragma once
// The reservation table a planned flight must keep clear of, on the level's game clock: every other airplane as it
// flies or stands now (a flying one along the very route the game gave it, moved the game's way), and the level's
// moving hazards as a run without touches showed them. Two airplanes meet when their centres come within two
// collision radii. World units.
#include <optional>
#include <vector>

#include "solver/flight_forecast.h"

class HazardTimeline;

class Traffic {
 public:
  static constexpr float airplaneClearance = 3.5f;  // two radii of 1 and a margin for the forecast's error

  void addAirplane(int airplane, Forecast forecast);
  void setHazards(const HazardTimeline* hazards) { hazards_ = hazards; }
  // Airplane `except` drops out of the table (it is about to leave the airport the flight lands on).
  void remove(int airplane);
  const Forecast* forecastOf(int airplane) const;

  // The first game time from `from` on at which `flight` of airplane `self` comes too near another airplane or a
  // hazard, or none. The check runs until everything has stopped moving.
  std::optional<double> firstMeeting(const Forecast& flight, int self, double from) const;
  // How near the nearest other airplane is to `point` at `time`.
  float clearanceAt(Vec3 point, double time, int self) const;

 private:
  struct Entry {
    int airplane;
    Forecast forecast;
  };
  std::vector<Entry> airplanes_;
  const HazardTimeline* hazards_ = nullptr;
};
