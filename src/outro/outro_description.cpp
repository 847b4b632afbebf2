/*
 * Turns the outro's JSON file into a checked OutroDescription. Fields are read in turn and checked
 * as they come, so a bad value stops the load before any scene is built from it.
 */
#include "outro/outro_description.h"

#include "engine/content_json.h"

namespace {
// The file gives map points as [x, z]: with a height of 5, [3, 7] becomes (3, 5, 7).
Vec3 atHeight(const JsonField& point, float height) {
  Vec2 xz = point.asVec2();
  return {xz.x, height, xz.y};
}

// A missing key stays empty rather than becoming an empty string, and the scene then makes no
// label for it.
std::optional<std::string> optionalKey(const JsonField& part, const std::string& key) {
  if (!part.has(key)) return std::nullopt;
  return part[key].asString();
}
}  // namespace

OutroDescription OutroDescription::load() {
  nlohmann::json json = JsonField::parseFile(file);
  JsonField root(json, file, "");
  OutroDescription outro;
  outro.scene = root["scene"].asString();
  root["scene"].check(content::exists(outro.scene), "names no file ('" + outro.scene + "' is missing)");
  outro.airplane = root["airplane"].asString();
  outro.speed = root.getFloat("speed", outro.speed);
  root["speed"].check(outro.speed > 0, "must be above 0");
  outro.height = root.getFloat("height", outro.height);
  // Needs the height read above, as do the parts below.
  for (const JsonField& point : root["route"].items()) outro.route.push_back(atHeight(point, outro.height));
  // The first two points also give the airplane its starting heading.
  root["route"].check(outro.route.size() >= 2, "needs two points or more");
  if (root.has("camera")) {
    JsonField camera = root["camera"];
    outro.cameraOffset = camera.getVec3("offset", outro.cameraOffset);
    outro.cameraPitch = camera.getFloat("pitch", outro.cameraPitch);
    outro.cameraVelocity = camera.getFloat("velocity", outro.cameraVelocity);
  }
  for (const JsonField& entry : root["parts"].items()) {
    Part part;
    part.position = atHeight(entry["position"], outro.height);
    part.small = optionalKey(entry, "small");
    part.big = optionalKey(entry, "big");
    outro.parts.push_back(part);
  }
  root["parts"].check(!outro.parts.empty(), "needs one part or more: the last lets the camera go");
  return outro;
}
