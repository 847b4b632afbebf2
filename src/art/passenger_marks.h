#pragma once
// The second cue of a passenger colour, besides the colour itself, for players who tell colours apart badly:
// in colour-blind mode each colour's passengers are a shape of their own instead of a cube, and an airport shows
// its colour's shape over its tower. Content names a colour's mark ("mark": "ball" in passenger_colors.json).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/mesh.h"

enum class PassengerMark { none, ball, pyramid, diamond, disc, pillar, bar };

// The mark of a content name ("ball"), none for an unknown name.
std::optional<PassengerMark> passengerMarkNamed(const std::string& name);
const char* passengerMarkName(PassengerMark mark);

// A mark as a solid about the size of a passenger cube of edge `size`, centred on the origin, white (its colour
// comes from its material).
Mesh makePassengerMark(PassengerMark mark, float size);

// Every mark (none excepted) at one size.
using PassengerMarkMeshes = std::map<PassengerMark, std::shared_ptr<Mesh>>;
PassengerMarkMeshes makePassengerMarks(float size);
