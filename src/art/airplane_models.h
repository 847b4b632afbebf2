#pragma once
// The airplane models, made in code, one per model name of the airplane content (AirplaneInfo::modelName).
// Local frame: origin on the ground under the airplane's middle, nose along +Z, up +Y. Passengers ride as cubes
// on seats along the top of the fuselage; the cubes are separate objects so each can grow and shrink on its own.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/palette.h"
#include "engine/render/mesh.h"

struct AirplaneModel {
  static constexpr int colorMaterialIndex = 0;  // body slot showing the passenger colour (wing tips, fin, stripe)
  static constexpr int bodyMaterialIndex = 1;   // the rest, vertex coloured

  Mesh body;
  // A flat silhouette a little larger than the airplane, just under its belly: drawn in a plain colour it
  // rings the airplane when selected. White; the colour comes from its material.
  Mesh outline;
  // Propeller blades and spinner about the local origin, spinning about +Z, one at each of `propellerHubs`.
  // Empty for jets.
  Mesh propeller;
  std::vector<Vec3> propellerHubs;
  std::vector<Vec3> seatPositions;  // cube centres; their number is the airplane's capacity
  float seatSize = 0.3f;            // edge of a passenger cube on board
  float length = 0, wingspan = 0;
  bool heavy = false;  // made for the heavy slot
  Color accent;        // the colour slot's own paint, where no passenger colour is shown (the hangar)
};

// A model with its meshes ready to share between every object that shows it.
struct AirplaneArt {
  AirplaneModel model;
  std::shared_ptr<Mesh> body, outline, propeller, seatCube;  // propeller: none for jets
};

// The model of a model name; none for a name without a recipe.
std::optional<AirplaneModel> makeAirplaneModel(const std::string& modelName, const Palette& palette);
std::optional<AirplaneArt> makeAirplaneArt(const std::string& modelName, const Palette& palette);
// Every model name with a recipe, light ones first.
const std::vector<std::string>& airplaneModelNames();

// A passenger: a cube with softened edges, centred on the origin, white (its colour comes from its material).
Mesh makePassengerCube(float size);
