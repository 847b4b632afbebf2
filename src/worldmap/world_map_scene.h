#pragma once
// The "Level select" scene: the world map built from content/worldmap.json, its camera rig, its interface and its
// controllers, wired together.
class Scene;
struct WorldMapDescription;

void buildWorldMapScene(Scene& scene);
// The run's world map, read and checked on first use (throws ContentError for a faulty file).
const WorldMapDescription& worldMapDescription(Scene& scene);
