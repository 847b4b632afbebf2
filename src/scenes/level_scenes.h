#pragma once
// The level scenes of the content catalogue: each level's scene is registered with the engine under its
// `sceneName` and built from content/scenes/<sceneName>.json when it loads.
#include <optional>
#include <string>

class Engine;
class LevelInfo;

// Registers every level's scene (a scene shared by several levels plays the first of them), but those built in code.
void registerLevelScenes(Engine& engine);
// A level scene the game builds in code, with no scene file: the intro, until its map is made.
bool isLevelSceneBuiltInCode(const std::string& sceneName);
// The catalogue's level with that id, or nullptr.
const LevelInfo* findLevel(Engine& engine, const std::string& levelId);
// Checks every scene file the catalogue names (levels built in code have none) and every file in content/scenes/; throws ContentError naming the
// file and the field of the first fault.
void checkLevelScenes();
