#include "level/templates/level_art.h"

#include "level/models/effect_models.h"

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
  for (TileKind kind : {TileKind::land, TileKind::sand, TileKind::snow, TileKind::water})
    for (int v = 0; v < tileVariants; ++v) art->tiles[static_cast<int>(kind)][v] = share(makeHexTile(kind, p, v));
  art->mountain = share(makeMountain(p));
  art->rocks = share(makeRocks(p));
  art->trees = {share(makeTree(p, 0, theme)), share(makeTree(p, 1, theme))};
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
