#pragma once
// One sector of the level's clock (the frame clock of the engine already has the name Clock): a slice of a flat
// cylinder of radius 0.5 whose axis is local x, front face at x = +0.5, back face at x = −0.5. `start` and `end`
// are fractions of a full turn; the rim is a fixed division of the turn into `components` − 1 steps, and rim
// points outside the sector collapse onto its edges, so the vertex count never changes while the sector shrinks.
// An empty sector hides its renderer.
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class MeshGraphic;

class ClockSector : public Component {
 public:
  static constexpr int VERTEX_INNER = 0;  // the front face
  static constexpr int VERTEX_OUTER = 1;  // the back face

  std::vector<Vec3> vertices;  // 2 × components + 2
  std::vector<Vec3> normals;   // one per vertex
  std::vector<int> faces;      // triangle indices, 12 × components + 6
  int components = 10;
  Color color = Color::hex(0x3fbf5f);  // authored look; the mesh itself is uncoloured
  float start = 0;
  float end = 1;
  Ref<MeshGraphic> meshRenderer;  // holds and draws the mesh; none: the one on this object

  float getStart() const { return start; }
  float getEnd() const { return end; }
  // Stores the given ends, rebuilds the geometry and uploads it.
  void setRange(std::optional<float> newStart, std::optional<float> newEnd);
  // Rebuilds the geometry into fresh arrays without uploading it.
  void forceRefresh() { generateMesh(true); }
  // A negative component counts from the end.
  int vertexIndex(int component, int vertex) const;
  int faceIndex(int component, int face, int vertex) const;

  void generateMesh(bool updateComponents);
  void updateMesh();
  // A sector that has something to show: start before end, and a rim of at least two points.
  bool hasValidRange() const;

 private:
  MeshGraphic* renderer() const;
  std::vector<Vec2> rim_;  // the rim's points at every step of the turn, before any collapses onto an edge
  struct Uploaded {
    float start, end;
    int components;
  };
  std::optional<Uploaded> uploaded_;  // what setRange last gave the renderer
  int facesFor_ = 0;                  // the rim division the faces were last written for
};
