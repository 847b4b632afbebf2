#pragma once
// The intro tutorial's script, the block "intro" (one entry at most): which airplanes and airports play the
// lesson, and the routes the lesson sends them on. The yellow airplane comes in two openings: with the logo
// sequence (a first start) and without (after a crash); the other opening's airplane stays hidden.
//   [{"red": "Red", "blue": "Blue",
//     "withBeginning": {"airplane": "Yellow", "target": [x, y], "cameraFollow": 12},
//     "withoutBeginning": {"airplane": "Yellow again", "target": [x, y], "cameraFollow": 3},
//     "blackAirplane": {"airplane": "Black", "target": [x, y], "announce": true},
//     "secondAirplane": {"airplane": "Second", "target": [x, y]},
//     "takeoffTrigger": {"position": [x, z], "radius": 6},
//     "logoVideo": "video/breaker.ogv",
//     "focusZoom": {"close": 45, "lesson": 12}}]
// The yellow and second airplanes are the player's, the black one a freight airplane; targets are map tiles
// ("cameraFollow": seconds the camera follows the arriving airplane). The take-off trigger lies on the way out of
// the red airport, where the yellow airplane passes on its third flight.
#include <string>

#include "level/level_kind.h"

struct IntroEntry : LevelPiece {
  struct Flight {
    std::string airplane;
    GridPoint target;
    float cameraFollow = 2;
    bool announce = false;  // the route shows as a flight line when it begins
  };
  std::string red, blue;
  Flight withBeginning, withoutBeginning, blackAirplane, secondAirplane;
  Vec3 takeoffTrigger{0, 0, 0};
  float takeoffTriggerRadius = 6;
  std::string logoVideo;
  float closeFocusZoom = 45, lessonFocusZoom = 12;
};

LevelKind introKind();
