#pragma once
// Opening the intro tutorial: on a first start (from "Wait") and whenever the player asks to fly it again (the
// shop). It always begins with its logo sequence; only its own restart after a crash leaves that out.
#include "engine/engine.h"
#include "play/level_scene_args.h"
#include "play/scene_names.h"

inline constexpr const char* introLevelId = "intro";

inline SceneArgs introSceneArgs() { return LevelSceneArgs::of(introLevelId); }
inline void startIntro(Engine& engine) { engine.loadScene(scenes::intro, introSceneArgs()); }
