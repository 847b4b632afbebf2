/*
 * Builds a slice of a disc as a triangle mesh and hands it to a MeshGraphic. setRange stores the
 * new ends, generateMesh fills the vertex, normal and index arrays, and updateMesh copies them to
 * the renderer or hides it. The rim points and the face list are cached by the number of
 * components, so a moving edge costs only new vertices and normals.
 */
#include "hud/clock_sector.h"

#include <cmath>

#include "engine/render/mesh.h"
#include "engine/scene_object.h"
#include "engine/ui/mesh_graphic.h"

MeshGraphic* ClockSector::renderer() const {
  if (MeshGraphic* r = meshRenderer.get()) return r;
  return object().getComponent<MeshGraphic>();
}

// At least two components are required because generateMesh divides by components − 1.
bool ClockSector::hasValidRange() const { return components >= 2 && start < end && !math::approximately(start, end); }

// Slots 0 and 1 hold the centres of the two faces, so rim pairs begin at 2. With 10 components, −1
// means component 9, whose pair is 20 and 21.
int ClockSector::vertexIndex(int component, int vertex) const {
  if (component < 0) component += components;
  return vertex + 2 * component + 2;
}

int ClockSector::faceIndex(int component, int face, int vertex) const {
  if (component < 0) component += components;
  return vertex + 3 * face + 12 * component;
}

void ClockSector::setRange(std::optional<float> newStart, std::optional<float> newEnd) {
  if (newStart) start = *newStart;
  if (newEnd) end = *newEnd;
  // The clock sets every sector every frame, and most frames two of them stay as they are.
  if (uploaded_ && uploaded_->start == start && uploaded_->end == end && uploaded_->components == components) return;
  generateMesh(false);
  updateMesh();
  // Remembered only when there was a renderer to receive it, so a later call with the same range
  // still uploads once one exists.
  if (renderer()) uploaded_ = Uploaded{start, end, components};
}

void ClockSector::generateMesh(bool updateComponents) {
  if (!hasValidRange()) return;
  auto vertexCount = static_cast<size_t>(2 * components + 2);
  auto indexCount = static_cast<size_t>(12 * components + 6);
  // Arrays of another size (components changed without a refresh) are made anew rather than overrun.
  if (updateComponents || vertices.size() != vertexCount) vertices.assign(vertexCount, Vec3{0, 0, 0});
  if (updateComponents || normals.size() != vertexCount) normals.assign(vertexCount, Vec3{0, 0, 0});
  if (updateComponents || faces.size() != indexCount) {
    faces.assign(indexCount, 0);
    // Zeroed indices must be written again, and this makes the check further down do so.
    facesFor_ = 0;
  }

  vertices[0] = {0.5f, 0, 0};
  normals[0] = {-1, 0, 0};
  vertices[1] = {-0.5f, 0, 0};
  normals[1] = {1, 0, 0};
  // The rim points inside the sector stay where they are as it shrinks: their turns are worked out once, and only
  // the points collapsed onto an edge take that edge's.
  auto rimPoint = [](float turn) {
    float theta = turn * 2 * math::pi;
    return Vec2{0.5f * std::cos(theta), 0.5f * std::sin(theta)};
  };
  if (rim_.size() != static_cast<size_t>(components)) {
    rim_.resize(static_cast<size_t>(components));
    for (int j = 0; j < components; ++j) rim_[j] = rimPoint(static_cast<float>(j) / static_cast<float>(components - 1));
  }
  Vec2 startPoint = rimPoint(start), endPoint = rimPoint(end);
  for (int j = 0; j < components; ++j) {
    float fraction = static_cast<float>(j) / static_cast<float>(components - 1);
    // With 10 components and a sector from 0.25 to 0.5, point 2 (0.222) moves to the start edge,
    // point 3 (0.333) stays and point 5 (0.556) moves to the end edge.
    float turn = math::clamp(fraction, start, end);
    Vec2 point = turn == fraction ? rim_[j] : turn == start ? startPoint : endPoint;
    float c = point.x, s = point.y;
    vertices[vertexIndex(j, VERTEX_INNER)] = {0.5f, c, s};
    vertices[vertexIndex(j, VERTEX_OUTER)] = {-0.5f, c, s};
    Vec3 normal{0, c, s};
    normals[vertexIndex(j, VERTEX_INNER)] = normal;
    normals[vertexIndex(j, VERTEX_OUTER)] = normal;
  }

  // The faces depend on the rim's division alone: written again only when it changes.
  if (facesFor_ == components) return;
  facesFor_ = components;
  auto front = [this](int j) { return vertexIndex(j, VERTEX_INNER); };
  auto back = [this](int j) { return vertexIndex(j, VERTEX_OUTER); };
  auto put = [this](int at, int a, int b, int c) {
    faces[at] = a;
    faces[at + 1] = b;
    faces[at + 2] = c;
  };
  // These two triangles close the flat side at the start edge. Component 0 has no earlier rim
  // point to join, so its other six indices stay 0 and give triangles without area.
  put(faceIndex(0, 0, 0), 0, back(0), front(0));
  put(faceIndex(0, 1, 0), 0, 1, back(0));
  for (int j = 1; j < components; ++j) {
    put(faceIndex(j, 0, 0), front(j - 1), front(j), 0);
    put(faceIndex(j, 1, 0), front(j - 1), back(j - 1), front(j));
    put(faceIndex(j, 2, 0), back(j - 1), back(j), front(j));
    put(faceIndex(j, 3, 0), back(j), back(j - 1), 1);
  }
  int last = components - 1;
  // The closing side at the end edge takes the last six indices, 120 to 125 for 10 components.
  int endCap = 12 * components;
  put(endCap, front(last), back(last), 0);
  put(endCap + 3, back(last), 1, 0);
}

void ClockSector::updateMesh() {
  MeshGraphic* r = renderer();
  if (!r) return;
  // An invalid range leaves the arrays from the last valid one in place, so the renderer must be
  // switched off or the old slice would stay on screen.
  if (!hasValidRange() || vertices.empty()) {
    r->setEnabled(false);
    return;
  }
  if (!r->sourceMesh) r->sourceMesh = std::make_shared<Mesh>();
  Mesh& mesh = *r->sourceMesh;
  mesh.clear();
  mesh.name = "clock sector";
  mesh.vertices.assign(vertices.begin(), vertices.end());
  mesh.normals.assign(normals.begin(), normals.end());
  std::vector<uint32_t>& triangles = mesh.triangles(0);
  triangles.assign(faces.begin(), faces.end());
  mesh.markChanged();
  r->setEnabled(true);
}
