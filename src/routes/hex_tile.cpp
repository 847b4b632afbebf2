#include "routes/hex_tile.h"

#include "engine/render/material.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

Template HexTile::windStreaks() {
  return Template("wind streaks", [](SceneObject& root) {
    // The wind object faces the corner named by the wind direction; the wind itself blows towards the neighbour in
    // that direction, a quarter turn anticlockwise of it, so the emitter looks along the wind object's −X.
    root.transform().setLocalEulerAngles({0, -90, 0});
    root.transform().setLocalPosition({GridPoint::sideLength() * 0.8f, 1.5f, 0});
    auto& streaks = root.addComponent<ParticleSystem>();
    streaks.shape = ParticleSystem::Shape::box;
    streaks.boxSize = {GridPoint::xdiff * 0.8f, 1.0f, 0.5f};
    streaks.rateOverTime = 6;
    streaks.maxParticles = 24;
    streaks.startLifetime = {0.9f, 1.3f};
    streaks.startSpeed = {7, 9};
    streaks.startSize = {0.25f, 0.4f};
    streaks.startColor = Color(1, 1, 1, 0.7f);
    streaks.endColor = Color(1, 1, 1, 0);
    streaks.simulateInWorldSpace = false;
    streaks.material = Material::create(shaders::transparent, Color(1, 1, 1, 0.7f), "wind streak");
  });
}

void HexTile::onCreate() { gridPoint = computeGridPoint(); }

void HexTile::onEnable() {
  if (!windParticlesBuilt_) {
    windParticlesBuilt_ = true;
    Transform* parent = windParent ? &windParent->transform() : &transform();
    for (const Template& recipe : windParticleTemplates) {
      if (!recipe) continue;
      SceneObject& emitter = scene().instantiate(recipe, parent);
      for (ParticleSystem* system : emitter.getComponentsInChildren<ParticleSystem>(true))
        windParticles.emplace_back(system);
    }
  }
  applyEmission();
}

void HexTile::changeWind(bool windEnabled, std::optional<Direction> direction) {
  // Checked before anything changes, so an invalid direction leaves the tile as it was.
  if (direction) DirectionMethods::rotation(*direction);
  hasWind = windEnabled;
  if (direction) windDirection = *direction;
  // The wind object shows only while the tile has wind, turned its way.
  if (windParent) {
    windParent->setActive(hasWind);
    if (hasWind) windParent->transform().setRotation(math::euler(0, DirectionMethods::rotation(windDirection), 0));
  }
  applyEmission();
}

void HexTile::applyEmission() {
  for (const Ref<ParticleSystem>& emitter : windParticles)
    if (emitter) emitter->emissionEnabled = hasWind;
}
