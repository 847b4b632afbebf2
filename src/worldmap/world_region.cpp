/*
 * Answers questions about a region, switches its look and builds the ribbon round its edge.
 * Availability and unlocking are passed on to optional components, and a missing one simply means
 * that nothing happens. The ribbon is made on demand: showMesh asks for a mesh, which walks the
 * outer sides of the tiles and pushes each corner outwards. It does not follow later changes, so
 * showMesh has to run again after the tiles or the border width change.
 */
#include "worldmap/world_region.h"

#include <limits>

#include "anim/greyscale_animation.h"
#include "anim/material_animation.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "progress/world_info.h"
#include "routes/flight_path_animation.h"
#include "routes/hex_tile.h"
#include "worldmap/level_cube.h"
#include "worldmap/world_region_unlock_animation.h"

namespace {
// regionName returns a reference, so a region without a world needs a string that outlives the
// call.
const std::string noName;
}

const std::string& WorldRegion::regionName() const { return world ? world->regionName : noName; }

int WorldRegion::totalStars() const { return world ? world->starCount() : 0; }

// Compares addresses: an equal copy of the level does not count. Empty cube entries are skipped.
bool WorldRegion::containsLevel(const LevelInfo* level) const {
  for (const Ref<LevelCube>& cube : levelCubes)
    if (cube && cube->level == level) return true;
  return false;
}

bool WorldRegion::canUnlock() const { return regionUnlockAnimation.get() != nullptr; }

void WorldRegion::prepareForUnlock() {
  if (WorldRegionUnlockAnimation* unlock = regionUnlockAnimation.get()) unlock->prepareForUnlock();
}

// Without an unlock animation the routine ends at once, so a caller can await it without asking
// canUnlock first.
Routine WorldRegion::unlockAnimationRoutine() {
  if (WorldRegionUnlockAnimation* unlock = regionUnlockAnimation.get()) co_await unlock->unlockRoutine();
}

void WorldRegion::setAvailable(bool available) {
  if (FlightPathAnimation* path = flightPath.get()) path->object().setActive(available);
  if (available) return;
  if (GreyscaleAnimation* grey = greyscaleAnimation.get()) grey->setGreyAmount(1);
}

Vec3 WorldRegion::calculateCenterPoint() const {
  Vec3 sum{0, 0, 0};
  int count = 0;
  for (const Ref<HexTile>& tile : tiles)
    if (HexTile* t = tile.get()) {
      sum += t->gridPoint.worldPoint();
      ++count;
    }
  // Guards the division: with no tiles the centre is the origin. Extended tiles do not pull on it.
  return count ? sum / static_cast<float>(count) : sum;
}

float WorldRegion::distanceToRegion(Vec3 point) const {
  float best = std::numeric_limits<float>::infinity();
  for (const auto* list : {&tiles, &extendedTiles})
    for (const Ref<HexTile>& tile : *list)
      if (HexTile* t = tile.get()) best = std::min(best, math::distance(point, t->transform().position()));
  return best;
}

// One of two independent switches. With showBorder off, a later setBorderVisible(true) is
// remembered but draws nothing until showBorder is on again.
void WorldRegion::setShowBorder(bool show) {
  showBorder_ = show;
  applyBorder();
}

void WorldRegion::setBorderVisible(bool visible) {
  borderVisible_ = visible;
  applyBorder();
  if (MaterialAnimation* grow = object().getComponent<MaterialAnimation>()) {
    // Only a switch from off to on restarts the growth; repeated calls with true let it run on.
    if (visible && !grow->enabled()) grow->progress = 0;  // it grows in afresh each time it shows
    grow->setEnabled(visible);
  }
}

void WorldRegion::applyBorder() {
  if (MeshRenderer* outline = object().getComponent<MeshRenderer>()) outline->setEnabled(borderVisible_ && showBorder_);
}

bool WorldRegion::tileExistsAtPoint(GridPoint point) const {
  for (const Ref<HexTile>& tile : tiles)
    if (HexTile* t = tile.get(); t && t->gridPoint == point) return true;
  return false;
}

// A side counts as outer when no tile of the region lies across it. Two adjoining hexagons have 12
// sides and lose the shared one on each, which leaves 10 edges.
std::vector<WorldRegion::Edge> WorldRegion::calculateEdges() const {
  std::vector<Edge> edges;
  for (const Ref<HexTile>& tile : tiles) {
    HexTile* t = tile.get();
    if (!t) continue;
    for (Direction d : DirectionMethods::allDirections())
      if (!tileExistsAtPoint(t->gridPoint.pointInDirection(d))) edges.push_back(edgeForDirection(t->gridPoint, d));
  }
  return edges;
}

// Runs clockwise along the side. With directions numbered clockwise, side 2 goes from corner 0 to
// corner 1 and side 3 from corner 1 to corner 2, so one side ends where the next begins.
WorldRegion::Edge WorldRegion::edgeForDirection(GridPoint point, Direction direction) const {
  Direction before = DirectionMethods::turnCounterClockwise(direction);
  Edge edge;
  edge.start = {point.cornerPoint(DirectionMethods::turnCounterClockwise(before)), firstNormalForDirection(point, direction)};
  edge.end = {point.cornerPoint(before), secondNormalForDirection(point, direction)};
  return edge;
}

namespace {
// From the middle of the tile and its neighbour towards `d` (or the tile's own middle when that neighbour is not
// the region's) to the corner: where the outline turns round a neighbouring tile, both edges point away from it.
Vec3 normalFrom(const WorldRegion& region, GridPoint point, Direction towards, Vec3 corner) {
  GridPoint neighbour = point.pointInDirection(towards);
  Vec3 center = region.tileExistsAtPoint(neighbour) ? (point.worldPoint() + neighbour.worldPoint()) * 0.5f
                                                    : point.worldPoint();
  return math::normalized(corner - center);
}
}  // namespace

// The start corner is shared with the side before this one, the end corner with the side after it,
// so each normal looks at the neighbour across that side. Two edges that meet in a corner thus get
// the same normal, and their ribbon pieces join without a gap.
Vec3 WorldRegion::firstNormalForDirection(GridPoint point, Direction direction) const {
  Direction before = DirectionMethods::turnCounterClockwise(direction);
  return normalFrom(*this, point, before, point.cornerPoint(DirectionMethods::turnCounterClockwise(before)));
}

Vec3 WorldRegion::secondNormalForDirection(GridPoint point, Direction direction) const {
  return normalFrom(*this, point, DirectionMethods::turnClockwise(direction),
                    point.cornerPoint(DirectionMethods::turnCounterClockwise(direction)));
}

Mesh WorldRegion::generateMesh() const {
  Mesh mesh;
  mesh.name = "Region outline";
  std::vector<uint32_t>& triangles = mesh.triangles(0);
  float w = borderWidth;
  auto add = [&](Vec3 p, float u) {
    // The index is the vertex count before the push, so it must be taken first. Vertices are not
    // shared: the second edge uses 6 to 11.
    triangles.push_back(static_cast<uint32_t>(mesh.vertices.size()));
    mesh.vertices.push_back(p);
    mesh.normals.push_back(math::up);
    mesh.uv.push_back({u, 0});
  };
  for (const Edge& e : calculateEdges()) {
    Vec3 s = e.start.position, t = e.end.position;
    // The width is measured along the corner normals, not square to the edge.
    Vec3 so = s + e.start.normal * w, to = t + e.end.normal * w;
    // Both triangles turn the same way round; swapping two corners in one would make it face down
    // while the other faces up, or the reverse.
    add(s, 0);
    add(to, 1);
    add(t, 0);
    add(so, 1);
    add(to, 1);
    add(s, 0);
  }
  mesh.markChanged();
  return mesh;
}

// Reuses the renderer if there is one, so calling again replaces the mesh and keeps the renderer's
// other settings.
void WorldRegion::showMesh() {
  MeshRenderer* renderer = object().getComponent<MeshRenderer>();
  if (!renderer) renderer = &object().addComponent<MeshRenderer>();
  renderer->mesh = std::make_shared<Mesh>(generateMesh());
}
