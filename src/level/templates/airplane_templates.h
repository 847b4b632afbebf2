#pragma once
// Recipes of an airplane: the logic object (path followers, forward path, sound players, kinematic body so its
// probe reports contacts) and the visible model made from an airplane model's content record. The model's
// passenger cubes are its seats: the record's capacity of them (the recipe's seats, extended backwards when the
// record asks for more).
#include <memory>

#include "engine/template.h"

class AirplaneInfo;
class Mesh;
struct AirplaneModel;
struct LevelArt;

// How a model looks in a level: its shape (seats, propeller hub, wingspan) and the meshes made from it once.
struct AirplaneLook {
  std::shared_ptr<const AirplaneModel> model;
  std::shared_ptr<Mesh> body, outline, propeller, seatCube;  // propeller: none for jets

  // The level's light or heavy look, by the record's class.
  static AirplaneLook of(const AirplaneInfo& info, std::shared_ptr<const LevelArt> art);
};

// The layer of airplanes' collision probes; probes report this layer, obstacles (13) and triggers (14).
inline constexpr int airplaneLayer = 8;
// The model is drawn this much larger than the airplane it stands for: true to the map, a small airplane is a
// dozen pixels long on a phone. Its collision sphere keeps the true size.
inline constexpr float airplaneLookScale = 1.6f;

Template airplaneTemplate(Template crashed, Template coin);
// The visible model of `info` (its class picks the light or the heavy recipe).
Template airplaneModelTemplate(const AirplaneInfo& info, std::shared_ptr<const LevelArt> art);
// The same record in another look (a scripted level's sleigh).
Template airplaneModelTemplate(const AirplaneInfo& info, std::shared_ptr<const LevelArt> art, AirplaneLook look);
