#pragma once
// A level's place on the world map: the level's button floats over this object, and the dotted path to the
// levels that follow it runs through `pathPointCubes` (positions only: anything they draw is hidden).
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

class LevelInfo;
class SceneObject;
class WorldInfo;

class LevelCube : public Component {
 public:
  const LevelInfo* level = nullptr;
  const WorldInfo* world = nullptr;  // the region whose difficulty the button shows
  std::vector<Ref<SceneObject>> pathPointCubes;

  // The cube and its path points only mark positions: their own meshes, if any, are hidden.
  void onCreate() override;
};
