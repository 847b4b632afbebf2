#include "routes/path_selection.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics/raycast.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_system.h"
#include "routes/cylinder_line_renderer.h"
#include "routes/free_path_renderer.h"
#include "routes/list_methods.h"
#include "routes/multi_input.h"


namespace {
constexpr float minPointSpacing = 1;  // world units between drawn points
constexpr int shortestFlownPart = 7;  // a cut route of 6 points or fewer is flown as 7 points on a line
}  // namespace

PathSelection::PathSelection() {
  // Sized once: drawing a route never allocates.
  path_->reserve(pathMaxLength);
  flownPart_->reserve(pathMaxLength);
  smoothedPart_->reserve(pathMaxLength);
  shownPath_.sublists.reserve(3);
  shownPath_.blendIndicies = blendIndicies;
  finalPoints_.reserve(2 * pathMaxLength);
  finalPath_.sublists.reserve(3);
  finalPath_.blendIndicies = blendIndicies;
}

std::shared_ptr<PointList>& PathSelection::spareBuffer(std::shared_ptr<PointList> (&pair)[2]) {
  for (const Multilist::Part& part : finalPath_.sublists)
    if (part == pair[0]) return pair[1];
  return pair[0];
}

void PathSelection::setPathStart(std::span<const Vec3> points) {
  // An empty list has no end to join the drawn points to; it stands for no take-off path.
  hasPathStart_ = !points.empty();
  if (points.data() == pathStart_->data()) return;
  pathStart_ = spareBuffer(pathStartBuffers_);
  pathStart_->assign(points.begin(), points.end());
}

void PathSelection::setPathEnd(std::span<const Vec3> points) {
  hasPathEnd_ = !points.empty();
  if (points.data() == pathEnd_->data()) return;
  pathEnd_ = spareBuffer(pathEndBuffers_);
  pathEnd_->assign(points.begin(), points.end());
}

float PathSelection::timeScaleNow() const {
  float base = difficultyTimescale;
  switch (timeControl) {
    case TimeControl::fast: return base * 8;
    case TimeControl::normal: return pathStarted ? base * 0.1f : base * base;
    case TimeControl::aBitSlow: return base * 0.4f;
    case TimeControl::slow: return base * 0.1f;
    case TimeControl::verySlow: return base * 0.02f;
  }
  return base;
}

void PathSelection::updateTimeScale() { engine().clock().setTimeScale(timeScaleNow()); }

void PathSelection::setTimeControl(TimeControl control) {
  timeControl = control;
  updateTimeScale();
}

void PathSelection::setPaused(bool paused) {
  setEnabled(!paused);
  if (!paused) return;
  // The finger's lift may come while paused, when no touch is read: a stroke left open would hold the slow motion
  // and the drawing finger past the pause, so it is cancelled here.
  if (pathStarted) stopPath(true);
  currentFingerId.reset();
  engine().clock().setTimeScale(difficultyTimescale);
}

void PathSelection::onDestroy() {
  // The time scale is the level's: the next scene starts at normal speed.
  engine().clock().setTimeScale(1);
}

void PathSelection::update() {
  handleTouches();
  updateTimeScale();
}

std::optional<Vec3> PathSelection::flightPointForScreen(Vec2 screen) const {
  std::optional<Raycast> ray = Raycast::screenRaycast(scene(), screen);
  if (!ray) return std::nullopt;
  return ray->planeHit(Plane(math::up, Vec3{0, flyHeight, 0}));
}

void PathSelection::handleTouches() {
  const Input& input = engine().input();
  int count = MultiInput::touchCount(input);
  for (int i = 0; i < count; ++i) {
    Touch touch = MultiInput::getTouch(input, i);
    // A finger that came down on the interface (a button, a panel, the dim behind a screen) belongs to it until it
    // lifts: it draws nothing, and neither holds nor blocks the drawing finger.
    auto onInterface = std::find(interfaceFingers_.begin(), interfaceFingers_.end(), touch.fingerId);
    if (onInterface != interfaceFingers_.end()) {
      if (touch.phase != TouchPhase::began) {
        if (touch.phase == TouchPhase::ended || touch.phase == TouchPhase::cancelled) interfaceFingers_.erase(onInterface);
        continue;
      }
      interfaceFingers_.erase(onInterface);  // down again: its lift went by while paused
    }
    if (currentFingerId && touch.fingerId != *currentFingerId) continue;
    if (touch.phase == TouchPhase::began && isOverInterface(touch.position)) {
      interfaceFingers_.push_back(touch.fingerId);
      continue;
    }
    std::optional<Vec3> point = flightPointForScreen(touch.position);
    if (!point) continue;
    switch (touch.phase) {
      case TouchPhase::began:
        tapStart(*point);
        currentFingerId = touch.fingerId;
        return;
      case TouchPhase::moved:
        if (!currentFingerId) continue;
        // Every position the finger passed this frame, so a route has the same points at any frame rate.
        for (Vec2 passed : touch.passedPositions)
          if (std::optional<Vec3> passedPoint = flightPointForScreen(passed)) tapMove(*passedPoint);
        return;
      case TouchPhase::ended:
      case TouchPhase::cancelled:
        if (!currentFingerId) continue;
        tapEnd();
        currentFingerId.reset();
        return;
      case TouchPhase::stationary:
        return;
    }
  }
}

bool PathSelection::isOverInterface(Vec2 screen) const {
  UiSystem* ui = scene().findService<UiSystem>();
  return ui && ui->isPointerOverInterface(screen);
}

void PathSelection::tapStart(Vec3 point) {
  clearRoute();
  setWarningColor(false);
  pathStarted = true;
  bool accepted = true;
  callbacks_.forEach([&](Callback& c) { accepted = c.shouldStartPath(*this, point) && accepted; });
  pathStarted = accepted;
  if (pathStarted) newPoint(point);
}

PathSelection::PathAction PathSelection::newPoint(Vec3 point) {
  PointList& path = *path_;
  if (!path.empty() && math::distance(point, path.back()) < minPointSpacing) return PathAction::none;
  if (static_cast<int>(path.size()) < maxDrawnPoints) {
    path.push_back(point);
  } else {
    // The length in points stays fixed; the tail is stretched towards the finger.
    size_t n = path.size();
    Vec3 a = path[n - 4];
    path[n - 3] = a + (point - a) * 0.33f;
    path[n - 2] = a + (point - a) * 0.66f;
    path[n - 1] = point;
  }
  return PathAction::add;
}

void PathSelection::tapMove(Vec3 point) {
  if (!pathStarted) return;
  if (newPoint(point) != PathAction::add) return;
  bool hasCollision = false;
  bool collides = false;
  callbacks_.forEach([&](Callback& c) {
    c.pathMoved(*this, point, hasCollision);
    collides = collides || hasCollision;
  });

  int lastIndex = static_cast<int>(path_->size()) - 1;
  if (collides && !firstPathWarningIndex) {
    setWarningColor(true);
    firstPathWarningIndex = lastIndex;
  }
  // Pulled back before the point where the warning began: the route is clear again.
  if (firstPathWarningIndex && lastIndex < *firstPathWarningIndex) {
    firstPathWarningIndex.reset();
    setWarningColor(false);
  }
  rebuildFinalPath();
  showFinalPath();
}

void PathSelection::tapEnd() {
  bool accepted = true;
  callbacks_.forEach([&](Callback& c) { accepted = c.shouldAcceptPath(*this) && accepted; });
  if (clearPathOnTapEnd) stopPath(!accepted);
}

void PathSelection::stopPath(bool cancelled) {
  callbacks_.forEach([&](Callback& c) {
    if (cancelled)
      c.pathCancelled(*this);
    else
      c.pathEnded(*this);
  });
  clearRoute();
}

void PathSelection::redrawPath() {
  rebuildFinalPath();
  if (finalPath_.count() > 1) showFinalPath();
}

bool PathSelection::ribbonIsShown() const {
  FreePathRenderer* ribbon = freePathRenderer.get();
  return ribbon && ribbon->object().activeInHierarchy();
}

void PathSelection::setWarningColor(bool warning) {
  if (FreePathRenderer* ribbon = freePathRenderer.get()) ribbon->setWarningColor(warning);
  if (CylinderLineRenderer* tube = cylinderLineRenderer.get()) tube->setWarningColor(warning);
}

void PathSelection::clearRoute() {
  path_->clear();
  if (ribbonIsShown()) freePathRenderer->clearPath();
  if (CylinderLineRenderer* tube = cylinderLineRenderer.get()) tube->clearPath();
  finalPath_.sublists.clear();
  shownPath_.sublists.clear();
  firstPathWarningIndex.reset();  // the next stroke warns afresh
  pathStarted = false;
  hasPathStart_ = hasPathEnd_ = false;
}

void PathSelection::rebuildFinalPath() {
  finalPath_.sublists.clear();
  const PointList& path = *path_;
  if (path.size() < 3) return;
  PointList& flown = *flownPart_;
  flown.assign(path.begin(), path.end());
  if (hasPathStart_) {
    finalPath_.add(pathStart_);
    // Drop the drawn points before the place where the take-off path ends.
    int from = ListMethods::closestPointIndex(flown, pathStart_->back(), 0.1f);
    if (from > 0) flown.erase(flown.begin(), flown.begin() + from);
  }
  if (hasPathEnd_) {
    // The negative weight favours the latest drawn point near the landing path's start.
    int to = ListMethods::closestPointIndex(flown, pathEnd_->front(), -0.1f);
    if (to >= 0) flown.resize(static_cast<size_t>(to) + 1);
  }
  if (static_cast<int>(flown.size()) < shortestFlownPart) {
    Vec3 first = path.front(), last = path.back();
    flown.clear();
    for (int k = 1; k <= shortestFlownPart; ++k)
      flown.push_back(math::lerpUnclamped(first, last, static_cast<float>(k) / shortestFlownPart));
  }
  finalPath_.add(flownPart_);
  if (hasPathEnd_) finalPath_.add(pathEnd_);
}

void PathSelection::smoothShownPath() {
  // Two passes of a 1-2-1 filter over the drawn part, its ends held: each kink is spread over a few points.
  PointList& smooth = *smoothedPart_;
  smooth.assign(flownPart_->begin(), flownPart_->end());
  for (int pass = 0; pass < 2; ++pass) {
    if (smooth.size() < 3) break;
    Vec3 before = smooth[0];
    for (size_t i = 1; i + 1 < smooth.size(); ++i) {
      Vec3 here = smooth[i];
      smooth[i] = (before + here * 2.0f + smooth[i + 1]) * 0.25f;
      before = here;
    }
  }
  shownPath_.sublists.clear();
  for (const Multilist::Part& part : finalPath_.sublists)
    shownPath_.add(part == flownPart_ ? Multilist::Part(smoothedPart_) : part);
}

void PathSelection::showFinalPath() {
  if (firstPathWarningIndex) smoothShownPath();
  const Multilist& shown = shownPath();
  if (ribbonIsShown()) freePathRenderer->drawPath(shown);
  if (CylinderLineRenderer* tube = cylinderLineRenderer.get()) {
    shown.toArray(finalPoints_);
    tube->drawLine(finalPoints_);
  }
}
