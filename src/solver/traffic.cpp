/*
 * Keeps one forecast per entry in a flat list and answers questions about them by sampling
 * positions at a shared game time. firstMeeting walks that time forward in fixed steps;
 * clearanceAt looks at a single moment.
 */
#include "solver/traffic.h"

#include <algorithm>
#include <limits>

#include "solver/hazard_timeline.h"

void Traffic::addAirplane(int airplane, Forecast forecast) { airplanes_.push_back({airplane, std::move(forecast)}); }

void Traffic::remove(int airplane) {
  std::erase_if(airplanes_, [&](const Entry& e) { return e.airplane == airplane; });
}

// The pointer leads into the vector, so adding or removing an airplane can invalidate it.
const Forecast* Traffic::forecastOf(int airplane) const {
  for (const Entry& e : airplanes_)
    if (e.airplane == airplane) return &e.forecast;
  return nullptr;
}

std::optional<double> Traffic::firstMeeting(const Forecast& flight, int self, double from) const {
  double until = flight.end();
  for (const Entry& e : airplanes_)
    if (e.airplane != self) until = std::max(until, e.forecast.end());
  // Half a second past the latest end among the flight and the others, so their final resting
  // places are compared too.
  until += 0.5;
  // Two frames a step: the fastest airplane moves half a unit in it, well inside the margin.
  double step = flight.step() * 2;
  for (double t = from; t <= until; t += step) {
    Vec3 p = flight.at(t);
    for (const Entry& e : airplanes_)
      if (e.airplane != self && math::distance(p, e.forecast.at(t)) < airplaneClearance) return t;
    if (hazards_ && hazards_->meets(p, t, t >= flight.start() && t < flight.end())) return t;
  }
  return std::nullopt;
}

float Traffic::clearanceAt(Vec3 point, double time, int self) const {
  // With no other airplane in the table this value comes back unchanged and reads as unlimited
  // room.
  float nearest = std::numeric_limits<float>::max();
  for (const Entry& e : airplanes_)
    if (e.airplane != self) nearest = std::min(nearest, math::distance(point, e.forecast.at(time)));
  return nearest;
}
