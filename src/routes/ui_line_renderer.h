#pragma once
// A path of the 3-D world drawn in the interface as a line of square dots, projected through a camera every
// time the mesh is rebuilt (mark it dirty each frame to follow a moving camera). Dots sit `pointSpacing` canvas
// units apart along the projected line (pushed on where the line bends back on itself), optionally joined by
// solid strips; they grow in and shrink out over `fadeDistance` at the two progress limits, so a line can be
// drawn in and wiped out (UILineRendererAnimation). The object sits at the screen's origin with the canvas's
// scale: local units are canvas units from the bottom-left corner. A warning icon marks the middle of the line.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"

class Camera;
class RectTransform;
class Texture;

class UILineRenderer : public Graphic {
 public:
  static constexpr size_t vertexCapacity = 6000;

  // A place on a polyline: `progress` units along segment `index` (from point index to index + 1).
  struct LinePosition {
    int32_t index = 0;
    float progress = 0;
    const std::vector<Vec3>* points = nullptr;
    Vec3 point() const;
  };

  std::shared_ptr<Texture> texture;  // the dots' picture; none: a soft white square
  Ref<Camera> camera;                // none: the scene's main camera
  std::vector<Vec3> testLine;        // shown when `path` is empty
  std::vector<Vec3> path;            // world points
  float endProgress = 1;
  float startProgress = 1;
  float fadeDistance = 1;
  float quadSize = 5;
  float pointSpacing = 5;
  bool enableSolidLines = false;
  float lineWidth = 2.5f;
  Ref<RectTransform> warningIcon;
  std::vector<UIVertex> vertexStream;
  std::array<UIVertex, 4> cachedQuadVertexBuffer;  // made on the first rebuild, colour included
  std::vector<Vec3> visualizePoints;               // the last projected points, canvas units

  UILineRenderer();
  void showWarningIcon();

  // The position `distance` further along, moved on to the following segments as needed; none past the end.
  static bool correctedPosition(const std::vector<Vec3>& points, int32_t index, float progress, LinePosition& out);
  // The next dot after `from`: `distance` further, and at least `minimumGap` away in a straight line.
  static bool nextPosition(const LinePosition& from, float distance, float minimumGap, LinePosition& out);
  // The dot size factor (0 … 1) at a position on a line of length `length` with `pointCount` points.
  float scaleAt(const LinePosition& position, float length, size_t pointCount) const;
  // The soft white square the dots use by default.
  std::shared_ptr<Texture> defaultDotTexture() const;

 protected:
  void populateMesh(UIMesh& mesh) override;

 private:
  // A world point in canvas units: through the camera's view and projection, to its pixels, over the scale.
  static Vec3 project(const Mat4& viewProjection, Vec2 pixels, Vec3 world, float canvasScale);
  void addDot(Vec3 at, float scale);
  void addStrip(Vec3 a, Vec3 b, float scaleA, float scaleB);

  bool quadCached_ = false;
};
