#pragma once
// The route drawing of a built level: the ribbon and tube that show a stroke, the PathSelection that reads the
// finger and the PlanesManager that turns strokes into flights, wired to the level's camera, registry, grid and
// controller. The planes manager equips the airplanes with the level's models of the player's chosen airplanes.
#include "engine/object.h"

class CylinderLineRenderer;
class FreePathRenderer;
class PathSelection;
class PlanesManager;
class SceneObject;
struct BuiltLevel;

struct RouteDrawing {
  Ref<PathSelection> selection;
  Ref<PlanesManager> planes;
  Ref<FreePathRenderer> ribbon;
  Ref<CylinderLineRenderer> tube;
};

// Makes them under `levelObject` (they wake with it) and records them in `built`.
RouteDrawing addRouteDrawing(BuiltLevel& built, SceneObject& levelObject);
