#pragma once
// Recipes of an airplane: the logic object (path followers, forward path, sound players, kinematic body so its
// probe reports contacts) and the visible model made from an airplane model's content record. The model's
// passenger cubes are its seats: the record's capacity of them (the recipe's seats, extended backwards when the
// record asks for more).
#include <memory>

#include "engine/template.h"

class AirplaneInfo;
struct LevelArt;

// The layer of airplanes' collision probes; probes report this layer, obstacles (13) and triggers (14).
inline constexpr int airplaneLayer = 8;

Template airplaneTemplate(Template crashed, Template coin);
// The visible model of `info` (its class picks the light or the heavy recipe).
Template airplaneModelTemplate(const AirplaneInfo& info, std::shared_ptr<const LevelArt> art);
