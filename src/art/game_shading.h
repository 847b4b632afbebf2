#pragma once
// The game's own shading effects, added to the engine's scene shaders as features: each is on for a material that
// sets its properties.
//   grey        "_GreyOrigin" (vector), "_GreyDistance": desaturates fragments farther than the distance from the
//               origin, over a soft edge 1.5 units wide (on with "_GreyDistance")
//   danger      "_DangerLevel" (0..1), "_DarkColor" (black): blends towards the dark colour by the level
//   glow        "_GlowColor": adds light, rgb × a
//   progress    "_ProgressFadein", else "_Progress" (1): draws the mesh in along uv.x, hiding u beyond the value
//   ring fade   "_AlphaOffset": alpha × clamp01((offset + 5) / 45), so 40 is opaque and −5 gone
// More are added the same way: a ShaderFeature named for its effect, registered here.
#include "engine/render/material_property.h"

class ShaderFeatures;

// The properties the features read, for the game's code to set; each resolved on first use.
namespace gameShading {
MaterialProperty greyOrigin();      // "_GreyOrigin"
MaterialProperty greyDistance();    // "_GreyDistance"
MaterialProperty dangerLevel();     // "_DangerLevel"
MaterialProperty darkColor();       // "_DarkColor"
MaterialProperty glowColor();       // "_GlowColor"
MaterialProperty progressFadein();  // "_ProgressFadein"
MaterialProperty progress();        // "_Progress"
MaterialProperty alphaOffset();     // "_AlphaOffset"
}  // namespace gameShading

// Adds the game's features to the run's table; called once at start-up, before anything is drawn.
void registerGameShading(ShaderFeatures& features);
