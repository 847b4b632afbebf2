#pragma once
// The meshes and materials of one level's look, made once when the level is built and shared by every object
// and template of it (shared materials are what static batching merges). Tiles are made by the map builder,
// each with the walls its place needs.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "art/airplane_models.h"
#include "art/airport_model.h"
#include "art/model_materials.h"
#include "art/palette.h"
#include "art/passenger_marks.h"
#include "art/tile_models.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

struct LevelArt {
  static constexpr int tileVariants = 3;

  RegionTheme theme = RegionTheme::meadow;
  Palette palette;
  ModelMaterials materials;
  std::shared_ptr<Material> outline;  // white, unlit: selection rings
  std::shared_ptr<Mesh> mountain;
  std::array<std::shared_ptr<Mesh>, 2> rocks;
  std::array<std::shared_ptr<Mesh>, 4> trees;  // conifers and round trees by turns (the theme's own kinds)
  AirportModel airport;
  std::shared_ptr<Mesh> airportBody, airportOutline;
  std::map<std::string, AirplaneArt> airplanes;  // every model by its name
  std::shared_ptr<Mesh> waitingPassengerCube;
  std::shared_ptr<const PassengerMarkMeshes> passengerMarks;  // the waiting passengers' shapes in colour-blind mode
  std::shared_ptr<Mesh> coin, wreck, parachute, explosionPuff;

  static std::shared_ptr<const LevelArt> make(RegionTheme theme);
  // The model of that name; without a recipe for it (content check reports that), the class's first model.
  const AirplaneArt& airplane(const std::string& modelName, bool heavy) const;
};
