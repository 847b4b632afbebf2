#pragma once
// The names of the game's scenes, as the engine registers and loads them. A level's own scene is named by its
// content (LevelInfo::sceneName); every other scene the game can load is named here, and listed in `all`.
#include <array>

namespace scenes {
inline constexpr const char* wait = "Wait";                 // start-up: the start clip, then the intro or the map
inline constexpr const char* intro = "Intro";               // the first-start tutorial level
inline constexpr const char* levelSelect = "Level select";  // the world map
inline constexpr const char* airport = "Airport";           // the airport headquarters and hangar
inline constexpr const char* shop = "Shop";                 // settings and credits button
inline constexpr const char* credits = "Credits";
inline constexpr const char* outro = "Outro";               // the flight after the last level
inline constexpr const char* renderTest = "Render test";    // a fixed scene for checking the renderer
inline constexpr const char* messageTest = "Message test";  // the message box, for looking at it

// Every name above: each is registered (a test holds the game to it).
inline constexpr std::array all{wait,    intro, levelSelect, airport,   shop,
                                credits, outro, renderTest,  messageTest};
}  // namespace scenes
