/*
 * Builds flat arrow meshes and lays one piece per tile along a path, from the second tile on.
 * useDefaultArrows() shapes each piece in a fixed pose and wraps it in a Template. drawPath()
 * picks a piece by the angle between the ways in and out and counts the 60° turns from that pose,
 * then place() instantiates it and records it in arrowSegments. clearPath() destroys what is
 * recorded there, and drawPath() starts with it, so a new path replaces the old one. A pose and
 * its turn formula must change together.
 */
#include "routes/hex_path_renderer.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace {
constexpr float ribbonWidth = 1.6f;

// Unit vector from a tile's centre towards its neighbour in `d`, on the ground plane.
Vec3 towards(Direction d) {
  // Any tile would serve, as the world offset to a neighbour is the same from odd and even rows.
  GridPoint centre{0, 0};
  return math::normalized(centre.pointInDirection(d).worldPoint() - centre.worldPoint());
}

// Neighbouring centres are xdiff apart and the shared edge lies halfway, 5.826 from each.
Vec3 edgeMiddle(Direction d) { return towards(d) * (GridPoint::xdiff / 2); }

// A flat strip of constant width along the points, facing up.
void addRibbon(Mesh& mesh, const std::vector<Vec3>& points) {
  // Indices start after the vertices already present, so several shapes can share one mesh.
  auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // The direction at a point runs from its predecessor to its successor; at either end the
    // missing one is replaced by the point itself.
    Vec3 along = points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1];
    Vec3 side = math::normalized(glm::cross(Vec3{0, 1, 0}, along)) * (ribbonWidth / 2);
    mesh.vertices.push_back(points[i] - side);
    mesh.vertices.push_back(points[i] + side);
  }
  std::vector<uint32_t>& t = mesh.triangles(0);
  for (uint32_t i = 0; i + 1 < points.size(); ++i) {
    uint32_t a = base + 2 * i;
    // Each point added two vertices, so a and a + 1 are one cross-section and a + 2 and a + 3 the
    // next. Both triangles wind the same way.
    t.insert(t.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
}

std::vector<Vec3> curve(Vec3 from, Vec3 through, Vec3 to, int steps = 12) {
  std::vector<Vec3> out;
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    // A quadratic Bézier curve: it starts at `from` and ends at `to` but is only drawn towards
    // `through`. Halfway it is at from/4 + through/2 + to/4.
    out.push_back(math::lerpUnclamped(math::lerpUnclamped(from, through, t), math::lerpUnclamped(through, to, t), t));
  }
  return out;
}

void addArrowHead(Mesh& mesh, Vec3 tip, Vec3 direction) {
  // `direction` must have unit length for the head to be 2.2 long; its base is 3.6 wide against
  // the ribbon's 1.6.
  Vec3 back = tip - direction * 2.2f;
  Vec3 side = math::normalized(glm::cross(Vec3{0, 1, 0}, direction)) * 1.8f;
  auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {tip, back - side, back + side});
  mesh.triangles(0).insert(mesh.triangles(0).end(), {base, base + 1, base + 2});
}

Template pieceTemplate(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  mesh->name = name;
  // The normals are sized from the vertices, so the geometry must be complete before this call.
  mesh->normals.assign(mesh->vertices.size(), Vec3{0, 1, 0});
  mesh->markChanged();
  // The recipe holds its own handles to mesh and material, which keeps them alive after
  // useDefaultArrows() returns.
  return Template(name, [mesh, material](SceneObject& root) {
    MeshRenderer& r = root.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.setSharedMaterial(material);
    r.castShadows = false;
  });
}
}  // namespace

void HexPathRenderer::useDefaultArrows(Color color) {
  auto material = Material::create(shaders::transparent, color, "path arrow");
  material->renderQueue = static_cast<int>(RenderQueue::transparent);
  Vec3 centre{0, 0, 0};
  auto straight = std::make_shared<Mesh>();
  addRibbon(*straight, curve(edgeMiddle(Direction::southWest), centre, edgeMiddle(Direction::northEast)));
  auto sharp = std::make_shared<Mesh>();
  addRibbon(*sharp, curve(edgeMiddle(Direction::north), centre, edgeMiddle(Direction::northEast)));
  auto gentle = std::make_shared<Mesh>();
  addRibbon(*gentle, curve(edgeMiddle(Direction::northWest), centre, edgeMiddle(Direction::northEast)));
  auto back = std::make_shared<Mesh>();
  {
    // The two lanes run 1.4 to either side of the edge's middle. With the control point at 0.1 of
    // the edge vector, the loop turns at 0.25 + 0.05 + 0.25 = 0.55 of the way from the centre to
    // the edge.
    Vec3 in = towards(Direction::southWest), across = glm::cross(Vec3{0, 1, 0}, in) * 1.4f;
    Vec3 edge = edgeMiddle(Direction::southWest);
    addRibbon(*back, curve(edge - across, edge * 0.1f, edge + across));
  }
  auto end = std::make_shared<Mesh>();
  {
    Vec3 from = edgeMiddle(Direction::northEast), tip = edgeMiddle(Direction::southWest) * 0.3f;
    Vec3 direction = math::normalized(tip - from);
    // The ribbon stops 2.0 behind the tip while the head reaches back 2.2, so they overlap and
    // leave no gap.
    addRibbon(*end, {from, tip - direction * 2.0f});
    addArrowHead(*end, tip, direction);
  }
  arrowStraight = pieceTemplate("arrow straight", straight, material);
  arrowTurn1 = pieceTemplate("arrow turn 1", sharp, material);
  arrowTurn2 = pieceTemplate("arrow turn 2", gentle, material);
  arrowTurnBack = pieceTemplate("arrow turn back", back, material);
  arrowEnd = pieceTemplate("arrow end", end, material);
}

void HexPathRenderer::clearPath() {
  // A piece destroyed elsewhere leaves an empty handle, which is skipped.
  for (Ref<SceneObject>& piece : arrowSegments)
    if (SceneObject* p = piece.get()) p->destroy();
  arrowSegments.clear();
}

void HexPathRenderer::place(const Template& piece, GridPoint at, int turns) {
  Vec3 position = at.worldPoint() + Vec3{0, height, 0};
  Quat rotation = math::euler(0, static_cast<float>(turns) * 60, 0);
  SceneObject& made = scene().instantiate(piece, position, rotation, &transform());
  arrowSegments.emplace_back(made);
}

void HexPathRenderer::drawPath(std::span<const GridPoint> path) {
  clearPath();
  // Only tiles with both a predecessor and a successor are handled here; the last one gets its end
  // piece after the loop.
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    GridPoint p = path[i];
    if (!p.isNeighbour(path[i + 1])) {
      Log::error("Invalid path: not connected at " + std::to_string(i), &object());
      throw std::logic_error("Invalid path: not connected");
    }
    Direction a = p.directionToNeighbour(path[i - 1]);
    Direction b = p.directionToNeighbour(path[i + 1]);
    // a and b are the edges leading back and onward, and their distance picks the piece: 3 is
    // straight on, 0 means the path returns the way it came.
    switch (GridPoint::minimumTurnsRequiredBetween(a, b)) {
      case 3:
        // northEast has the highest count to north, 5, so the difference equals the clockwise
        // turns from northEast to b. For b = south it is |3 − 5| = 2, or 120°.
        place(arrowStraight, p, GridPoint::clockwiseTurnsRequiredBetween(b, Direction::northEast));
        break;
      case 2: {
        // The unturned piece has northEast two steps clockwise of northWest, so x must be the more
        // clockwise edge. From north to southEast x is southEast, one turn.
        Direction x = a == DirectionMethods::turnCounterClockwise(b, 2) ? b : a;
        place(arrowTurn2, p, GridPoint::clockwiseTurnsRequiredBetween(x, Direction::northEast));
        break;
      }
      case 1: {
        // Here the pose is fitted by its north end, so x is the less clockwise edge. The minus
        // sign undoes x's turns to north: northEast gives −5, the same pose as +1.
        Direction x = a == DirectionMethods::turnClockwise(b, 1) ? b : a;
        place(arrowTurn1, p, -GridPoint::clockwiseTurnsRequiredBetween(x, Direction::north));
        break;
      }
      default:
        // The turn-back opens at southWest, three steps from northEast, hence the + 3. For a =
        // southWest that makes 3 + 3 = 6, a full circle.
        place(arrowTurnBack, p, GridPoint::clockwiseTurnsRequiredBetween(a, Direction::northEast) + 3);
        break;
    }
  }
  // A path of two tiles gets only the end piece, and a shorter one gets nothing.
  if (path.size() >= 2) {
    GridPoint last = path.back();
    Direction a = last.directionToNeighbour(path[path.size() - 2]);
    place(arrowEnd, last, GridPoint::clockwiseTurnsRequiredBetween(a, Direction::northEast));
  }
}
