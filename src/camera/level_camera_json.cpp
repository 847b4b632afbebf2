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
// times as far away: the default for screen shapes a level without a map does not frame itself.
Vec3 reframed(Vec3 landscape, float pitch, float yaw, float scale) {
  Vec3 from = math::euler(50, -60, 0) * math::forward;
  float distance = from.y < -0.01f ? -landscape.y / from.y : 0;
  Vec3 ground = landscape + from * distance;
  return ground - (math::euler(pitch, yaw, 0) * math::forward) * (distance * scale);
}

// One screen shape of a level with a map: the file's position or the fitted one, and the file's fog or one that
// leaves the near half of the map clear and hazes the far half a little, as distance would.
struct Shape {
  const char* key;
  float aspect;
  bool portrait;
  Vec3 LevelCameraFrame::*position;
  Vec2 LevelCameraFrame::*fog;
};
}  // namespace

LevelCameraFrame readLevelCameraFrame(const JsonField& camera, const LevelCameraField& field) {
  if (!camera.json().is_object()) camera.fail("expected an object");
  LevelCameraFrame f;
  f.tiltForPortrait = camera.getBool("tiltForPortrait", f.tiltForPortrait);
  f.rotateForPortrait = camera.getBool("rotateForPortrait", f.rotateForPortrait);
  f.fieldOfView = camera.getFloat("fieldOfView", f.fieldOfView);
  camera.check(f.fieldOfView > 1 && f.fieldOfView < 179, "fieldOfView must lie between 1 and 179 degrees");
  float portraitPitch = f.tiltForPortrait ? 70.0f : 50.0f;
  auto portraitYaw = [](bool rotate) { return rotate ? -150.0f : -60.0f; };
  Quat landscapeView = math::euler(50, -60, 0);
  std::optional<JsonField> fog;
  if (camera.has("fog")) fog.emplace(camera["fog"]);

  if (!field.empty()) {
    using Fit = LevelCameraFit;
    // The pieces each frame keeps clear of the interface.
    auto clearOf = [&](bool portrait) {
      std::vector<ScreenBox> top = Fit::topBoxes(portrait), all = top;
      all.push_back(Fit::cancelBox(portrait));
      return std::vector<PointsClearOf>{{field.ground, Fit::groundMargins, top},
                                        {field.air, Fit::airMargins, {}},
                                        {field.overTiles, Fit::airMargins, top},
                                        {field.landings, Fit::airMargins, all}};
    };
    std::vector<PointsClearOf> portraitClear = clearOf(true), landscapeClear = clearOf(false);
    // A map longer one way than the other is turned upright on a tall screen, unless the file says how: of the two
    // turns, the one that brings a phone's camera nearer shows the map larger.
    std::vector<Vec3> whole = field.ground;
    whole.insert(whole.end(), field.air.begin(), field.air.end());
    whole.insert(whole.end(), field.landings.begin(), field.landings.end());
    const FramedPoints sets[] = {{whole, {}}};
    if (!camera.has("rotateForPortrait")) {
      auto distance = [&](bool rotate) {
        Quat view = math::euler(portraitPitch, portraitYaw(rotate), 0);
        Vec3 at = fitCameraClearOf(portraitClear, view, f.fieldOfView, Fit::portrait16x9Aspect);
        return viewDepths(sets, at, view).center;
      };
      f.rotateForPortrait = distance(true) <= distance(false) * 1.02f;  // the usual turn unless clearly worse
    }
    Quat portraitView = math::euler(portraitPitch, portraitYaw(f.rotateForPortrait), 0);
    const Shape shapes[] = {
        {"landscape", Fit::landscapeAspect, false, &LevelCameraFrame::landscape, &LevelCameraFrame::landscapeFog},
        {"landscape4x3", Fit::landscape4x3Aspect, false, &LevelCameraFrame::landscape4x3,
         &LevelCameraFrame::landscape4x3Fog},
        {"portrait", Fit::portraitAspect, true, &LevelCameraFrame::portrait, &LevelCameraFrame::portraitFog},
        {"portrait2x1", Fit::portrait2x1Aspect, true, &LevelCameraFrame::portrait2x1,
         &LevelCameraFrame::portrait2x1Fog},
        {"portrait16x9", Fit::portrait16x9Aspect, true, &LevelCameraFrame::portrait16x9,
         &LevelCameraFrame::portrait16x9Fog}};
    for (const Shape& shape : shapes) {
      Quat view = shape.portrait ? portraitView : landscapeView;
      Vec3 position = camera.has(shape.key) ? camera[shape.key].asVec3()
                                            : fitCameraClearOf(shape.portrait ? portraitClear : landscapeClear, view,
                                                               f.fieldOfView, shape.aspect);
      ViewDepths depths = viewDepths(sets, position, view);
      Vec2 haze{std::max(depths.center, 0.0f) * 0.95f, std::max(depths.farthest, depths.center) * 1.8f};
      f.*shape.position = position;
      f.*shape.fog = fog ? fogPair(*fog, shape.key, haze) : haze;
    }
    if (glm::length(f.landscape) < 0.01f) camera["landscape"].fail("the camera position must not be the origin");
  } else {
    f.landscape = camera["landscape"].asVec3();
    if (glm::length(f.landscape) < 0.01f) camera["landscape"].fail("the camera position must not be the origin");
    // A 4:3 screen is narrower than the wide ones; a portrait one shows the map's long side on its height, which
    // takes about 1.8 times the distance at the same vertical field of view.
    f.landscape4x3 = camera.getVec3("landscape4x3", reframed(f.landscape, 50, -60, 1.25f));
    f.portrait = camera.getVec3("portrait", reframed(f.landscape, portraitPitch, portraitYaw(f.rotateForPortrait), 1.8f));
    f.portrait2x1 = camera.getVec3("portrait2x1", f.portrait);
    f.portrait16x9 = camera.getVec3("portrait16x9", Vec3{0, 0, 0});
    if (fog) {
      f.landscapeFog = fogPair(*fog, "landscape", f.landscapeFog);
      f.landscape4x3Fog = fogPair(*fog, "landscape4x3", f.landscapeFog);
      f.portraitFog = fogPair(*fog, "portrait", f.portraitFog);
      f.portrait2x1Fog = fogPair(*fog, "portrait2x1", f.portraitFog);
      f.portrait16x9Fog = fogPair(*fog, "portrait16x9", f.portrait16x9Fog);
    }
  }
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
