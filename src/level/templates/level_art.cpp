/*
 * Builds one level's look from its theme: the theme picks a palette, and the palette colours the
 * meshes and materials made after it. The result is handed out as const, so its many holders share
 * the same meshes. Airplane models are kept by name and looked up with a fallback.
 */
#include "level/templates/level_art.h"

#include "art/effect_models.h"

namespace {
std::shared_ptr<Mesh> share(Mesh mesh) { return std::make_shared<Mesh>(std::move(mesh)); }
}  // namespace

std::shared_ptr<const LevelArt> LevelArt::make(RegionTheme theme) {
  auto art = std::make_shared<LevelArt>();
  art->theme = theme;
  art->palette = paletteFor(theme);
  // Refers to the palette inside the shared object, so it must be filled before anything below is
  // built from it.
  const Palette& p = art->palette;
  art->materials = ModelMaterials::make(p);
  art->outline = makeOutlineMaterial(Color::white());
  art->mountain = share(makeMountain(p));
  art->rocks = {share(makeRocks(p, 0)), share(makeRocks(p, 3))};
  for (uint32_t v = 0; v < art->trees.size(); ++v) art->trees[v] = share(makeTree(p, v, theme));
  art->airport = makeAirport(p);
  art->airportBody = share(art->airport.body);
  art->airportOutline = share(art->airport.outline);
  for (const std::string& name : airplaneModelNames()) art->airplanes.emplace(name, *makeAirplaneArt(name, p));
  art->waitingPassengerCube = share(makePassengerCube(passengerCubeSize));
  art->passengerMarks = std::make_shared<const PassengerMarkMeshes>(makePassengerMarks(passengerCubeSize));
  art->coin = share(makeCoin(p));
  art->wreck = share(makeWreck(p));
  art->parachute = share(makeParachutePassenger(p, passengerCubeSize));
  art->explosionPuff = share(makeExplosionPuff(p));
  return art;
}

// Tries the exact name, then the first model of the same weight class in the order of
// airplaneModelNames(), then the alphabetically first. The reference lives only as long as this
// LevelArt.
const AirplaneArt& LevelArt::airplane(const std::string& modelName, bool heavy) const {
  auto it = airplanes.find(modelName);
  if (it != airplanes.end()) return it->second;
  for (const std::string& name : airplaneModelNames())
    if (const AirplaneArt& first = airplanes.at(name); first.model.heavy == heavy) return first;
  return airplanes.begin()->second;
}
