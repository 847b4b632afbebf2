/*
 * Sets up one headless play of a level and exposes its state. LevelSource says which scene to load
 * and how to register it; the LevelRun constructor builds an engine from that, gives it a save
 * game held in memory, loads the scene and caches the level's main objects. The caller then
 * advances the run with step() and asks isOver() and isWon().
 */
#include "solver/level_run.h"

#include "level/airplane.h"
#include "level/airport.h"
#include "level/gameplay_objects.h"
#include "level/level_manager.h"
#include "level/planes_manager.h"
#include "progress/content_catalogue.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"
#include "routes/hex_grid.h"
#include "routes/path_selection.h"
#include "scenes/game_scenes.h"
#include "scenes/run_services.h"

std::optional<LevelSource> LevelSource::fromCatalogue(const std::string& levelId,
                                                      std::shared_ptr<const ContentCatalogue> catalogue) {
  const LevelInfo* level = catalogue->findLevel(levelId);
  // Callers must test the result before using it, since an unknown id yields no source.
  if (!level) return std::nullopt;
  LevelSource source;
  source.levelId = levelId;
  source.sceneName = level->sceneName;
  source.catalogue = std::move(catalogue);
  source.registerScenes = [](Engine& engine) {
    registerGameScenes(engine);
    connectRunServices(engine);
  };
  return source;
}

LevelRun::LevelRun(const LevelSource& source, const RunSettings& settings, Replay replay) : settings_(settings) {
  EngineOptions options;
  options.fixedStep = true;
  options.fixedDt = settings.fixedDt;
  options.seed = settings.seed;
  options.width = settings.width;
  options.height = settings.height;
  options.dataFolder = "new-player";  // a name only: the save files stay in memory
  options.drawFrames = false;
  engine_ = std::make_unique<Engine>(options);  // headless: the fixed date and language, never the machine's
  auto handler = source.catalogue ? std::make_unique<SaveGameHandler>(source.catalogue, engine_->device())
                                  : std::make_unique<SaveGameHandler>(*engine_);
  // The engine holds the handler, which is given a pointer to saveFiles_, so that member must be
  // declared before engine_ and thus be destroyed after it.
  handler->setFileSystem(&saveFiles_);
  engine_->setShared(std::move(handler));
  source.registerScenes(*engine_);
  // An empty replay is not installed; touches then come from whoever drives the run.
  if (!replay.events.empty()) engine_->setReplay(std::move(replay));
  engine_->loadSceneNow(source.sceneName);
  Scene& scene = engine_->scene();
  // These lookups need the loaded scene, and a scene without such an object leaves the pointer
  // null.
  manager_ = scene.findObjectOfType<LevelManager>(true);
  objects_ = scene.findObjectOfType<GameplayObjects>(true);
  planes_ = scene.findObjectOfType<PlanesManager>(true);
  drawing_ = scene.findObjectOfType<PathSelection>(true);
  grid_ = scene.findObjectOfType<HexGrid>(true);
}

LevelRun::~LevelRun() = default;

// A scene without a manager counts as over, so a loop that steps until the end stops at once.
bool LevelRun::isOver() const { return !manager_ || manager_->gameIsOver(); }
bool LevelRun::isWon() const { return manager_ && manager_->didWin; }
