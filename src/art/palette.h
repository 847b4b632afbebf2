#pragma once
// The colours the procedural models are painted with, one palette per region theme. Colours are baked into the
// meshes' vertex colours, so every model of a theme draws with the same shared material.
#include "engine/math.h"

enum class RegionTheme { meadow, desert, winter, volcanic, aqua };

struct Palette {
  // Tiles: the top, the band under the top edge, and the body below.
  Color grass, grassEdge, soil;
  Color sand, sandEdge, sandBody;
  Color snow, snowEdge, snowBody;
  Color water, waterBed, waterSide;
  // Scenery.
  Color rock, rockDark, peakSnow;
  Color trunk, leaves, leavesDark;
  // Airports.
  Color platform, platformEdge, building, window, asphalt, marking;
  // Airplanes and effects.
  Color fuselage, fuselageDark, propeller, coin, coinRim, smoke, flame, soot, canopy, canopyStripe;
};

Palette paletteFor(RegionTheme theme);
