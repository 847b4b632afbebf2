#pragma once
// The sea round the world map's underwater region, for its reveal: a surface of open sea over it and the tiles
// round it (drawn outside the window the region's water tiles mark), the region's own water tiles with their
// stencil masks, the foam and water sides that open at the new coast, the shallows the bottom stencil spreads,
// and the region's scenery handed to the unlock animation (its tiles stay unbatched so they can rise).
class AquaWorldUnlockAnimation;
class Scene;
class WorldRegion;
struct WorldMapDescription;

void buildUnderwaterSea(Scene& scene, const WorldMapDescription& description, WorldRegion& region,
                        AquaWorldUnlockAnimation& aqua);
