/*
 * Lowers a passenger by a fixed step a frame until it is below height 0, then looks up the tile
 * there and either rests on it or keeps falling until it is destroyed.
 */
#include "level/passenger_parachute.h"

#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/passenger_color.h"
#include "routes/grid_point.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"

void PassengerParachute::setColor(const PassengerColor* newColor) {
  color = newColor;
  if (Renderer* r = renderer.get()) {
    if (r->sharedMaterials.empty()) r->sharedMaterials.resize(1);
    r->sharedMaterials[0] = materialOf(color);
  }
}

void PassengerParachute::update() {
  Vec3 position = transform().position();
  if (position.y < 0 && !didTestGound) {
    HexGrid* grid = scene().findObjectOfType<HexGrid>();
    HexTile* tile = grid ? grid->tileAtPoint(GridPoint(position)) : nullptr;
    if (!tile) {
      // Remembered so that the grid is not searched again on the remaining way down.
      didTestGound = true;
    } else {
      if (MeshRenderer* filter = meshFilter.get()) filter->mesh = tile->isWater ? landedOnWaterMesh : landedMesh;
      // Disabling ends the fall, and the early return keeps this frame's step from being taken
      // after landing.
      setEnabled(false);
      setColor(color);
      position.y = 0;
      transform().setPosition(position);
      return;
    }
  }
  position.y -= fallSpeed;
  transform().setPosition(position);
  // Off the map it would fall for the rest of the level: once out of sight below the tiles it is gone.
  if (didTestGound && position.y < lostDepth) object().destroy();
}
