#pragma once
// A soft round shadow on the ground under an object, cast along the light. It costs a few blended pixels where
// a shadow map costs a texture read on every pixel of the screen, so things that fly over the map (airplanes)
// use it; a Light with shadows draws a real shadow map instead, for scenes that can afford one.
#include "engine/component.h"

class BlobShadow : public Component {
 public:
  float radius = 1.6f;         // world units, at the object's scale 1
  float strength = 0.35f;      // darkness at the middle, 0..1
  float groundHeight = 0.2f;   // world height of the disc: a little above the ground it falls on
  float fadeHeight = 25;       // from the ground up to this height the shadow fades out and widens

  void onEnable() override;
  void onDisable() override;
};
