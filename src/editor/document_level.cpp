/*
 * Turns the text of an edited level into something playable without writing it to disk. First the
 * level's information is put into a freshly loaded catalogue and the scene text is checked; the
 * texts are then kept, and the scene is parsed again for every build. Playtest, editor view and
 * solver differ only in how they call the build.
 */
#include "editor/document_level.h"

#include "engine/content_json.h"
#include "engine/engine.h"
#include "hud/game_ui_template.h"
#include "level/level_builder.h"
#include "level/level_scene.h"
#include "level/passenger_colors.h"
#include "progress/content_catalogue.h"
#include "progress/level_info_json.h"
#include "scenes/game_scenes.h"
#include "scenes/run_services.h"

DocumentLevel DocumentLevel::of(const LevelDocument& document) {
  DocumentLevel out;
  std::unique_ptr<ContentCatalogue> catalogue = ContentCatalogue::load();
  nlohmann::json json = JsonField::parseText(document.levelText(), document.levelFile());
  std::unique_ptr<LevelInfo> read = readLevelInfo(JsonField(json, document.levelFile(), ""));
  // The catalogue hands out const levels; this one was loaded just above for this document alone,
  // so changing it touches no other catalogue.
  LevelInfo* level = const_cast<LevelInfo*>(catalogue->findLevel(read->levelId));
  if (!level) level = &catalogue->addLevel(read->levelId);
  // The level was read on its own, so its dependencies are looked up again in this catalogue. An
  // entry that is no string, or names an unknown level, becomes null.
  std::vector<const LevelInfo*> dependencies;
  if (json.contains("dependencies"))
    for (const auto& id : json["dependencies"])
      dependencies.push_back(id.is_string() ? catalogue->findLevel(id.get<std::string>()) : nullptr);
  *level = *read;
  // Must follow the assignment above, which overwrites the whole level, dependencies included.
  level->dependencies = dependencies;
  out.level = level;
  out.catalogue = std::move(catalogue);
  out.sceneName = document.sceneName();
  out.sceneFile = document.sceneFile();
  out.sceneText = document.sceneText();
  LevelScene::parse(out.sceneText, out.sceneFile, PassengerColors(PassengerColors::file, nullptr));  // checks
  return out;
}

BuiltLevel DocumentLevel::build(Scene& scene, Use use) const {
  LevelScene description = LevelScene::parse(sceneText, sceneFile, scene.engine().shared<PassengerColors>());
  if (use == Use::view) {
    description.camera.panEnabled = true;
    description.camera.panBoundsSize = {400, 400, 400};  // room to look beyond the map, where it may grow
  }
  return buildLevel(scene, description, level, use == Use::play ? gameUITemplate() : Template{});
}

LevelSource DocumentLevel::source() const {
  LevelSource source;
  source.levelId = level->levelId;
  source.sceneName = sceneName;
  source.catalogue = catalogue;
  // The copy shares ownership of the catalogue, so the level pointer stays valid in the lambda
  // after this object is gone.
  DocumentLevel self = *this;
  source.registerScenes = [self](Engine& engine) {
    registerGameScenes(engine);
    connectRunServices(engine);
    engine.registerScene(self.sceneName, [self](Scene& scene) { self.build(scene, Use::play); });
  };
  return source;
}
