#pragma once
// How a stroke from one airport to another becomes the route an airplane flies, as route drawing and the planes
// manager build it: the take-off path, the drawn points cut to start where the take-off path ends and to end where
// the landing path starts, then the landing path, the seams blended over six points. The solver forecasts a
// planned flight from it; the game, which builds the real route, has the last word.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "routes/path_selection.h"
#include "solver/stroke.h"

struct Way;

// The stroke that draws `way` for an airplane standing at `airplane`: down above it, straight to the take-off
// path's end, along the way a couple of units a frame, and lifted at `lift` (over the target airport); every
// point at the level's fly height.
Stroke strokeAlong(const Way& way, Vec3 airplane, Vec3 lift, int64_t firstFrame,
                   float flyHeight = PathSelection::defaultFlyHeight);
// The route the game builds from that stroke, point for point as its follower gets it.
std::vector<Vec3> routeOfStroke(const std::vector<Vec3>& takeoff, const Stroke& stroke, const std::vector<Vec3>& landing);
