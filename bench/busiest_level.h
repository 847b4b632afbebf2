#pragma once
// The busiest shipped level kept busy for measuring: every airplane flies a wide loop round the mountain, given
// again whenever it runs out, and the waiting passengers are taken now and then so the airports never stop
// spawning. The level's clock is stopped so it cannot end while it is measured.
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "level/airplane.h"
#include "level/airplane_instance.h"
#include "level/airport.h"
#include "level/airport_passenger.h"
#include "level/gameplay_objects.h"
#include "level/level_manager.h"
#include "level/templates/airplane_templates.h"
#include "level/templates/level_art.h"
#include "progress/content_catalogue.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"
#include "routes/follow_free_path.h"
#include "scenes/game_scenes.h"

namespace busiest {

constexpr const char* levelId = "1-3";

// Takes the oldest waiting passenger of every airport now and then, as airplanes do, so spawning never stops.
class PickUps : public Component {
 public:
  std::vector<Ref<Airport>> airports;
  double next = 0;
  void update() override {
    if (engine().clock().time() < next) return;
    next = engine().clock().time() + 2;
    for (const Ref<Airport>& airport : airports) {
      std::erase_if(airport->passengers, [](const Ref<AirportPassenger>& p) { return !p; });
      if (airport->passengers.empty()) continue;
      airport->passengers.front()->object().destroy();
      airport->passengers.erase(airport->passengers.begin());
    }
  }
};

// Keeps an airplane flying: a wide loop over the map, given again whenever it runs out.
class Circling : public Component, public FollowFreePath::Callback {
 public:
  std::vector<Vec3> loop;
  void pathEnded(FollowFreePath& path) override { path.setPath(loop, FollowFreePath::Mode::stopAtEnd); }
};

inline std::vector<Vec3> loopAround(Vec3 centre, float radius, float phase) {
  std::vector<Vec3> points;
  for (int i = 0; i <= 400; ++i) {
    float a = phase + i * 2 * math::pi / 400;
    points.push_back(centre + Vec3{std::sin(a) * radius, 5, std::cos(a) * radius});
  }
  return points;
}

// Opens the level in `engine` (its game scenes registered) and sets it going; two seconds of play follow.
inline LevelManager& start(Engine& engine) {
  registerGameScenes(engine);
  engine.loadSceneNow(engine.shared<SaveGameHandler>().catalogue().findLevel(levelId)->sceneName);
  engine.step();

  Scene& scene = engine.scene();
  GameplayObjects& objects = *scene.findObjectOfType<GameplayObjects>();
  LevelManager& manager = *scene.findObjectOfType<LevelManager>();
  manager.stopTimeCountdown = true;
  auto art = LevelArt::make(RegionTheme::meadow);
  const ContentCatalogue& catalogue = engine.shared<SaveGameHandler>().catalogue();
  float phase = 0;
  for (const Ref<Airplane>& ref : objects.airplanes) {
    Airplane& airplane = *ref;
    if (!airplane.airplaneInstance) {
      const AirplaneInfo* model =
          airplane.kind == Airplane::Kind::Heavy ? catalogue.defaultHeavyAirplane : catalogue.defaultLightAirplane;
      airplane.showInstance(airplaneModelTemplate(*model, art));
    }
    objects.undockAirplane(airplane);
    auto& circling = airplane.object().addComponent<Circling>();
    circling.loop = loopAround({35, 0, 50}, 22 + phase * 4, phase);  // round the mountain, clear of it
    airplane.followFreePath->addCallback(circling);
    airplane.followFreePath->setPath(circling.loop, FollowFreePath::Mode::stopAtEnd);
    phase += 2.1f;
  }
  scene.createObject("Pick-ups").addComponent<PickUps>().airports = objects.airports;
  for (int i = 0; i < 120; ++i) engine.step();
  return manager;
}

}  // namespace busiest
