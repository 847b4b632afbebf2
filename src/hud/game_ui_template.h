#pragma once
// The level's interface as a template made in code: what a level scene's controller instantiates on first use
// (LevelManager::gameUIPrefab). Canvas units: 1012.5 × 562.5 in landscape, 562.5 × 1012.5 in portrait.
//
//   manager.gameUIPrefab = gameUITemplate();
#include "engine/template.h"

Template gameUITemplate();
