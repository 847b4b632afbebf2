#pragma once
// Readers of the fields a tutorial's script block shares: the names of the scene's airports and airplanes it
// plays its lesson with. Each fails naming the field.
#include <string>

class JsonField;
struct AirplaneEntry;
struct LevelScene;

// The name of one of the scene's airports.
std::string readAirportName(const JsonField& field, const LevelScene& scene);
// One of the scene's airplanes by name: a freight airplane when `freight`, else one of the player's.
const AirplaneEntry& readAirplaneName(const JsonField& field, const LevelScene& scene, bool freight);
