#pragma once
// Scenes the game can load that are not built yet. Each shows the cover a scene change leaves it under, says so in
// the log and goes on as the real scene's way out would: "Airport" and "Outro" to the world map, "Shop" to the
// map handing over its colour and title, "Credits" back to "Shop". So no way through the game leaves the player
// stuck in front of a scene that does not exist.
class Engine;

// Registers "Airport", "Shop", "Credits" and "Outro" where nothing else has.
void registerStandInScenes(Engine& engine);
