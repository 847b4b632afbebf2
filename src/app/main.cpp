// build/skylanes: the game in a window, a headless run, or a tool subcommand.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/options.h"
#include "editor/editor_state.h"
#include "engine/content.h"
#include "engine/engine.h"
#include "engine/file_system_memory.h"
#include "engine/log.h"
#include "engine/platform_sdl.h"
#include "play/level_scene_args.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"
#include "scenes/game_scenes.h"
#include "scenes/level_scenes.h"
#include "scenes/run_services.h"

namespace {
// Without a frame limit a headless run stops a few seconds after the game reports its end (so the last
// presentations play out in the log), some seconds after its replay ran out, or after half an hour of game time.
bool headlessRunIsOver(Engine& engine) {
  double now = engine.clock().unscaledTime();
  ReplayPlayer* replay = engine.replay();
  // A replay with events after the end (back to the map, say) plays them out and stops as a replay does.
  if (auto ended = engine.runEndedAt(); ended && !(replay && replay->endTime() > *ended)) return now >= *ended + 3.0;
  if (replay && replay->finished()) return now >= replay->endTime() + 10.0;
  if (now >= Replay::longestRunSeconds) {
    Log::info("Headless run stopped after 30 minutes");
    return true;
  }
  return false;
}

int fail(const std::string& reason, int status = 1) {
  std::fprintf(stderr, "skylanes: %s\n", reason.c_str());
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    return fail(e.what(), 2);
  }
  if (options.help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  if (options.content) {
    if (!content::isContentFolder(*options.content))
      return fail("--content: '" + *options.content + "' is not a content folder (it has no levels/ folder)", 2);
    content::setRoot(*options.content);
  }
  if (!options.command.empty()) return runCommand(options.command);

  std::optional<Replay> replay;
  if (options.replay) {
    try {
      replay = Replay::load(*options.replay);
    } catch (const ReplayError& e) {
      return fail(e.what());
    }
  }

  EngineOptions engineOptions;
  engineOptions.fixedStep = options.headless || options.fixedDt || replay;
  if (options.fixedDt) engineOptions.fixedDt = *options.fixedDt;
  else if (replay && replay->fixedDt) engineOptions.fixedDt = *replay->fixedDt;
  if (options.seed) engineOptions.seed = *options.seed;
  else if (replay && replay->seed) engineOptions.seed = *replay->seed;
  if (options.dataDir) engineOptions.dataFolder = *options.dataDir;
  if (options.resolution) std::tie(engineOptions.width, engineOptions.height) = *options.resolution;
  engineOptions.date = options.date;
  engineOptions.language = options.language;
  engineOptions.drawFrames = !options.headless;

  // A replay that asks for a new player's save game keeps it here, never in the data folder.
  MemoryFileSystem newPlayerFiles;
  std::unique_ptr<Platform> platform;
  if (!options.headless) {
    SdlPlatform::Settings window;
    std::tie(window.width, window.height) = std::pair{engineOptions.width, engineOptions.height};
    window.keepLastFrame = options.screenshot.has_value();
    std::string error;
    platform = SdlPlatform::open(window, error);
    if (!platform) return fail(error);
  }
  Engine engine(engineOptions, std::move(platform));
  try {
    // The editor's playtests play on a new player's save, kept in memory: they never touch the player's progress.
    bool editing = options.scene && *options.scene == editor_scenes::editor;
    if ((replay && replay->newSave) || editing) {
      auto saves = std::make_unique<SaveGameHandler>(engine);
      saves->setFileSystem(&newPlayerFiles);
      engine.setShared(std::move(saves));
    }
    registerGameScenes(engine);
    registerEditorScenes(engine);
  } catch (const ContentError& e) {
    return fail(e.what());
  }
  connectRunServices(engine);

  std::string sceneName = startSceneName();
  SceneArgs sceneArgs;
  // A level named on the command line wins; a replay's "# level" line opens its level, or its "# scene" line its
  // scene, when nothing else is named.
  std::optional<std::string> levelId = options.level;
  std::optional<std::string> scene = options.scene;
  if (!levelId && !scene && replay) {
    levelId = replay->level;
    if (!levelId) scene = replay->scene;
  }
  if (levelId && scene && *scene == editor_scenes::editor) {
    sceneName = *scene;  // the level to edit, or a new one of that id
    sceneArgs = LevelSceneArgs::of(*levelId);
  } else if (levelId) {
    const LevelInfo* level = findLevel(engine, *levelId);
    if (!level) return fail("unknown level '" + *levelId + "'");
    sceneName = level->sceneName;
    sceneArgs = LevelSceneArgs::of(level->levelId);
  } else if (scene) {
    sceneName = *scene;
  }
  if (!engine.hasScene(sceneName)) return fail("unknown scene '" + sceneName + "'");

  if (replay) engine.setReplay(std::move(*replay));
  if (options.record) {
    auto recorder = std::make_unique<ReplayRecorder>(*options.record);
    recorder->writeHeader("seed " + std::to_string(engineOptions.seed));
    if (engineOptions.fixedStep) {
      // Every digit: a step read back a little off drifts the replay's events into other frames.
      char step[32];
      std::snprintf(step, sizeof step, "%.17g", engineOptions.fixedDt);
      recorder->writeHeader(std::string("fixed-dt ") + step);
    }
    if (levelId) recorder->writeHeader("level " + *levelId);
    else if (sceneName != startSceneName()) recorder->writeHeader("scene " + sceneName);
    engine.setRecorder(std::move(recorder));
  }

  try {
    engine.loadSceneNow(sceneName, sceneArgs);
    long long frames = 0;
    while (!engine.quitRequested() && (!options.frames || frames < *options.frames)) {
      double started = engine.platform().reportClockSeconds();
      engine.step();
      ++frames;
      if (frames <= options.frameTimes)
        std::fprintf(stderr, "frame %lld took %.1f ms\n", frames,
                     (engine.platform().reportClockSeconds() - started) * 1000.0);
      if (!options.frames && options.headless && headlessRunIsOver(engine)) break;
    }
  } catch (const ContentError& e) {
    return fail(e.what());  // a scene's content is faulty: it was not built
  }

  int status = 0;
  if (options.screenshot) {
    std::string error;
    if (!engine.platform().saveScreenshot(*options.screenshot, error)) status = fail("screenshot: " + error);
  }
  if (engine.recorder() && !engine.recorder()->flush()) status = fail("cannot write " + engine.recorder()->path());
  // The game played on after a failed save; the run still must not end as if the progress were kept.
  if (SaveGameHandler* saves = engine.findShared<SaveGameHandler>(); saves && saves->saveFailure())
    status = fail(*saves->saveFailure());
  return status;
}
