#pragma once
// Puts the special worlds of the map's description on the built map: the boss badges over the submarine region,
// the submarine in the sea beside it (under water until it surfaces), the underwater region's rise, and the
// controller that decides at start and after a win what of them shows. Nothing when the map has none.
class LevelSelectUI;
class RegionSelect;
class Scene;
struct BuiltWorldMap;
struct WorldMapDescription;

void buildSpecialWorlds(Scene& scene, const WorldMapDescription& description, const BuiltWorldMap& built,
                        LevelSelectUI& ui, RegionSelect& select);
