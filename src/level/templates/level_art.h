#pragma once
// The meshes and materials of one level's look, made once when the level is built and shared by every object
// and template of it (shared materials are what static batching merges). Tiles are made by the map builder,
// each with the walls its place needs.
#include <array>
#include <memory>

#include "art/airplane_models.h"
#include "art/airport_model.h"
#include "art/model_materials.h"
#include "art/palette.h"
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
  AirplaneModel lightAirplane, heavyAirplane;
  std::shared_ptr<Mesh> lightBody, lightOutline, lightPropeller, heavyBody, heavyOutline;
  std::shared_ptr<Mesh> lightSeatCube, heavySeatCube, waitingPassengerCube;
  std::shared_ptr<Mesh> coin, wreck, parachute, explosionPuff;

  static std::shared_ptr<const LevelArt> make(RegionTheme theme);
};
