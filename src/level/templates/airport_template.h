#pragma once
// The recipe of an airport: the model with its colour slot and runway, the outline, fifteen passenger slots beside
// the runway and a spawn box over them, and the four approach and departure paths. The runway runs along local X;
// the left paths come in from (and leave towards) −X, the right ones +X; all meet the route height 5 at their
// far ends, 10 units out (short, so a route that ends over the airport flows into the landing).
#include <memory>

#include "engine/template.h"

struct LevelArt;

Template airportTemplate(std::shared_ptr<const LevelArt> art, Template passenger);

// Length along the runway axis from the docking point to where an approach path begins.
inline constexpr float approachLength = 10;
