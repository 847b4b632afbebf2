#pragma once
// The level scenes of the content catalogue: each level's scene is registered with the engine under its
// `sceneName` and built from content/scenes/<sceneName>.json when it loads, playing the level its arguments name
// (LevelSceneArgs; several levels may share a scene).
#include <optional>
#include <string>

class Engine;
class LevelInfo;
class PassengerColors;

// Registers every level's scene (opened without arguments, a scene shared by several levels plays the first).
void registerLevelScenes(Engine& engine);
// A tutorial plays in that level scene (see LevelScene::isScripted); false for a scene without a file. Throws
// ContentError for a faulty file.
bool isScriptedLevelScene(const std::string& sceneName);
// The catalogue's level with that id, or nullptr.
const LevelInfo* findLevel(Engine& engine, const std::string& levelId);
// Checks every scene file the catalogue names and every file in content/scenes/, each of which must place an
// airplane of the player's; throws ContentError naming the file and the field of the first fault.
void checkLevelScenes();
// One scene file of those, against the passenger colours.
void checkLevelScene(const std::string& file, const PassengerColors& colors);
