#include "level/templates/level_art.h"

#include "art/effect_models.h"

namespace {
std::shared_ptr<Mesh> share(Mesh mesh) { return std::make_shared<Mesh>(std::move(mesh)); }
}  // namespace

std::shared_ptr<const LevelArt> LevelArt::make(RegionTheme theme) {
  auto art = std::make_shared<LevelArt>();
  art->theme = theme;
  art->palette = paletteFor(theme);
  const Palette& p = art->palette;
  art->materials = ModelMaterials::make(p);
  art->outline = makeOutlineMaterial(Color::white());
  art->mountain = share(makeMountain(p));
  art->rocks = {share(makeRocks(p, 0)), share(makeRocks(p, 3))};
  for (uint32_t v = 0; v < art->trees.size(); ++v) art->trees[v] = share(makeTree(p, v, theme));
  art->airport = makeAirport(p);
  art->airportBody = share(art->airport.body);
  art->airportOutline = share(art->airport.outline);
  art->lightAirplane = makeLightAirplane(p);
  art->heavyAirplane = makeHeavyAirplane(p);
  art->lightBody = share(art->lightAirplane.body);
  art->lightOutline = share(art->lightAirplane.outline);
  art->lightPropeller = share(art->lightAirplane.propeller);
  art->heavyBody = share(art->heavyAirplane.body);
  art->heavyOutline = share(art->heavyAirplane.outline);
  art->lightSeatCube = share(makePassengerCube(art->lightAirplane.seatSize));
  art->heavySeatCube = share(makePassengerCube(art->heavyAirplane.seatSize));
  art->waitingPassengerCube = share(makePassengerCube(passengerCubeSize));
  art->coin = share(makeCoin(p));
  art->wreck = share(makeWreck(p));
  art->parachute = share(makeParachutePassenger(p, passengerCubeSize));
  art->explosionPuff = share(makeExplosionPuff(p));
  return art;
}
