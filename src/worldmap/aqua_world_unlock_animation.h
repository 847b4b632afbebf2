#pragma once
// How the underwater region comes into view once the submarine level is won. While it lies under the sea its
// water tiles mark their area in the stencil buffer, so the sea drawn around it leaves a window on the sunken
// ground. The reveal closes that window (the water tiles take `clippedWater`), shows the region's scenery with
// materials cut at "_ClipHeight", and raises the tiles and the clip height together from `clipHeightStart` to
// `clipHeightEnd`, the foam at the new coast fading in over the first tenth; then the bottom stencil spreads the
// shallows round the coast. `unlock()` puts the end state on at once, for a map that opens with the region
// presented before. Heights are world units.
#include <memory>
#include <vector>

#include "anim/animation_behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

class AquaWorldBottomStencilAnimation;
class ChangeWaterTileEdges;
class HexTile;
class LevelSelectUI;
class Material;
class MeshRenderer;
class SceneObject;
class ShaderKeywordAnimation;
class SkinnedMeshRenderer;
class WorldRegion;

class AquaWorldUnlockAnimation : public AnimationBehaviour {
 public:
  struct MaterialReplacement {
    std::shared_ptr<Material> original, replacement;
  };

  Ref<WorldRegion> world;           // the underwater region
  Ref<WorldRegion> submarineWorld;  // gone once the region is open
  Ref<LevelSelectUI> levelSelectUI;
  Ref<AquaWorldBottomStencilAnimation> bottomStencilAnimation;
  std::shared_ptr<Material> clippedWater;  // the region's water tiles once the window over it closes
  std::vector<Ref<MeshRenderer>> childRenderers;  // the region's scenery, hidden until the reveal
  std::vector<Ref<SkinnedMeshRenderer>> childSkinnedRenderers;
  std::vector<Ref<HexTile>> bottomTiles;  // the sea tiles round the region
  Ref<ShaderKeywordAnimation> submarineFoamFade;  // the foam where the submarine went down
  Ref<ChangeWaterTileEdges> changeWaterTileEdges;
  Ref<SceneObject> dressingParent, tilesParent;
  float clipHeightStart = -6, clipHeightEnd = 0;
  float clipHeight = 0;  // where the tiles and the clip stand now
  Event<> onUnlock;
  std::vector<MaterialReplacement> materialReplacements;

  void unlock();
  Routine unlockRoutine();

  void setClipOffset(float height);
  void setWaterHeight(float height);
  void disableWaterStencil();
  void setMaterialsReplaced(bool replaced);
  void setRenderersEnabled(bool enabled);
  // The other material of the first entry holding it, or the material itself.
  std::shared_ptr<Material> replacementMaterialForMaterial(const std::shared_ptr<Material>& original) const;
  std::shared_ptr<Material> originalMaterialForReplacement(const std::shared_ptr<Material>& replacement) const;

  void onEnable() override;

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  void replaceIn(std::vector<std::shared_ptr<Material>>& slots, bool replaced);
  void addReplacementsFor(const std::vector<std::shared_ptr<Material>>& slots);
  bool revealed_ = false;
};
