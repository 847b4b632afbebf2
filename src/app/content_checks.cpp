// The checks `skylanes content check` runs, one line per kind of content. They live here, in the program itself,
// because a registration inside the game's static library is dropped when nothing else uses its file.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "anim/sound_effect_library.h"
#include "art/airplane_models.h"
#include "engine/content.h"
#include "engine/content_check.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/letter_meshes.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_assets.h"
#include "engine/video/video_clip.h"
#include "hq/default_airport_name.h"
#include "hq/keyboard_rows.h"
#include "hq/random_airport_names.h"
#include "hud/hat_theme.h"
#include "play/scene_names.h"
#include "progress/airplane_info.h"
#include "progress/content_catalogue.h"
#include "progress/level_info.h"
#include "progress/localizations_handler.h"
#include "scenes/game_scenes.h"
#include "level/level_scene.h"
#include "level/passenger_colors.h"
#include "scenes/level_scenes.h"
#include "scenes/wait_screen.h"
#include "outro/outro_description.h"
#include "shop/credits_text.h"
#include "worldmap/world_map_description.h"

namespace {
ContentCheckRegistration catalogueCheck("catalogue", [] { ContentCatalogue::load(); });
// Every airplane names a model the game can make, one of its own class.
ContentCheckRegistration airplaneModelsCheck("airplane models", [] {
  std::unique_ptr<ContentCatalogue> catalogue = ContentCatalogue::load();
  for (const auto& airplane : catalogue->airplanes) {
    std::string file = "airplanes/" + airplane->airplaneId + ".json";
    std::optional<AirplaneModel> model = makeAirplaneModel(airplane->modelName, paletteFor(RegionTheme::meadow));
    if (!model) throw ContentError(file, "modelName", "no airplane model is called `" + airplane->modelName + "`");
    if (model->heavy != (airplane->airplaneClass == AirplaneClass::heavy))
      throw ContentError(file, "modelName", "`" + airplane->modelName + "` is a model of the other class");
  }
});
ContentCheckRegistration translationsCheck("translations", [] { LocalizationsHandler handler; });
ContentCheckRegistration interfaceCheck("fonts and icons", [] {
  Engine engine;
  UiAssets& assets = engine.shared<UiAssets>();
  for (const char* name : {"default", "regular"}) assets.font(name)->checkFaces();  // fallbacks open lazily
  std::shared_ptr<SpriteSheet> icons = assets.icons();
  if (std::string error; !icons->texture()->waitForPixels(&error)) throw ContentError("ui/icons.json", "texture", error);
});
// The sign's lettering has a mesh for every character it may show: the default airport names, the keyboard's keys
// and the random names.
ContentCheckRegistration airportNamesCheck("airport names", [] {
  Engine engine;
  std::shared_ptr<const LetterMeshes> letters = LetterMeshes::of(engine);
  checkDefaultAirportNames(*letters);
  checkKeyboardLettering(*letters);
  checkRandomAirportNames(*letters);
});
ContentCheckRegistration soundsCheck("sounds", [] {
  Engine engine;
  SoundEffectLibrary::of(engine);
});
ContentCheckRegistration sceneCheck("level scenes", [] { checkLevelScenes(); });
ContentCheckRegistration creditsCheck("credits", [] {
  std::vector<std::string> fonts = content::list("fonts", ".ttf"), otf = content::list("fonts", ".otf");
  fonts.insert(fonts.end(), otf.begin(), otf.end());
  std::vector<std::string> missing = CreditsText::load().uncreditedFonts(fonts);
  if (!missing.empty())
    throw ContentError(CreditsText::file, "sections", "credits no line to the shipped font `" + missing.front() + "`");
});
ContentCheckRegistration outroCheck("outro", [] {
  OutroDescription outro = OutroDescription::load();
  if (!ContentCatalogue::load()->findAirplane(outro.airplane))
    throw ContentError(OutroDescription::file, "airplane", "names no airplane model `" + outro.airplane + "`");
  LevelScene::load(outro.scene, PassengerColors(PassengerColors::file, nullptr));  // a map, flown by no player
});
ContentCheckRegistration worldMapCheck("world map", [] { WorldMapDescription::load(*ContentCatalogue::load()); });
ContentCheckRegistration startClipCheck("start video", [] {
  std::string error;
  if (!VideoClip::load(content::path(WaitScreen::clipPath), false, error))
    throw ContentError(WaitScreen::clipPath, "", error);
});
ContentCheckRegistration hatThemeCheck("hat theme", [] {
  Engine engine;
  HatTheme::load(HatTheme::file, *engine.shared<UiAssets>().icons(), SoundEffectLibrary::of(engine));
});
// Every sound a level's recipes name exists, and the world map's: the first level is built with its interface
// and runs a frame, then the map, and the first "Missing sound" they log fails the check. Its save folder is a
// throwaway one: a check never touches the player's progress.
ContentCheckRegistration levelSoundsCheck("level and map sounds", [] {
  namespace fs = std::filesystem;
  std::unique_ptr<ContentCatalogue> catalogue = ContentCatalogue::load();
  if (catalogue->levels.empty()) return;
  fs::path saves = fs::temp_directory_path() / ("skylanes-content-check-" + std::to_string(getpid()));
  LogCapture log;
  {
    EngineOptions options;
    options.dataFolder = saves.string();
    Engine engine(options);
    registerGameScenes(engine);
    engine.loadSceneNow(catalogue->levels.front()->sceneName);
    engine.stepFrames(2);
    engine.loadSceneNow(scenes::levelSelect);
    engine.stepFrames(2);
  }
  std::error_code ignored;
  fs::remove_all(saves, ignored);
  for (const LogEntry& entry : log.entries())
    if (entry.message.rfind("Missing sound", 0) == 0) throw ContentError("sound_effects", "", entry.message);
});
}  // namespace
