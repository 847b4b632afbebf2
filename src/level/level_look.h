#pragma once
// The light and air of a level: the sun (colour, strength, direction), the ambient light, the fog and the sky
// behind the map. Each region theme has its own; a level file may change any part ("look" in level_scene.h).
// The sun casts no shadow map: airplanes throw blob shadows, which cost a few pixels instead of a pass.
// Angles in degrees: the sun's pitch down from the horizon, its yaw as the landscape view sees the map (the level
// camera looks along yaw −60 and turns the sun with the view in portrait).
#include "art/palette.h"
#include "engine/math.h"

class Light;
class Scene;

struct LevelLook {
  Color sunColor = Color::hex(0xfff4e0);
  float sunIntensity = 0.62f;
  float sunPitch = 52, sunYaw = -25;
  Color ambient{0.46f, 0.48f, 0.55f, 1};
  bool fog = true;
  Color fogColor = Color::hex(0xaed6ee);
  Color sky = Color::hex(0xaed6ee);  // the background the camera clears to; the fog fades into it

  static LevelLook forTheme(RegionTheme theme);
};

// Puts the look into a scene being built: the directional light (the first in the scene, which the level camera
// turns) and the scene's fog and ambient light. The camera's background is the caller's, from `sky`.
Light& applyLevelLook(Scene& scene, const LevelLook& look);
