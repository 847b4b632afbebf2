/*
 * Links the level catalogue, the scene files and the engine. registerLevelScenes gives the engine
 * one builder for each distinct sceneName; when it runs, the builder reads the scene's file, picks
 * the level to play and hands both to buildLevel. The check functions load scene files without
 * building anything and stop at the first fault.
 */
#include "scenes/level_scenes.h"

#include <algorithm>
#include <set>

#include "engine/content.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "hud/game_ui_template.h"
#include "level/kinds/airplane_kind.h"
#include "level/level_builder.h"
#include "level/level_scene.h"
#include "level/passenger_colors.h"
#include "play/level_scene_args.h"
#include "play/scene_names.h"
#include "progress/content_catalogue.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"

namespace {
// The level a level scene plays: the one its arguments name, else the first level of the scene (a scene opened
// by name alone, as from the command line).
const LevelInfo* levelToPlay(const Scene& scene, const LevelInfo* firstOfScene) {
  const LevelSceneArgs* args = scene.args().get<LevelSceneArgs>();
  if (!args) return firstOfScene;
  const LevelInfo* named = scene.engine().shared<SaveGameHandler>().catalogue().findLevel(args->levelId);
  // The id must exist and its level must belong to this scene. Otherwise the mismatch is logged
  // and the scene still opens, with its first level.
  if (named && named->sceneName == scene.name()) return named;
  Log::error("Level '" + args->levelId + "' is not played in scene '" + scene.name() + "'; playing " +
             firstOfScene->levelId);
  return firstOfScene;
}

// A level's scene: content/scenes/<sceneName>.json built with the level's interface. Throws ContentError (before
// anything is built) for a faulty file.
void buildLevelScene(Scene& scene, const LevelInfo* firstOfScene) {
  LevelScene description =
      LevelScene::load(LevelScene::fileFor(scene.name()), scene.engine().shared<PassengerColors>());
  buildLevel(scene, description, levelToPlay(scene, firstOfScene), gameUITemplate());
}
}  // namespace

void registerLevelScenes(Engine& engine) {
  const ContentCatalogue& catalogue = engine.shared<SaveGameHandler>().catalogue();
  std::set<std::string> registered;
  for (const auto& level : catalogue.levels) {
    // Passed over here, while checkLevelScenes treats an empty name as a fault.
    if (level->sceneName.empty()) continue;
    // insert reports false for a name already seen: if levels A and B share a scene, only A
    // registers it and becomes its default.
    if (!registered.insert(level->sceneName).second) continue;
    const LevelInfo* first = level.get();
    // The lambda keeps a plain pointer into the catalogue, so the level must stay alive for as
    // long as the scene can be loaded.
    engine.registerScene(level->sceneName, [first](Scene& scene) { buildLevelScene(scene, first); });
  }
}

bool isScriptedLevelScene(const std::string& sceneName) {
  std::string file = LevelScene::fileFor(sceneName);
  if (!content::exists(file)) return false;
  // No engine is at hand here, so the colours are loaded afresh instead of taken from the shared
  // ones.
  return LevelScene::load(file, PassengerColors(PassengerColors::file, nullptr)).isScripted();
}

const LevelInfo* findLevel(Engine& engine, const std::string& levelId) {
  return engine.shared<SaveGameHandler>().catalogue().findLevel(levelId);
}

void checkLevelScene(const std::string& file, const PassengerColors& colors) {
  // Loading already throws for a faulty file; the test below adds a rule that a well-formed file
  // can still break.
  LevelScene scene = LevelScene::load(file, colors);
  // Passengers travel only in the player's airplanes: without one no level of the scene can be won.
  std::vector<const AirplaneEntry*> airplanes = scene.all<AirplaneEntry>();
  if (std::none_of(airplanes.begin(), airplanes.end(), [](const AirplaneEntry* a) { return !a->freight; }))
    throw ContentError(file, "airplanes", "places no airplane of the player's, so the level can never be won");
}

void checkLevelScenes() {
  // Loads its own catalogue, so the check needs no engine.
  std::unique_ptr<ContentCatalogue> catalogue = ContentCatalogue::load();
  PassengerColors colors(PassengerColors::file, nullptr);
  std::set<std::string> checked;
  for (const auto& level : catalogue->levels) {
    std::string file = LevelScene::fileFor(level->sceneName);
    if (level->sceneName.empty() || !content::exists(file))
      throw ContentError("levels/" + level->levelId + ".json", "sceneName",
                         "names no scene file ('" + file + "' is missing)");
    if (checked.insert(file).second) checkLevelScene(file, colors);
  }
  // Reaches the files no level names; the set skips those already checked.
  for (const std::string& file : content::list("scenes", ".json"))
    if (checked.insert(file).second) checkLevelScene(file, colors);
}
