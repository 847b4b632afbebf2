#pragma once
// The world map's interface, made in code: the level button and path point templates, the region panel (at the
// top of the screen, and over each region in the overview). Canvas units.
#include "engine/template.h"

class Engine;
class RectTransform;
class UIRegionPanel;

namespace worldmap {

// A level's button: disc with the number, the hats under it, the information bubble above.
Template levelButtonTemplate(Engine& engine);
// One dot of a level's dotted path.
Template pathPointTemplate();
// The region panel as a template kept over a world point (the overview's).
Template floatingRegionPanelTemplate();
// The region panel at the top middle of `parent`.
UIRegionPanel& regionPanel(RectTransform& parent);

}  // namespace worldmap
