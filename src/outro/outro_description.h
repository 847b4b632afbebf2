#pragma once
// The flight after the last level, as content/outro.json authors it:
//   {"scene": "outro_map.json",                       the map flown over (a level scene; only its map and look)
//    "airplane": "sparrow", "speed": 6, "height": 5,  the model flown, world units a second, the flight height
//    "route": [[x, z], …],                            world points; the airplane flies on past the last one
//    "camera": {"offset": [x, y, z], "pitch": 22, "velocity": 5},  behind the airplane; the glide's start speed
//    "parts": [{"position": [x, z], "small": "outro small 1", "big": "outro big 1"}, …]}
// Each part is a trigger on the route at flight height and the captions (translation keys, each optional) it
// shows when the airplane flies through it.
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

struct OutroDescription {
  static constexpr const char* file = "outro.json";

  struct Part {
    Vec3 position{0, 0, 0};  // at flight height
    std::optional<std::string> small, big;
  };

  std::string scene;
  std::string airplane;
  float speed = 6;
  float height = 5;
  std::vector<Vec3> route;  // at flight height
  Vec3 cameraOffset{0, 10, -20};
  float cameraPitch = 22;   // degrees down
  float cameraVelocity = 5;  // world units a second as the camera lets go
  std::vector<Part> parts;

  // Reads and checks the content file; throws ContentError naming the file and field.
  static OutroDescription load();
};
