// The first region's levels can be won in time by a steady player: one who flies one airplane at a time along
// grid routes to a free airport of its passengers' colour. Its moves go through the same flight routes and docking
// as the game's, so a level that cannot be met in time, or a route that cannot land, fails here.
#include "level/airport_passenger.h"
#include "level_fixture.h"
#include "progress/content_catalogue.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"
#include "scenes/game_scenes.h"

namespace {
class SteadyPlayer : public Component {
 public:
  Ref<LevelManager> manager;
  int flights = 0;

  void update() override {
    LevelManager* m = manager.get();
    if (!m || m->gameIsOver()) return;
    GameplayObjects& objects = *m->objects;
    for (const Ref<Airplane>& a : objects.airplanes)
      if (a && a->followFreePath->hasPath()) return;  // one airplane in the air at a time
    Airplane* waiting = nullptr;
    Airport* target = nullptr;
    for (bool anyFree : {false, true}) {
      for (const Ref<Airport>& at : objects.airports) {
        Airplane* docked = at->dockedPlane();
        if (!docked || docked->getPassengerCount() == 0) continue;
        // Full, or nothing more of its colour waiting: a steady player does not wait for stragglers.
        bool more = std::any_of(at->passengers.begin(), at->passengers.end(),
                                [&](const Ref<AirportPassenger>& p) { return p && p->color == docked->color; });
        bool ready = at->airplaneState == Airport::AirplaneProcedure::ready ||
                     (at->airplaneState == Airport::AirplaneProcedure::reload && docked->color != at->color && !more);
        if (!ready) continue;
        for (const Ref<Airport>& to : objects.airports)
          if (to.get() != at.get() && !to->dockedPlane() && (anyFree || to->color == docked->color)) {
            waiting = docked;
            target = to.get();
            break;
          }
        if (target) break;
      }
      if (target) break;
    }
    if (!target) return;
    LevelManager::AirplaneRoute route;
    route.airplane = Ref<Airplane>(waiting);
    route.target = Ref<HexTile>(m->hexGrid->tileAtPoint(GridPoint(target->transform().position())));
    waiting->environmentCrashingEnabled = false;  // a drawn route that clears the scenery
    m->setAirplaneRoute(route);
    ++flights;
  }
};
}  // namespace

class ShippedLevelsTest : public LevelTest {};

TEST_F(ShippedLevelsTest, ASteadyPlayerWinsEachLevelOfTheFirstRegionInTime) {
  registerGameScenes(engine);
  for (const std::string id : {"1-1", "1-2", "1-3"}) {
    const LevelInfo* info = engine.shared<SaveGameHandler>().catalogue().findLevel(id);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(engine.loadSceneNow(info->sceneName));
    auto& player = scene().createObject("player").addComponent<SteadyPlayer>();
    player.manager = Ref<LevelManager>(scene().findObjectOfType<LevelManager>());
    double start = engine.clock().time();
    while (!player.manager->gameIsOver() && engine.clock().time() - start < info->timeAvailable + 5) frames(30);
    EXPECT_TRUE(player.manager->didWin) << id << " after " << player.flights << " flights";
    EXPECT_GE(player.manager->hats(), 2) << id << ": met with time to spare";
    EXPECT_TRUE(log.contains("Level complete: " + id)) << id;
  }
}
