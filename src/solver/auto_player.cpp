/*
 * Plays a level unattended by drawing routes as touch events. While a stroke is under way,
 * afterFrame() feeds it to the input frame by frame; when it ends, the route is checked and
 * decide() looks at the airplanes again. For an airplane ready to leave, flightsFor() forecasts
 * the flights against the traffic and choose() takes one or a wait, which `choices_` can override.
 * There is one finger, so one stroke at a time. Decisions and strokes are recorded as they are
 * made, and once `failure_` is set later frames do nothing.
 */
#include "solver/auto_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/ui/ui_system.h"
#include "level/airplane.h"
#include "level/airport.h"
#include "level/airport_passenger.h"
#include "level/gameplay_objects.h"
#include "level/level_manager.h"
#include "level/level_ui.h"
#include "routes/path_selection.h"
#include "solver/level_run.h"
#include "solver/route_planner.h"
#include "solver/stroke_route.h"

namespace {
// With the step below this makes at most 25 tries for a way, from 0 to 6 inclusive; 0.25 is exact
// in binary, so the last one really is 6.
constexpr double latestDelay = 6;       // game seconds a planned flight is put off at most to let others pass
constexpr double delayStep = 0.25;
constexpr float selectionMargin = 7;    // no other airplane this near the touch: it picks the one beneath it

const std::vector<Ref<Airplane>>& airplanesOf(LevelRun& run) { return run.objects()->airplanes; }
const std::vector<Ref<Airport>>& airportsOf(LevelRun& run) { return run.objects()->airports; }

// The index of the airport where the airplane is docked, or -1. The airplane must not be null, as
// null could match an airport with nothing docked.
int airportHolding(LevelRun& run, const Airplane* airplane) {
  const auto& airports = airportsOf(run);
  for (size_t i = 0; i < airports.size(); ++i)
    if (Airport* a = airports[i].get(); a && a->dockedPlane() == airplane) return static_cast<int>(i);
  return -1;
}

// An airplane without a colour takes any passenger; one with a colour takes only its own.
bool canBoard(const Airport& airport, const Airplane& airplane) {
  for (const Ref<AirportPassenger>& p : airport.passengers)
    if (p && (!airplane.color || p->color == airplane.color)) return true;
  return false;
}

// Empty references in the list are not counted, so this can be less than the list's size.
int waitingAt(const Airport& airport) {
  return static_cast<int>(std::count_if(airport.passengers.begin(), airport.passengers.end(),
                                        [](const Ref<AirportPassenger>& p) { return static_cast<bool>(p); }));
}

// Game seconds until the airport makes its next passenger of `color` (any colour for none); infinite when it
// makes none.
double secondsToNextPassenger(const Airport& airport, const PassengerColor* color) {
  constexpr double never = std::numeric_limits<double>::infinity();
  size_t n = airport.spawnsColors.size();
  // Without this guard the code below could divide by zero in the modulo or turn a negative index
  // into a huge one.
  if (!airport.spawnPassengers || !(airport.spawnRate > 0) || n == 0 || airport.lastSpawnIndex < 0) return never;
  double first = std::max(0.0, static_cast<double>(airport.spawnRate - airport.spawnTimeCounter));
  // Colours come in turn, one every `spawnRate` seconds, starting after the last one made. With a
  // rate of 5, a counter at 3, three colours and last index 2, colour 0 is due in 2 s, colour 1 in
  // 7 s and colour 2 in 12 s. One round is enough to find a colour or know it is not made.
  for (size_t k = 0; k < n; ++k) {
    const PassengerColor* c = airport.spawnsColors[(static_cast<size_t>(airport.lastSpawnIndex) + 1 + k) % n];
    if (!color || c == color) return first + static_cast<double>(k) * airport.spawnRate;
  }
  return never;
}

// The airport whose dock a flying airplane's route ends on, or -1.
int airportAwaiting(LevelRun& run, const RoutePlanner& ways, const Airplane& airplane) {
  const FollowFreePath* follower = airplane.followFreePath.get();
  if (!follower || !follower->hasPath() || follower->mode != FollowFreePath::Mode::stopAtEnd || follower->pathLength < 1)
    return -1;
  // `pathLength` marks the end of the route, not the size of the vector. The end counts as a dock
  // when it lies within 1.5 world units of the last point of an airport's landing.
  Vec3 end = follower->currentPath[static_cast<size_t>(follower->pathLength - 1)];
  const auto& airports = ways.geometry().airports;
  for (size_t i = 0; i < airports.size(); ++i)
    if (!airports[i].landing.empty() && math::distance(airports[i].landing.back(), end) < 1.5f) return static_cast<int>(i);
  return -1;
}

// Without a main camera there is no point, and both checks below then answer false.
std::optional<Vec2> screenPoint(LevelRun& run, Vec3 world) {
  Camera* camera = Camera::main(run.engine().scene());
  if (!camera) return std::nullopt;
  Vec3 s = camera->worldToScreenPoint(world);
  return Vec2{s.x, s.y};
}

bool isOverInterface(LevelRun& run, Vec3 world) {
  UiSystem* ui = run.engine().scene().findService<UiSystem>();
  std::optional<Vec2> s = screenPoint(run, world);
  return ui && s && ui->isPointerOverInterface(*s);
}

bool isOverCancelButton(LevelRun& run, Vec3 world) {
  LevelUI* ui = run.manager() ? run.manager()->gameUI() : nullptr;
  std::optional<Vec2> s = screenPoint(run, world);
  return ui && s && ui->isPointOverCancelRouteButton(*s);
}
}  // namespace

// decide() puts only flights that can start at once among the options, so this counts those and
// leaves out the wait.
int Decision::safeFlights() const {
  return static_cast<int>(std::count_if(options.begin(), options.end(), [](const Option& o) { return !o.isWait(); }));
}

// `choices` maps a decision's index to the number of the option to take there in place of the one
// choose() picks, so a run can be played again with some decisions changed.
AutoPlayer::AutoPlayer(RoutePlanner& ways, const PlayStyle& style, std::map<int, int> choices,
                       const HazardTimeline* hazards)
    : ways_(ways), style_(style), choices_(std::move(choices)), hazards_(hazards) {}

// Called after a frame, it supplies the touch for the next one. A frame for which the stroke has
// no event pushes nothing.
void AutoPlayer::push(LevelRun& run) {
  if (std::optional<TouchEvent> e = drawing_->stroke.eventAt(run.frame() + 1)) run.engine().input().push(*e);
}

void AutoPlayer::afterFrame(LevelRun& run) {
  if (failure_ || !run.objects()) return;
  if (drawing_) {
    if (run.frame() < drawing_->stroke.lastFrame()) {
      push(run);
      return;
    }
    // The stroke's last event was pushed a frame ago and has been played by now, so the airplane's
    // path can be compared with the plan.
    checkDrawnRoute(run);
    drawing_.reset();
  }
  if (!run.isOver()) decide(run);
}

void AutoPlayer::checkDrawnRoute(LevelRun& run) {
  Airplane* airplane = airplanesOf(run)[static_cast<size_t>(drawing_->airplane)].get();
  const std::string name = airplane ? airplane->description() : "an airplane";
  const std::string target = airportsOf(run)[static_cast<size_t>(drawing_->target)]->object().name();
  const FollowFreePath* follower = airplane ? airplane->followFreePath.get() : nullptr;
  if (!airplane || !airplane->object().activeInHierarchy()) return;  // it crashed meanwhile: the run tells
  // The path must end at the dock that was aimed at: a route that was cut short or ends at another
  // airport counts as not taken.
  if (!follower || !follower->hasPath() || airportAwaiting(run, ways_, *airplane) != drawing_->target)
    failure_ = "the route drawn for " + name + " to " + target + " was not taken";
  else if (airplane->environmentCrashingEnabled)
    failure_ = "the route drawn for " + name + " to " + target + " runs into the scenery";
}

std::optional<Stroke> AutoPlayer::plannedStroke(LevelRun& run, int airplane, int from, const Option& option,
                                                int64_t firstFrame) {
  // A way number beyond the list gives no stroke. Only the upper bound is tested, so a waiting
  // option must not come here; the callers rule it out first.
  const std::vector<Way>& ways = ways_.ways(from, option.target);
  if (option.way >= static_cast<int>(ways.size())) return std::nullopt;
  const Way& way = ways[static_cast<size_t>(option.way)];
  Vec3 position = airplanesOf(run)[static_cast<size_t>(airplane)]->transform().position();
  const LevelGeometry::AirportWays& target = ways_.geometry().airports[static_cast<size_t>(option.target)];
  // Lifted over the airport; where the interface's cancel button lies there, over its approach instead.
  Vec3 lift = target.position;
  if (isOverCancelButton(run, {lift.x, ways_.geometry().flyHeight, lift.z})) lift = way.points.back();
  return strokeAlong(way, position, lift, firstFrame, ways_.geometry().flyHeight);
}

Traffic AutoPlayer::trafficNow(LevelRun& run, double now) const {
  Traffic traffic;
  WindField wind(run.grid());
  PathSelection* drawing = run.drawing();
  double base = drawing ? drawing->difficultyTimescale : 1;
  // The scale enters squared: a tick of 0.02 s with a scale of 1.5 makes 0.02 × 2.25 = 0.045 game
  // seconds a frame.
  double step = run.settings().fixedDt * base * base;
  // The player's airplanes by their index; freight airplanes, which fly scripted routes, after them.
  const auto& airplanes = airplanesOf(run);
  const auto& freight = run.objects()->freightAirplanes;
  // The numbers must agree with those in decide(), as flightsFor() removes an airplane from the
  // traffic by its index. With three player airplanes, the freight ones are numbered from 3.
  for (size_t i = 0; i < airplanes.size() + freight.size(); ++i) {
    Airplane* a = i < airplanes.size() ? airplanes[i].get() : freight[i - airplanes.size()].get();
    if (!a || !a->object().activeInHierarchy() || !a->followFreePath) continue;
    traffic.addAirplane(static_cast<int>(i), forecastOf(*a->followFreePath, a->transform().position(), now, step, wind));
  }
  traffic.setHazards(hazards_);
  return traffic;
}

// Gives at most one option for a way: the one with the shortest delay at which the flight meets
// nobody. A way that stays blocked for the whole range is dropped. `mustLeave` also admits
// airports where the airplane has nothing to deliver or collect.
std::vector<Option> AutoPlayer::flightsFor(LevelRun& run, int airplane, int from, bool mustLeave,
                                           const Traffic& traffic, double now) {
  std::vector<Option> flights;
  Airplane& a = *airplanesOf(run)[static_cast<size_t>(airplane)];
  const auto& airports = airportsOf(run);
  const LevelGeometry& geometry = ways_.geometry();
  PathSelection* drawing = run.drawing();
  double base = drawing ? drawing->difficultyTimescale : 1;
  double frame = run.settings().fixedDt;
  double step = frame * base * base;  // game seconds of a frame outside drawing
  WindField wind(run.grid());
  const FollowFreePath* follower = a.followFreePath.get();
  float speed = follower ? follower->speed : 1;
  // Which airports are taken, by an airplane standing there or one on its way.
  std::vector<int> standing(airports.size(), -1), awaited(airports.size(), -1);
  const auto& airplanes = airplanesOf(run);
  for (size_t i = 0; i < airplanes.size(); ++i) {
    Airplane* other = airplanes[i].get();
    // The airplane itself is left out, or its own dock would count as taken.
    if (!other || !other->object().activeInHierarchy() || static_cast<int>(i) == airplane) continue;
    if (int at = airportHolding(run, other); at >= 0) standing[static_cast<size_t>(at)] = static_cast<int>(i);
    if (int to = airportAwaiting(run, ways_, *other); to >= 0) awaited[static_cast<size_t>(to)] = static_cast<int>(i);
  }
  for (size_t b = 0; b < airports.size(); ++b) {
    Airport& target = *airports[b];
    // An airport another airplane is flying to is ruled out even when this one must leave.
    if (static_cast<int>(b) == from || awaited[b] >= 0) continue;
    // A loaded airplane goes to its own colour; an empty one goes wherever somebody is waiting,
    // whatever the colour.
    bool delivers = a.passengerCount > 0 && target.color == a.color;
    bool collects = a.passengerCount == 0 && waitingAt(target) > 0;
    if (!delivers && !collects && !mustLeave) continue;
    const Traffic* clear = &traffic;
    Traffic withoutHolder;
    if (int holder = standing[b]; holder >= 0) {
      // Taken by an airplane that is ready to leave: it is sent away before this one lands.
      if (stands_[static_cast<size_t>(holder)] != Stand::ready) continue;
      // The holder is removed from a copy, as it still counts as traffic for the other airports.
      // Once this flight is on its way, airportAwaiting() reports the airport and decide() sets
      // `mustLeave` for the holder.
      withoutHolder = traffic;
      withoutHolder.remove(holder);
      clear = &withoutHolder;
    }
    const std::vector<Way>& ways = ways_.ways(from, static_cast<int>(b));
    for (size_t w = 0; w < ways.size(); ++w) {
      Option option;
      option.target = static_cast<int>(b);
      option.way = static_cast<int>(w);
      std::optional<Stroke> stroke = plannedStroke(run, airplane, from, option, run.frame() + 1);
      if (!stroke) continue;
      std::vector<Vec3> route = routeOfStroke(geometry.airports[static_cast<size_t>(from)].takeoff, *stroke,
                                              geometry.airports[b].landing);
      // The world runs slowed while the stroke is drawn; the airplane leaves as the finger lifts.
      double leaves = now + step + static_cast<double>(stroke->frames() - 1) * frame * base * 0.1;
      // Frames spent drawing count a tenth: a stroke of 31 frames at 0.02 s and scale 1 takes 30 ×
      // 0.02 × 0.1 = 0.06 s, so with one normal step the flight leaves 0.08 s from now.
      Forecast flight(leaves, step, flyAlong(route, 0, 0, speed, step, wind));
      for (double delay = 0; delay <= latestDelay; delay += delayStep) {
        Forecast later = flight.delayed(delay);
        if (clear->firstMeeting(later, airplane, now)) continue;
        // Matters only for a flight that starts now, since a delayed one is not drawn yet. Another
        // airplane too close to the first touch would be picked up in place of this one.
        if (delay == 0 && clear->clearanceAt(stroke->points.front(), now, airplane) < selectionMargin) continue;
        option.delay = delay;
        option.arrival = later.end();
        flights.push_back(option);
        break;
      }
    }
  }
  // Soonest landing first; passengers waiting where it lands count, since it boards them next.
  auto key = [&](const Option& o) {
    double waiting = std::min(waitingAt(*airports[static_cast<size_t>(o.target)]), a.capacity());
    // Half a second is credited for each waiting passenger, up to the capacity: landing at 20 with
    // three waiting gives 18.5 and beats landing at 19 with none. The million puts delayed flights
    // behind those that can start now, so the first entry tells choose() whether any can.
    return (o.delay > 0 ? 1e6 : 0) + o.arrival - 0.5 * waiting;
  };
  // Stable, so that equal flights keep the order of airports and ways and the same situation gives
  // the same choice.
  std::stable_sort(flights.begin(), flights.end(), [&](const Option& x, const Option& y) { return key(x) < key(y); });
  return flights;
}

Option AutoPlayer::choose(LevelRun& run, int airplane, int from, bool mustLeave, const std::vector<Option>& flights,
                          double now) {
  Airplane& a = *airplanesOf(run)[static_cast<size_t>(airplane)];
  Airport& airport = *airportsOf(run)[static_cast<size_t>(from)];
  auto wait = [](double seconds) {
    Option o;
    // Even when the way is clear only after 6 s, the airplane is looked at again within 3 s, as
    // the traffic may have changed.
    o.waitSeconds = std::clamp(seconds, 0.1, 3.0);
    return o;
  };
  // The list is sorted with immediate flights first, so a delay on the first entry means that none
  // can start now.
  const Option* now_ = !flights.empty() && flights.front().delay == 0 ? &flights.front() : nullptr;
  double clearIn = !flights.empty() ? flights.front().delay : 0.5;
  // Full, or in the way of an arrival: there is nothing to gain by staying, so it leaves at once
  // or when the way clears.
  if (mustLeave || a.isFull()) return now_ ? *now_ : wait(clearIn);
  if (a.passengerCount > 0) {
    // Partly loaded: it stays if the next passenger of its colour comes soon enough for the play
    // style. The extra 0.05 s makes sure the passenger is there when it looks again.
    double next = secondsToNextPassenger(airport, a.color);
    if (next <= style_.waitForPassengerSeconds) return wait(next + 0.05);
    return now_ ? *now_ : wait(clearIn);
  }
  double next = secondsToNextPassenger(airport, nullptr);
  // Empty: any colour will do. The cap of 1 s also covers an airport that makes no passengers,
  // where `next` is infinite.
  if (next <= style_.waitEmptySeconds || flights.empty()) return wait(std::min(next + 0.05, 1.0));
  return now_ ? *now_ : wait(clearIn);
}

void AutoPlayer::decide(LevelRun& run) {
  const auto& airplanes = airplanesOf(run);
  const auto& airports = airportsOf(run);
  // Runs on the first call and whenever the number of airplanes changes; what was remembered by
  // index would then belong to the wrong airplane.
  if (memory_.size() != airplanes.size()) memory_.assign(airplanes.size(), Memory{});
  double now = run.engine().clock().time();

  // Which airports are taken or awaited: a change there is news for every airplane on the ground.
  uint64_t traffic = 1469598103934665603ULL;
  std::vector<int> holding(airplanes.size(), -1), awaiting(airplanes.size(), -1);
  for (size_t i = 0; i < airplanes.size(); ++i) {
    Airplane* a = airplanes[i].get();
    if (a && a->object().activeInHierarchy()) {
      holding[i] = airportHolding(run, a);
      awaiting[i] = airportAwaiting(run, ways_, *a);
    }
    // Both lists are folded into one number, so a later frame can see a change in a single
    // comparison. Adding 2 turns the -1 for "none" into 1 before the cast to unsigned.
    traffic = (traffic ^ static_cast<uint64_t>(holding[i] + 2)) * 1099511628211ULL;
    traffic = (traffic ^ static_cast<uint64_t>(awaiting[i] + 2)) * 1099511628211ULL;
  }

  // Ready: standing at an airport loaded, or empty with nothing left to board there.
  stands_.assign(airplanes.size(), Stand::elsewhere);
  for (size_t i = 0; i < airplanes.size(); ++i) {
    if (holding[i] < 0) continue;
    Airplane& a = *airplanes[i];
    Airport& airport = *airports[static_cast<size_t>(holding[i])];
    using P = Airport::AirplaneProcedure;
    // During reload an airplane is held back only while it has room and somebody it can take. In a
    // procedure state other than reload or ready it also counts as boarding and gets no decision.
    bool boarding = airport.airplaneState == P::reload && !a.isFull() && canBoard(airport, a);
    bool ready = airport.airplaneState == P::ready || (airport.airplaneState == P::reload && !boarding);
    stands_[i] = ready ? Stand::ready : Stand::boarding;
  }

  // Built when the first airplane with news needs it and then shared, since nothing moves during
  // this call.
  std::optional<Traffic> table;
  for (size_t i = 0; i < airplanes.size(); ++i) {
    if (stands_[i] != Stand::ready) continue;
    Airplane& a = *airplanes[i];
    int from = holding[i];
    // Another airplane is on its way to this dock, so this one has to clear it.
    bool mustLeave = std::find(awaiting.begin(), awaiting.end(), from) != awaiting.end();
    Memory& m = memory_[i];
    // An airplane is reconsidered when its own state or the traffic has changed or its wait is
    // over; otherwise a new decision would be recorded every frame.
    bool news = m.airport != from || m.passengers != a.passengerCount || m.color != a.color || m.traffic != traffic ||
                now >= m.waitUntil;
    if (!news) continue;
    m.airport = from;
    m.passengers = a.passengerCount;
    m.color = a.color;
    m.traffic = traffic;

    // Only direct ways count. With none to an airport of its colour the load could not be
    // delivered from here, so the run is given up with a message.
    if (a.passengerCount > 0) {
      bool joined = false;
      for (size_t b = 0; b < airports.size() && !joined; ++b)
        joined = static_cast<int>(b) != from && airports[b]->color == a.color &&
                 !ways_.ways(from, static_cast<int>(b)).empty();
      if (!joined) {
        failure_ = a.description() + " carries passengers that no route joins " + airports[static_cast<size_t>(from)]->object().name() +
                   " to an airport of their colour";
        return;
      }
    }

    if (!table) table = trafficNow(run, now);
    std::vector<Option> flights = flightsFor(run, static_cast<int>(i), from, mustLeave, *table, now);
    Option best = choose(run, static_cast<int>(i), from, mustLeave, flights, now);

    Decision decision;
    decision.index = static_cast<int>(decisions_.size());
    decision.frame = run.frame();
    decision.airplane = static_cast<int>(i);
    // The flights that can start now come first, in sorted order, and the wait is last, so there
    // is always at least one option.
    for (const Option& o : flights)
      if (o.delay == 0) decision.options.push_back(o);
    Option waiting = best.isWait() ? best : Option{};
    if (!best.isWait()) waiting.waitSeconds = 0.5;
    decision.options.push_back(waiting);
    // A flight picked by choose() is the first of the sorted list, hence 0.
    decision.chosen = best.isWait() ? static_cast<int>(decision.options.size()) - 1 : 0;
    // A number out of range is pulled back to the nearest option: with three options, 7 becomes 2,
    // the wait.
    if (auto it = choices_.find(decision.index); it != choices_.end())
      decision.chosen = std::clamp(it->second, 0, static_cast<int>(decision.options.size()) - 1);
    const Option chosen = decision.options[static_cast<size_t>(decision.chosen)];
    decisions_.push_back(std::move(decision));

    if (chosen.isWait()) {
      m.waitUntil = now + chosen.waitSeconds;
      continue;
    }
    std::optional<Stroke> stroke = plannedStroke(run, static_cast<int>(i), from, chosen, run.frame() + 1);
    if (!stroke) continue;
    if (isOverInterface(run, stroke->points.front())) {
      // The decision stays recorded with `drew` unset, and the airplane is asked again a quarter
      // of a second later.
      m.waitUntil = now + 0.25;  // the interface takes the touch there for now (the level's opening screen)
      continue;
    }
    // If the airplane is still standing here half a second later, it is decided on again even
    // without other news.
    m.waitUntil = now + 0.5;
    decisions_.back().drew = true;
    drawing_ = Drawing{*stroke, static_cast<int>(i), chosen.target};
    strokes_.push_back(*stroke);
    // The stroke was planned to begin on the next frame, so its first event has to go out now;
    // afterFrame() sends the rest.
    push(run);
    return;  // one finger: the others wait for this stroke
  }
}
