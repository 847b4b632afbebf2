#pragma once
// Markers at the screen's edge for airplanes at it or past it: a disc with an airplane turned towards where the
// airplane is, so one about to leave the field is seen going and a crash out there never comes from nowhere.
// One marker per airplane, made when first needed on this object's full-screen rectangle; placed after the
// frame's updates. Sizes and distances in canvas units.
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class Camera;
class Canvas;
class GameplayObjects;
class SceneObject;

class UIEdgeMarkers : public Component {
 public:
  Ref<GameplayObjects> objects;  // found when it first runs
  Ref<Camera> camera;            // found when it first runs: the main camera
  float edge = 34;               // an airplane nearer the screen's edge than this gets a marker
  float size = 46;
  std::vector<Ref<SceneObject>> markers;  // the i-th airplane's (player's first, then freight), once made

  // Where an airplane at canvas point `at` is marked on a canvas of `canvasSize`, or none when it is well inside.
  std::optional<Vec2> markerPosition(Vec2 at, Vec2 canvasSize) const;

  void lateUpdate() override;

 private:
  SceneObject& marker(size_t index);
};
