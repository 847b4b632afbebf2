/*
 * Collects faces, solids and whole other meshes into one mesh, then hands it over. The solids all
 * end in face(), which picks the winding, works out the flat normal and gives the face its own
 * vertices, while add() copies a mesh in directly. Vertices, normals, colours and texture
 * coordinates grow together, one of each per vertex, and the current submesh's triangles index
 * them. transformFrom() and flipAll() change only what is already stored, so call them after
 * adding the pieces they are meant for.
 */
#include "art/mesh_builder.h"

#include <algorithm>

MeshBuilder::MeshBuilder(int submeshCount) { mesh_.submeshes.resize(std::max(submeshCount, 1)); }

// A negative number becomes 0 and the list grows to fit, so submesh_ stays a valid index for
// face() and add().
void MeshBuilder::setSubmesh(int submesh) {
  submesh_ = std::max(submesh, 0);
  if (static_cast<int>(mesh_.submeshes.size()) <= submesh_) mesh_.submeshes.resize(submesh_ + 1);
}

void MeshBuilder::face(const std::vector<Vec3>& points, Color color, Vec3 outward) {
  face(points, std::vector<Vec2>(points.size(), Vec2{0, 0}), color, outward);
}

void MeshBuilder::face(const std::vector<Vec3>& pointsIn, const std::vector<Vec2>& uvIn, Color color, Vec3 outward) {
  if (pointsIn.size() < 3) return;
  std::vector<Vec3> points = pointsIn;
  std::vector<Vec2> uv = uvIn;
  uv.resize(points.size(), Vec2{0, 0});
  // The engine's front faces are clockwise seen from outside, where (b - a) × (c - a) points.
  Vec3 normal{0, 0, 0};
  // Sums the cross products of the whole fan, so three points in line at the start don't spoil the
  // normal.
  for (size_t i = 1; i + 1 < points.size(); ++i) normal += glm::cross(points[i] - points[0], points[i + 1] - points[0]);
  if (glm::dot(normal, outward) < 0) {
    std::reverse(points.begin(), points.end());
    std::reverse(uv.begin(), uv.end());
    normal = -normal;
  }
  normal = math::normalized(normal);
  if (normal == Vec3{0, 0, 0}) return;  // degenerate: nothing to see
  uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
  for (size_t i = 0; i < points.size(); ++i) {
    mesh_.vertices.push_back(points[i]);
    mesh_.normals.push_back(normal);
    mesh_.colors.push_back(color);
    mesh_.uv.push_back(uv[i]);
  }
  std::vector<uint32_t>& triangles = mesh_.submeshes[submesh_];
  // A fan from the first point, which is why the polygon must be convex: four points give 0 1 2
  // and 0 2 3.
  for (uint32_t i = 1; i + 1 < points.size(); ++i) {
    triangles.push_back(base);
    triangles.push_back(base + i);
    triangles.push_back(base + i + 1);
  }
}

void MeshBuilder::loft(const std::vector<Vec3>& bottom, const std::vector<Vec3>& top, Color sides, Vec3 center) {
  size_t n = std::min(bottom.size(), top.size());
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    // The side's middle seen from `center` tells which way is out, so `center` must lie inside the
    // solid.
    Vec3 mid = (bottom[i] + bottom[j] + top[i] + top[j]) * 0.25f;
    quad(bottom[i], bottom[j], top[j], top[i], sides, mid - center);
  }
}

void MeshBuilder::cap(const std::vector<Vec3>& ring, Color color, Vec3 outward) { face(ring, color, outward); }

void MeshBuilder::box(Vec3 center, Vec3 size, Color color, Quat rotation) {
  Vec3 h = size * 0.5f;
  auto corner = [&](float x, float y, float z) { return center + rotation * Vec3{x * h.x, y * h.y, z * h.z}; };
  const Vec3 axes[3] = {rotation * Vec3{1, 0, 0}, rotation * Vec3{0, 1, 0}, rotation * Vec3{0, 0, 1}};
  for (float s : {-1.0f, 1.0f}) {
    face({corner(s, -1, -1), corner(s, 1, -1), corner(s, 1, 1), corner(s, -1, 1)}, color, axes[0] * s);
    face({corner(-1, s, -1), corner(1, s, -1), corner(1, s, 1), corner(-1, s, 1)}, color, axes[1] * s);
    face({corner(-1, -1, s), corner(1, -1, s), corner(1, 1, s), corner(-1, 1, s)}, color, axes[2] * s);
  }
}

void MeshBuilder::beam(Vec3 from, Vec3 to, float thickness, Color color) {
  Vec3 along = to - from;
  float length = math::magnitude(along);
  if (length <= 0) return;
  // A nearly vertical beam would run along the usual up vector, leaving its turn undefined, so +Z
  // takes over.
  Vec3 up = std::fabs(along.y) > 0.99f * length ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  box((from + to) * 0.5f, {thickness, thickness, length}, color, math::lookRotation(along, up));
}

void MeshBuilder::stack(const std::vector<std::vector<Vec3>>& rings, const std::vector<Color>& bandColors,
                        bool capBottom, bool capTop) {
  if (rings.size() < 2 || bandColors.empty()) return;
  Vec3 center{0, 0, 0};
  float count = 0;
  for (const auto& ring : rings)
    for (const Vec3& p : ring) {
      center += p;
      ++count;
    }
  center /= count;
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    const auto& a = rings[r];
    const auto& b = rings[r + 1];
    // The last colour repeats when there are too few: two colours over three bands give 0, 1, 1.
    Color c = bandColors[std::min(r, bandColors.size() - 1)];
    // A ring of one point is a tip: the band becomes one triangle per edge of the other ring.
    if (a.size() == 1 || b.size() == 1) {
      const auto& ring = a.size() == 1 ? b : a;
      Vec3 tip = a.size() == 1 ? a[0] : b[0];
      for (size_t i = 0; i < ring.size(); ++i) {
        Vec3 p = ring[i], q = ring[(i + 1) % ring.size()];
        triangle(p, q, tip, c, (p + q + tip) / 3.0f - center);
      }
    } else {
      loft(a, b, c, center);
    }
  }
  if (capBottom && rings.front().size() > 2) cap(rings.front(), bandColors.front(), {0, -1, 0});
  if (capTop && rings.back().size() > 2) cap(rings.back(), bandColors.back(), {0, 1, 0});
}

void MeshBuilder::add(const Mesh& other, const Mat4& transform) {
  size_t n = other.vertices.size();
  // The inverse transpose keeps normals at right angles to their faces under uneven scaling; it
  // needs a transform that can be inverted.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
  for (size_t i = 0; i < n; ++i) {
    mesh_.vertices.push_back(math::transformPoint(transform, other.vertices[i]));
    // An attribute the other mesh lacks gets a default, so the arrays stay equally long.
    mesh_.normals.push_back(other.normals.size() == n ? math::normalized(normalMatrix * other.normals[i]) : Vec3{0, 1, 0});
    mesh_.colors.push_back(other.colors.size() == n ? other.colors[i] : Color::white());
    mesh_.uv.push_back(other.uv.size() == n ? other.uv[i] : Vec2{0, 0});
  }
  for (const auto& list : other.submeshes)
    for (uint32_t index : list) mesh_.submeshes[submesh_].push_back(base + index);
}

// To move a single piece, note vertexCount() before building it and pass that number here straight
// after.
void MeshBuilder::transformFrom(size_t firstVertex, const Mat4& m) {
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  for (size_t i = firstVertex; i < mesh_.vertices.size(); ++i) {
    mesh_.vertices[i] = math::transformPoint(m, mesh_.vertices[i]);
    mesh_.normals[i] = math::normalized(normalMatrix * mesh_.normals[i]);
  }
}

// Swapping two corners reverses a triangle's winding; the normals turn with it so the lighting
// agrees.
void MeshBuilder::flipAll() {
  for (auto& triangles : mesh_.submeshes)
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i + 1], triangles[i + 2]);
  for (Vec3& n : mesh_.normals) n = -n;
}

// Leaves the builder empty with the same number of submeshes and submesh 0 current, ready for
// another mesh; earlier vertex numbers no longer apply.
Mesh MeshBuilder::build(std::string name) {
  Mesh out = std::move(mesh_);
  out.name = std::move(name);
  out.markChanged();
  mesh_ = Mesh();
  mesh_.submeshes.resize(out.submeshes.size());
  submesh_ = 0;
  return out;
}

std::vector<Vec3> ringXZ(int sides, float radius, float y, float phaseDegrees, Vec3 center) {
  std::vector<Vec3> ring;
  for (int k = 0; k < sides; ++k) {
    float a = (phaseDegrees + 360.0f * static_cast<float>(k) / static_cast<float>(sides)) * math::deg2rad;
    // Sine goes to x and cosine to z: four sides without a phase give +Z, +X, −Z, −X.
    ring.push_back(center + Vec3{radius * std::sin(a), y, radius * std::cos(a)});
  }
  return ring;
}

float variation(uint32_t seed, uint32_t salt) {
  uint32_t h = seed * 0x9E3779B1u ^ (salt + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // 24 bits fit a float exactly, and dividing by their largest value makes both 0 and 1 possible
  // results.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

// Lighter moves each channel towards 1, darker towards 0: 0.4 becomes 0.7 at 0.5 and 0.2 at −0.5.
// Alpha is kept; `amount` should lie in −1..1.
Color shade(Color c, float amount) {
  if (amount >= 0) return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
  float k = 1 + amount;
  return {c.r * k, c.g * k, c.b * k, c.a};
}
