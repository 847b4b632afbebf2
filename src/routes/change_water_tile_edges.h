#pragma once
// Opens the water edges between a region's tiles and the dynamic water tiles around them while the region rises
// out of the sea: foam and clipped water sides on the water, inverse foam on the region's own edge. The materials
// are run-time copies, so fading the foam and raising the clip height touch only this region's edges.
#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "routes/direction.h"

class HexGrid;
class HexTile;
class Material;
class SceneObject;

class ChangeWaterTileEdges : public Component {
 public:
  // The world-map region's tiles, set by the region that owns this component; when set they are the region
  // (none entries skipped), otherwise the tiles found under `tilesParent` when first started.
  std::optional<std::vector<Ref<HexTile>>> worldTiles;
  Ref<SceneObject> tilesParent;
  Ref<HexGrid> grid;
  std::shared_ptr<Material> foam;
  std::shared_ptr<Material> foamInverse;
  std::shared_ptr<Material> waterSideClipped;
  std::shared_ptr<Material> instanciatedFoam;
  std::shared_ptr<Material> instanciatedFoamInverse;
  std::shared_ptr<Material> instanciatedWaterSideClipped;
  std::vector<Ref<HexTile>> tiles;

  // Copies the three materials, then opens the edges around every tile of the region.
  void showWaterEdges();
  // The six sides of one tile, north first, clockwise.
  void showWaterEdges(const HexTile& forNeighborsOf);
  // One side: only towards a dynamic water tile that is not part of the region.
  void showWaterEdges(const HexTile& forNeighborsOf, Direction inDirection);
  bool isWorldTile(const HexTile& tile) const;
  // Alpha of "_Color" on both foam copies; red, green and blue are kept.
  void setFoamAlpha(float alpha);
  // "_ClipHeight" of the water-side copy.
  void setClipOffset(float height);

  void onStart() override;

 private:
  const std::vector<Ref<HexTile>>& regionTiles() const { return worldTiles ? *worldTiles : tiles; }
};
