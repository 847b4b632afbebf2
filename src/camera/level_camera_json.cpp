#include "camera/level_camera.h"
#include "engine/content_json.h"

namespace {
Vec2 fogPair(const JsonField& fog, const std::string& key, Vec2 fallback) {
  if (!fog.has(key)) return fallback;
  Vec2 v = fog[key].asVec2();
  if (v.x < 0 || v.y < v.x) fog[key].fail("fog must be [start, end] with 0 <= start <= end");
  return v;
}

// A camera that looks at the same ground point as the landscape view, turned as the framing turns it and `scale`
// times as far away: the default for screen shapes the level does not frame itself.
Vec3 reframed(Vec3 landscape, float pitch, float yaw, float scale) {
  Vec3 from = math::euler(50, -60, 0) * math::forward;
  float distance = from.y < -0.01f ? -landscape.y / from.y : 0;
  Vec3 ground = landscape + from * distance;
  return ground - (math::euler(pitch, yaw, 0) * math::forward) * (distance * scale);
}
}  // namespace

LevelCameraFrame readLevelCameraFrame(const JsonField& camera) {
  if (!camera.json().is_object()) camera.fail("expected an object");
  LevelCameraFrame f;
  f.landscape = camera["landscape"].asVec3();
  if (glm::length(f.landscape) < 0.01f) camera["landscape"].fail("the camera position must not be the origin");
  f.tiltForPortrait = camera.getBool("tiltForPortrait", f.tiltForPortrait);
  f.rotateForPortrait = camera.getBool("rotateForPortrait", f.rotateForPortrait);
  // A 4:3 screen is narrower than the wide ones; a portrait one shows the map's long side on its height, which
  // takes about 1.8 times the distance at the same vertical field of view.
  f.landscape4x3 = camera.getVec3("landscape4x3", reframed(f.landscape, 50, -60, 1.25f));
  f.portrait = camera.getVec3("portrait", reframed(f.landscape, f.tiltForPortrait ? 70.0f : 50.0f,
                                                   f.rotateForPortrait ? -150.0f : -60.0f, 1.8f));
  f.portrait2x1 = camera.getVec3("portrait2x1", f.portrait);
  f.portrait16x9 = camera.getVec3("portrait16x9", Vec3{0, 0, 0});
  if (camera.has("fog")) {
    JsonField fog = camera["fog"];
    f.landscapeFog = fogPair(fog, "landscape", f.landscapeFog);
    f.landscape4x3Fog = fogPair(fog, "landscape4x3", f.landscapeFog);
    f.portraitFog = fogPair(fog, "portrait", f.portraitFog);
    f.portrait2x1Fog = fogPair(fog, "portrait2x1", f.portraitFog);
    f.portrait16x9Fog = fogPair(fog, "portrait16x9", f.portrait16x9Fog);
  }
  f.fieldOfView = camera.getFloat("fieldOfView", f.fieldOfView);
  camera.check(f.fieldOfView > 1 && f.fieldOfView < 179, "fieldOfView must lie between 1 and 179 degrees");
  f.focusZoom = camera.getFloat("focusZoom", f.focusZoom);
  f.moveTime = camera.getFloat("moveTime", f.moveTime);
  camera.check(f.moveTime >= 0, "moveTime must not be negative");
  if (camera.has("pan")) {
    JsonField pan = camera["pan"];
    f.panEnabled = pan.getBool("enabled", f.panEnabled);
    f.panBoundsSize = pan.getVec3("bounds", f.panBoundsSize);
    if (f.panBoundsSize.x < 0 || f.panBoundsSize.y < 0 || f.panBoundsSize.z < 0)
      pan["bounds"].fail("bounds must not be negative");
    f.panForward = pan.getBool("forward", f.panForward);
    f.panSideways = pan.getBool("sideways", f.panSideways);
  }
  return f;
}
