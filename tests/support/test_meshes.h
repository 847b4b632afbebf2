#pragma once
// Small meshes for renderer tests, wound as the engine draws front faces (clockwise seen from the front).
#include <memory>

#include "engine/render/mesh.h"

// A flat rectangle at height y facing up, uv (0, 0) at its −X −Z corner.
inline std::shared_ptr<Mesh> flatQuad(float halfX, float halfZ, float y = 0) {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{-halfX, y, -halfZ}, {-halfX, y, halfZ}, {halfX, y, halfZ}, {halfX, y, -halfZ}};
  m->normals.assign(4, Vec3{0, 1, 0});
  m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->setTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

// An upright rectangle in the XY plane facing −Z (towards a camera on −Z), uv (0, 0) at its bottom left.
inline std::shared_ptr<Mesh> wallQuad(float halfX, float halfY) {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{-halfX, -halfY, 0}, {-halfX, halfY, 0}, {halfX, halfY, 0}, {halfX, -halfY, 0}};
  m->normals.assign(4, Vec3{0, 0, -1});
  m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->setTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

// A closed box centred on the origin.
inline std::shared_ptr<Mesh> boxMesh(Vec3 size) {
  auto m = std::make_shared<Mesh>();
  Vec3 h = size * 0.5f;
  std::vector<uint32_t> triangles;
  auto face = [&](Vec3 normal, Vec3 u, Vec3 v) {
    // Corners c - u - v, c - u + v, c + u + v, c + u - v are clockwise seen from outside when v × u = normal.
    Vec3 c = normal * glm::dot(glm::abs(normal), h);
    uint32_t base = static_cast<uint32_t>(m->vertices.size());
    for (Vec3 corner : {c - u - v, c - u + v, c + u + v, c + u - v}) {
      m->vertices.push_back(corner);
      m->normals.push_back(normal);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(base + i);
  };
  face({1, 0, 0}, {0, 0, h.z}, {0, h.y, 0});
  face({-1, 0, 0}, {0, h.y, 0}, {0, 0, h.z});
  face({0, 1, 0}, {h.x, 0, 0}, {0, 0, h.z});
  face({0, -1, 0}, {0, 0, h.z}, {h.x, 0, 0});
  face({0, 0, 1}, {0, h.y, 0}, {h.x, 0, 0});
  face({0, 0, -1}, {h.x, 0, 0}, {0, h.y, 0});
  m->setTriangles(std::move(triangles));
  return m;
}
