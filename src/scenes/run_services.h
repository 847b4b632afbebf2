#pragma once
// Connects the run-wide assets to one another once a run starts: translations follow the save game's language
// setting and every sound obeys its sound and music switches. Nothing is loaded before it is first used.
class Engine;

void connectRunServices(Engine& engine);
