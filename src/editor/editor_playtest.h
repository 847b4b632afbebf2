#pragma once
// The editor's playtest, the scene "Editor playtest": the level as it stands, played in full with the game's
// interface on a new player's save, and back to the editor (as it was) with the back button at the corner or a
// few seconds after the level ends. The player's touches are written as a replay of the level into the data
// folder (editor-playtest-ID.replay); the solver's win is watched the same way, played from its replay.
class Engine;

void registerEditorPlaytest(Engine& engine);
