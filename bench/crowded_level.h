#pragma once
// A level crowded on purpose, for measuring what many moving colliders cost: 12 airplanes flying loops over six
// airports, 30 lava blobs drifting and wobbling among them (kept inside the map) and 8 trigger volumes on the
// trigger layer where drop points stand. Its clock is stopped so it cannot end while it is measured.
#include <string>

#include "busiest_level.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "hud/game_ui_template.h"
#include "level/hazards/volcano.h"
#include "level/level_builder.h"
#include "level/level_scene.h"
#include "level/passenger_colors.h"

namespace crowded {

inline std::string sceneText() {
  std::string rows;
  for (int r = 0; r < 14; ++r) rows += std::string(r ? "," : "") + "\"..............\"";
  std::string airports, airplanes;
  const char* colors[] = {"red", "blue", "green", "yellow", "red", "blue"};
  for (int i = 0; i < 6; ++i) {
    std::string name = "A" + std::to_string(i);
    airports += std::string(i ? "," : "") + R"({"name": ")" + name + R"(", "tile": [)" + std::to_string(2 + (i % 3) * 5) +
                "," + std::to_string(i < 3 ? 2 : 11) + R"(], "yaw": 90, "color": ")" + colors[i] +
                (i % 4 < 2 ? R"(", "spawnColors": ["green", "yellow"])" : R"(", "spawnColors": ["red", "blue"])") +
                R"(, "spawnRate": 2, "spawnLimit": 1000, "initialPassengers": 2})";
    for (int k = 0; k < 2; ++k)
      airplanes += std::string(i || k ? "," : "") + R"({"name": "P)" + std::to_string(i * 2 + k) + R"(", "kind": ")" +
                   (k ? "heavy" : "light") + R"(", "position": [)" + std::to_string(10 + i * 8) + ", 5, " +
                   std::to_string(20 + k * 20) + "]}";
  }
  return R"({"theme": "volcanic", "map": {"rows": [)" + rows + R"(]}, "airports": [)" + airports +
         R"(], "airplanes": [)" + airplanes + R"(], "volcanoes": [{"position": [60, 60], "spawnInterval": 1000}],
            "camera": {"tiltForPortrait": true}})";
}

// Builds the level in `engine`, fills it and sets it going; two seconds of play follow.
inline LevelManager& start(Engine& engine, LevelInfo& level) {
  level.levelId = "crowded";
  level.sceneName = "crowded";
  level.timeAvailable = 100000;
  level.passengerGoal = 100000;
  Scene& scene = engine.scene();
  LevelScene description = LevelScene::parse(sceneText(), "scenes/crowded.json", engine.shared<PassengerColors>());
  BuiltLevel built = buildLevel(scene, description, &level, gameUITemplate());
  engine.step();

  GameplayObjects& objects = *built.objects;
  LevelManager& manager = *built.manager;
  manager.stopTimeCountdown = true;
  auto art = LevelArt::make(RegionTheme::volcanic);
  const ContentCatalogue& catalogue = engine.shared<SaveGameHandler>().catalogue();
  float phase = 0;
  for (const Ref<Airplane>& ref : objects.airplanes) {
    Airplane& airplane = *ref;
    if (!airplane.airplaneInstance) {
      const AirplaneInfo* model =
          airplane.kind == Airplane::Kind::Heavy ? catalogue.defaultHeavyAirplane : catalogue.defaultLightAirplane;
      airplane.showInstance(airplaneModelTemplate(*model, art));
    }
    auto& circling = airplane.object().addComponent<busiest::Circling>();
    circling.loop = busiest::loopAround({60, 0, 50}, 8 + phase * 3, phase);
    airplane.followFreePath->addCallback(circling);
    airplane.followFreePath->setPath(circling.loop, FollowFreePath::Mode::stopAtEnd);
    phase += 1.3f;
  }
  // Thirty blobs from the volcano's own recipe, spread over the map and kept there. They are taken off the
  // obstacle layer, so they are tested against every airplane as usual but crash none.
  AquaVolcano& volcano = *scene.findObjectOfType<AquaVolcano>();
  for (int i = 0; i < 30; ++i) {
    Vec3 at{15.0f + (i % 6) * 15.0f, 5, 15.0f + (i / 6) * 15.0f};
    SceneObject& o = scene.instantiate(volcano.prototype, at, Quat{1, 0, 0, 0});
    if (LavaBlob* blob = o.getComponent<LavaBlob>()) blob->removeOutsideOfCamera = false;
  }
  for (LavaBlob* blob : scene.findObjectsOfType<LavaBlob>())
    for (Collider* c : blob->object().getComponentsInChildren<Collider>()) c->object().setLayer(0);
  // Eight trigger volumes where drop points stand.
  for (int i = 0; i < 8; ++i) {
    SceneObject& o = scene.createObject("Drop zone " + std::to_string(i));
    o.setLayer(layers::triggers);
    o.transform().setPosition({20.0f + i * 10.0f, 5, 45});
    auto& zone = o.addComponent<SphereCollider>();
    zone.isTrigger = true;
    zone.radius = 2;
  }
  scene.createObject("Pick-ups").addComponent<busiest::PickUps>().airports = objects.airports;
  for (int i = 0; i < 120; ++i) engine.step();
  return manager;
}

}  // namespace crowded
