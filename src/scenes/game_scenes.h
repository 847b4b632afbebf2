#pragma once
// The game's scenes, registered with the engine by name.
#include <string>

class Engine;

void registerGameScenes(Engine& engine);
// The scene a run opens when the command line names none.
std::string startSceneName();
