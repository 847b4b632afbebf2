#pragma once
// What a level's scene is loaded with: the level it plays. Several levels may share one scene, so the scene's
// name alone does not say which.
#include <string>

#include "engine/scene_args.h"

struct LevelSceneArgs {
  std::string levelId;
  bool skipBeginning = false;  // a tutorial played again at once (after a crash) leaves out its opening

  static SceneArgs of(const std::string& levelId, bool skipBeginning = false) {
    return SceneArgs::of(LevelSceneArgs{levelId, skipBeginning});
  }
};
