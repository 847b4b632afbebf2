#pragma once
// Wind events: after each event's delay the wind of a set of tiles is switched on or off and may turn; the list
// runs once or in a loop (the time left over carries into the next event). Airplanes feel tile wind in their
// speed. The block "windEvents":
//   [{"tiles": [[x, y], …], "loopEvents": true,
//     "events": [{"afterDelay": 6, "setWinds": true, "changeDirection": true, "direction": "south"}]}]
#include <optional>
#include <vector>

#include "engine/component.h"
#include "level/level_kind.h"
#include "play/pauseable.h"
#include "routes/direction.h"

class HexTile;

class ChangeWinds : public Component, public Pauseable {
 public:
  struct WindEvent {
    float afterDelay = 0;  // seconds after the event before it
    bool setWinds = true;
    bool changeDirection = false;
    Direction direction = Direction::north;
  };
  std::vector<Ref<HexTile>> tiles;
  bool loopEvents = false;
  std::vector<WindEvent> events;
  bool paused = false;
  float time = 0;
  int eventIndex = 0;  // -1: no more events

  void setWinds(bool winds, bool changeDirection, Direction direction);
  void setPaused(bool paused) override { this->paused = paused; }
  void update() override;
};

struct WindEventsEntry : LevelPiece {
  std::vector<GridPoint> tiles;
  bool loopEvents = false;
  std::vector<ChangeWinds::WindEvent> events;
};

LevelKind windEventsKind();
