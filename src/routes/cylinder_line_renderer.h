#pragma once
// Shows the route being drawn as a tube of circular section: a vertical ring of `divisions` vertices around every
// point, turned about the vertical axis so that it bisects the bend there, joined ring to ring by quads. The tube
// carries positions and triangles only. Its mesh and arrays are reused from one route point to the next.
#include <memory>
#include <span>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

class Material;

class CylinderLineRenderer : public Component {
 public:
  // The turn of the ring at one point, in degrees about the vertical axis: 90 on a path along +X, 0 along +Z.
  struct AngleOfCircle {
    // A point of the path, extended 10 units beyond both ends along the end segments.
    struct GuidePointAtIndex {
      std::span<const Vec3> points;
      int pointIndex;
      Vec3 value() const;
    };
    std::span<const Vec3> points;
    int pointIndex;
    float value() const;
  };

  // Smoothing by subdivision: s points per input point, each pushed along the incoming direction. With one
  // subdivision every point comes back unchanged; paths of two points or fewer are never changed.
  struct SubdividePath {
    // How far, and which way, the points of segment `pointIndex` are pushed at full fraction.
    struct PushAmountForPoint {
      std::span<const Vec3> points;
      int pointIndex;
      Vec3 value() const;
    };
    struct SmoothedPoint {
      std::span<const Vec3> points;
      int pointIndex;
      float t;  // fraction of the segment, 0 … 1
      Vec3 value() const;
    };
    std::span<const Vec3> points;
    int subdivisions;
    float extrudeAmount;
    // The subdivided path into `out` (its storage reused); `out` must not alias `points`.
    void into(std::vector<Vec3>& out) const;
  };

  float radius = 1;
  int divisions = 8;        // vertices per ring
  float rotationAngle = 0;  // authored; not read
  std::vector<Vec3> points;          // of the last tube built
  std::vector<Vec3> originalPoints;  // as last handed to drawLine
  std::shared_ptr<Material> normalMaterial;
  std::shared_ptr<Material> warningMaterial;
  Ref<MeshRenderer> meshRenderer;  // holds and draws the tube
  int subdivisions = 10;    // authored; not read
  float extudeAmount = 1;   // authored; not read

  // Rebuilds the tube through `line`; with fewer than 2 points the renderer is left without a mesh.
  void drawLine(std::span<const Vec3> line);
  void clearPath();
  void setWarningColor(bool warning);
  // The tube through `line` in this component's reused mesh, or none for fewer than 2 points.
  std::shared_ptr<Mesh> meshForLine(std::span<const Vec3> line);

 private:
  std::shared_ptr<Mesh> tube_;
  std::vector<Vec2> ring_;
  int builtDivisions_ = 0;  // ring size the triangles and vertices were built for
  float builtRadius_ = 0;
  std::vector<Vec3> builtFrom_;  // the points the mesh's rings were built from  // r·sin φ, r·cos φ of each ring vertex
};
