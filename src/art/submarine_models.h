#pragma once
// Models of the submarine and of the boss badges that stand for the regions it waits on, made in code. The
// submarine lies along +Z (bow forward) with its waterline on y = 0; most of its hull is under water. Vertex
// coloured unless said otherwise.
#include "art/palette.h"
#include "engine/render/mesh.h"

struct SubmarineShape {
  static constexpr float length = 30;     // bow to stern
  static constexpr float halfWidth = 3.4f;
  static constexpr float deckHeight = 1.8f;  // the flat deck over the waterline
  static constexpr Vec3 hatches[2] = {{0, deckHeight, 8.5f}, {0, deckHeight, -9.5f}};  // where the hatch lids lie
};

// The hull with its deck, sail (conning tower), planes and stern fins.
Mesh makeSubmarine(const Palette& palette);
// A hatch lid on the deck, hinged along its −Z edge. Blend shape 0 (weight 100) swings it up: the hatch stands open.
Mesh makeSubmarineHatch(const Palette& palette);
// A gangway from the hull's side at the origin out along −X for `length` units, at deck height. Blend shape 0
// (weight 100) draws it into the hull.
Mesh makeGangway(const Palette& palette, float length);
// A flat collar on the water around the hull, reaching `reach` units out; white, for the water shader (its uv
// lead from each corner to its facet's middle, as the water surface's do), so it heaves with the waves.
Mesh makeHullFoam(float reach);

// A boss badge: a medal about 3.6 units across standing upright with its faces towards ±Z, centred on the origin,
// the rim and back in metal, the face in `face` with an emblem in relief (0 a star, 1 a crown, 2 a flame,
// 3 a snowflake; others wrap round).
Mesh makeBossBadge(Color face, int emblem);
// A soft disc of light 7 units across in the XY plane, white, for a transparent material behind a badge.
Mesh makeBadgeGlow();
