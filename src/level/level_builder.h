#pragma once
// Turns a level's scene description into scene objects from the level templates: the map, the pieces of every
// kind (airports, airplanes, obstacles, snap points, hazards …, see level/level_kinds.cpp), the camera, route
// drawing and the level's controllers, with every authored reference wired. Nothing is built unless the description loaded whole.
#include <map>
#include <memory>
#include <string>

#include "camera/level_camera.h"
#include "engine/object.h"
#include "engine/template.h"
#include "level/planes_manager_setup.h"

class Airplane;
class Airport;
class GameplayObjects;
class HexGrid;
class LevelInfo;
class LevelManager;
class LevelMusic;
class Scene;
struct LevelArt;
struct LevelScene;

// The recipes every level makes from its art; kinds instantiate them.
struct LevelTemplates {
  Template passenger, coin, wreck, airport, airplane;
};

struct BuiltLevel {
  Ref<LevelManager> manager;
  Ref<GameplayObjects> objects;
  Ref<HexGrid> grid;
  LevelCamera camera;
  std::map<std::string, Ref<Airport>> airports;    // by authored name
  std::map<std::string, Ref<Airplane>> airplanes;  // player and freight airplanes by authored name
  std::shared_ptr<const LevelArt> art;
  Template explosion;
  Ref<LevelMusic> music;
  RouteDrawing routeDrawing;  // the stroke's renderers, route drawing and the planes manager
};

// Builds the level's world, its controller and route drawing; `gameUI` is the interface the controller makes on
// first use (none: a level without interface, as in tests).
BuiltLevel buildLevel(Scene& scene, const LevelScene& description, const LevelInfo* level, Template gameUI = {});
