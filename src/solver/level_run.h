#pragma once
// One play of a level from its start, in this process: a headless engine with fixed 1/60 s frames, the level's
// scene built by the game itself (the same builder, interface and rules as a player's run), a new player's save
// game kept in memory, and touches fed from a replay or pushed by a player program frame by frame. Every trial of
// the solver is one of these, and so is the check of a finished proof.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/file_system_memory.h"
#include "engine/replay.h"

class ContentCatalogue;
class GameplayObjects;
class HexGrid;
class LevelManager;
class PathSelection;
class PlanesManager;

// A level the solver can play: its id, the scene that plays it, and how that scene is registered with an engine.
struct LevelSource {
  std::string levelId;
  std::string sceneName;
  std::shared_ptr<const ContentCatalogue> catalogue;  // the save game's records
  std::function<void(Engine&)> registerScenes;        // registers sceneName (and whatever it loads)

  // A level of the content catalogue; nullopt for an unknown id. Throws ContentError for faulty content.
  static std::optional<LevelSource> fromCatalogue(const std::string& levelId,
                                                  std::shared_ptr<const ContentCatalogue> catalogue);
};

struct RunSettings {
  uint32_t seed = 0;
  int width = 1280, height = 720;  // the headless screen, pixels
  double fixedDt = 1.0 / 60.0;
};

class LevelRun {
 public:
  // Builds the level and runs nothing yet; `replay` (may be empty) feeds touches by its times.
  LevelRun(const LevelSource& source, const RunSettings& settings, Replay replay = {});
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  Engine& engine() { return *engine_; }
  const RunSettings& settings() const { return settings_; }
  // Frames run so far; the frame that runs next is frame() + 1.
  int64_t frame() const { return engine_->clock().frameCount(); }
  void step() { engine_->step(); }

  // The level's parts; nullptr only for a scene that is not a level.
  LevelManager* manager() const { return manager_; }
  GameplayObjects* objects() const { return objects_; }
  PlanesManager* planes() const { return planes_; }
  PathSelection* drawing() const { return drawing_; }
  HexGrid* grid() const { return grid_; }

  bool isOver() const;
  bool isWon() const;

 private:
  RunSettings settings_;
  MemoryFileSystem saveFiles_;  // outlives the engine
  std::unique_ptr<Engine> engine_;
  // Cached for comparison and access within this run; the scene lives as long as the run.
  LevelManager* manager_ = nullptr;
  GameplayObjects* objects_ = nullptr;
  PlanesManager* planes_ = nullptr;
  PathSelection* drawing_ = nullptr;
  HexGrid* grid_ = nullptr;
};
