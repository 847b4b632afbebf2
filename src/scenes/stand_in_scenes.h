#pragma once
// Scenes the game can load that are not built yet: each says so in the log and goes back to the world map, so
// that no way through the game leaves the player stuck in front of a scene that does not exist.
class Engine;

// Registers "Airport", "Shop", "Credits" and "Outro" where nothing else has.
void registerStandInScenes(Engine& engine);
