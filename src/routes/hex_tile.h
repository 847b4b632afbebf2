#pragma once
// One tile of a hex map, on the tile's scene object. Its grid point comes from its world position at creation.
// A windy tile shows a wind object turned to the wind's `rotation` and wind particle emitters that run while the
// tile has wind.
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/particles.h"
#include "engine/template.h"
#include "engine/transform.h"
#include "routes/direction.h"
#include "routes/grid_point.h"

class HexTile : public Component {
 public:
  bool tileAvailable = true;  // authored; nothing reads it
  bool hasWind = false;
  Direction windDirection = Direction::north;
  bool tileSelectable = true;
  bool isWater = false;
  Ref<SceneObject> windParent;                // the visible wind object
  std::vector<Ref<ParticleSystem>> windParticles;
  // Recipes of the wind emitters, built under `windParent` (else the tile) the first time the tile is enabled; their
  // particle systems join `windParticles`.
  std::vector<Template> windParticleTemplates;
  GridPoint gridPoint;

  // Streaks blowing across the tile towards the neighbour in the wind's direction, for a child of `windParent`.
  static Template windStreaks();

  GridPoint computeGridPoint() const { return GridPoint(transform().position()); }

  // Switches the wind; with a direction, also stores it and shows the wind object turned that way. The emitters
  // follow `hasWind`.
  void changeWind(bool windEnabled, std::optional<Direction> direction = std::nullopt);

  void onCreate() override;
  void onEnable() override;

 private:
  void applyEmission();
  bool windParticlesBuilt_ = false;
};
