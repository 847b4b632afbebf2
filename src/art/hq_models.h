#pragma once
// The headquarters' models, made in code: the player's airport at each of its stages, the apron the hangar's
// models stand on, the name sign's board, the cloth over a model for sale and the spotlight of its unlock.
// Vertex coloured unless noted; y = 0 is the ground.
#include "art/palette.h"
#include "engine/render/mesh.h"

inline constexpr int airportStageCount = 5;

// The airport at a stage from 1 (a grass strip and a shed) to airportStageCount (terminals, jet bridges, a tall
// tower). Its runway runs along X at the back (+Z); it spans about x ∈ [-12, 12], z ∈ [-6, 8]. A stage outside
// the range is the nearest one.
Mesh makeAirportStage(int stage, const Palette& palette);

// A strip of asphalt `length` long along +Z from z = 0 and `width` across, with a parking bay every `bay` units
// on both sides of a dashed centre line; its top is at y = 0.06.
Mesh makeApron(float length, float width, float bay, const Palette& palette);

// The board the airport's name stands on: two posts and a plank, `width` across, its front towards −Z, its top
// edge 1.6 high.
Mesh makeSignBoard(float width, const Palette& palette);

// The cloth over a model for sale, for a box one unit on each side standing on the origin (scale it to the model).
// White (its colour comes from the material). Blend shape 0 leaves it resting over the box; blend shape 1 gathers
// it up above the middle, the way it hangs when it is lifted off.
Mesh makeCloth();
inline constexpr int clothRestingShape = 0;
inline constexpr int clothHangingShape = 1;

// A cone of light from a point `height` above the ground down to a disc of `radius`, open at the bottom; white,
// for a see-through material.
Mesh makeSpotlightCone(float height, float radius);
