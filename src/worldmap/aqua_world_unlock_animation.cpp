/*
 * Raises a sunken region out of the sea and then lets the shallows spread. While it rises, the
 * scenery wears copies of its materials that are cut at a moving clip height, and the tiles move
 * to that same height. The begin, progress and done steps swap the materials, move both heights
 * and swap back. unlockRoutine plays this over time, while unlock jumps to the end state; both
 * finish by invoking onUnlock.
 */
#include "worldmap/aqua_world_unlock_animation.h"

#include <algorithm>

#include "anim/shader_keyword_animation.h"
#include "engine/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "routes/change_water_tile_edges.h"
#include "routes/hex_tile.h"
#include "routes/water_tile.h"
#include "worldmap/aqua_world_bottom_stencil_animation.h"
#include "worldmap/level_select_ui.h"
#include "worldmap/world_region.h"

namespace {
constexpr float foamFadeShare = 0.1f;  // of the rise, for the coast's foam to come in
}

void AquaWorldUnlockAnimation::onEnable() {
  AnimationBehaviour::onEnable();
  if (!revealed_) setRenderersEnabled(false);  // once shown the scenery stays, whatever hides the region later
}

// Switches whole objects and not just their renderers, so whatever hangs below them is hidden or
// shown as well. References whose object is gone are passed over.
void AquaWorldUnlockAnimation::setRenderersEnabled(bool enabled) {
  for (const Ref<MeshRenderer>& r : childRenderers)
    if (MeshRenderer* renderer = r.get()) renderer->object().setActive(enabled);
  for (const Ref<SkinnedMeshRenderer>& r : childSkinnedRenderers)
    if (SkinnedMeshRenderer* renderer = r.get()) renderer->object().setActive(enabled);
}

std::shared_ptr<Material> AquaWorldUnlockAnimation::replacementMaterialForMaterial(
    const std::shared_ptr<Material>& original) const {
  // Materials are compared by identity, not by name or contents. One without a pair is returned as
  // it came, so its slot doesn't change.
  for (const MaterialReplacement& pair : materialReplacements)
    if (pair.original == original) return pair.replacement;
  return original;
}

// The way back for replacementMaterialForMaterial; it depends on the pairs still being in the list
// when the animation ends.
std::shared_ptr<Material> AquaWorldUnlockAnimation::originalMaterialForReplacement(
    const std::shared_ptr<Material>& replacement) const {
  for (const MaterialReplacement& pair : materialReplacements)
    if (pair.replacement == replacement) return pair.original;
  return replacement;
}

// The scenery may wear other materials than it was built with by the time the reveal comes (the region's grey
// look swaps in copies of its own): those get clipped copies too, made from what they are then.
void AquaWorldUnlockAnimation::addReplacementsFor(const std::vector<std::shared_ptr<Material>>& slots) {
  for (const std::shared_ptr<Material>& m : slots) {
    if (!m) continue;
    // Both sides of a pair count as known. A clipped copy that is already in a slot is therefore
    // not copied again, and a material shared by many renderers is cloned once.
    bool known = std::any_of(materialReplacements.begin(), materialReplacements.end(), [&](const auto& pair) {
      return pair.original == m || pair.replacement == m;
    });
    if (known) continue;
    std::shared_ptr<Material> clipped = m->clone();
    clipped->name = m->name + " (clipped)";
    // A new copy starts at the current clip height, so it agrees with the older ones before the
    // next setClipOffset.
    clipped->setFloat(MaterialProperty::clipHeight, clipHeight);
    clipped->enableKeyword("_CLIP_BELOW");
    materialReplacements.push_back({m, clipped});
  }
}

void AquaWorldUnlockAnimation::replaceIn(std::vector<std::shared_ptr<Material>>& slots, bool replaced) {
  // The pairs must exist before the slots are exchanged. On the way back nothing is added: a
  // material put in meanwhile has no pair and stays.
  if (replaced) addReplacementsFor(slots);
  for (std::shared_ptr<Material>& slot : slots)
    slot = replaced ? replacementMaterialForMaterial(slot) : originalMaterialForReplacement(slot);
}

void AquaWorldUnlockAnimation::setMaterialsReplaced(bool replaced) {
  for (const Ref<MeshRenderer>& r : childRenderers)
    if (MeshRenderer* renderer = r.get()) replaceIn(renderer->sharedMaterials, replaced);
  for (const Ref<SkinnedMeshRenderer>& r : childSkinnedRenderers)
    if (SkinnedMeshRenderer* renderer = r.get()) replaceIn(renderer->sharedMaterials, replaced);
}

void AquaWorldUnlockAnimation::setClipOffset(float height) {
  // Stored as well as passed on, because copies made later take their height from here.
  clipHeight = height;
  for (const MaterialReplacement& pair : materialReplacements)
    if (pair.replacement) pair.replacement->setFloat(MaterialProperty::clipHeight, height);
  if (ChangeWaterTileEdges* edges = changeWaterTileEdges.get()) edges->setClipOffset(height);
}

void AquaWorldUnlockAnimation::setWaterHeight(float height) {
  WorldRegion* region = world.get();
  if (!region) return;
  // Sets the height of the tiles and leaves x and z alone. What is parented to a tile rises with
  // it.
  for (const Ref<HexTile>& ref : region->tiles)
    if (HexTile* tile = ref.get()) {
      Vec3 p = tile->transform().position();
      tile->transform().setPosition({p.x, height, p.z});
    }
}

// With the masks off, the open sea is no longer held back over the region. The surfaces change to
// the clipped water in the same step, so that they vanish as the ground comes up.
void AquaWorldUnlockAnimation::disableWaterStencil() {
  WorldRegion* region = world.get();
  if (!region) return;
  for (const Ref<HexTile>& ref : region->tiles) {
    HexTile* tile = ref.get();
    WaterTile* water = tile ? tile->object().getComponent<WaterTile>() : nullptr;
    if (!water) continue;
    if (SceneObject* mask = water->stencil.get()) mask->setActive(false);
    if (MeshRenderer* surface = water->surface.get(); surface && clippedWater) surface->setSharedMaterial(clippedWater);
  }
}

void AquaWorldUnlockAnimation::onAnimationBegin() {
  // Set before the scenery is shown, so a later onEnable leaves it visible.
  revealed_ = true;
  setRenderersEnabled(true);
  setMaterialsReplaced(true);
  disableWaterStencil();
  if (ChangeWaterTileEdges* edges = changeWaterTileEdges.get()) edges->showWaterEdges();
}

void AquaWorldUnlockAnimation::onAnimationProgress(float progress) {
  // One height serves both the cut and the tiles, so they can't drift apart. From -2 to 0, a
  // quarter of the progress gives -1.5.
  float height = clipHeightStart + (clipHeightEnd - clipHeightStart) * progress;
  setClipOffset(height);
  setWaterHeight(height);
  // Foam is at half strength at progress 0.05 and full from 0.1 on, well before the tiles are up.
  if (ChangeWaterTileEdges* edges = changeWaterTileEdges.get())
    edges->setFoamAlpha(std::clamp(progress / foamFadeShare, 0.0f, 1.0f));
}

// Sets the end values outright, since unlock calls this without having run through the progress
// steps.
void AquaWorldUnlockAnimation::onAnimationDone() {
  setClipOffset(clipHeightEnd);
  setWaterHeight(clipHeightEnd);
  if (ChangeWaterTileEdges* edges = changeWaterTileEdges.get()) edges->setFoamAlpha(1);
  // Up at its height the clip cuts nothing that shows: the scenery goes back to its own materials, so what
  // animates those later (the colour coming back) reaches it.
  setMaterialsReplaced(false);
}

// Reaches the end state without waiting: the foam fade is switched off instead of played, and the
// shallows are given progress 1 directly. Listeners hear of it after both are in place.
void AquaWorldUnlockAnimation::unlock() {
  if (ShaderKeywordAnimation* fade = submarineFoamFade.get()) fade->object().setActive(false);
  resetAnimation(false);
  onAnimationDone();
  if (AquaWorldBottomStencilAnimation* bottom = bottomStencilAnimation.get()) bottom->invokeProgress(true, 1, false);
  onUnlock.invoke();
}

Routine AquaWorldUnlockAnimation::unlockRoutine() {
  Log::info("Underwater region rising");
  if (WorldRegion* submarine = submarineWorld.get()) submarine->object().setActive(false);
  if (WorldRegion* region = world.get()) {
    region->object().setActive(true);
    // The border stays hidden while the region moves and comes back at the end of the routine.
    region->setShowBorder(false);
  }
  if (ShaderKeywordAnimation* fade = submarineFoamFade.get()) {
    fade->object().setActive(true);
    fade->beginAnimation();
  }
  // The region has just been switched on, so its tiles are lowered before the routine first waits;
  // otherwise they could show at their old height for a moment.
  setWaterHeight(clipHeightStart);
  resetAnimation(false);
  co_await animationRoutine();
  // The shallows start after the rise has finished, as the routine waits for one animation before
  // it begins the other.
  if (AquaWorldBottomStencilAnimation* bottom = bottomStencilAnimation.get()) {
    bottom->resetAnimation(false);
    co_await bottom->animationRoutine();
  }
  // The map is told to change region once both animations are over, and onUnlock follows last,
  // when the region is open and has its border again.
  if (LevelSelectUI* map = levelSelectUI.get()) map->shouldChangeRegion = true;
  if (WorldRegion* r = world.get()) r->setShowBorder(true);
  Log::info("Underwater region open");
  onUnlock.invoke();
}
