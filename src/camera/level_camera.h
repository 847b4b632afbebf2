#pragma once
// The camera of a level scene as its level file describes it, and the builder that makes it: a rig object
// ("Level Camera": CameraMovement, CameraPan, CameraShake) carrying the main camera as a child ("Main Camera":
// Camera, CameraFlash), so the shake jolts the picture without fighting the rig's own moves.
//
// Level file, member "camera" (positions in world units, fog as [start, end]; every member optional):
//   "camera": {
//     "landscape":   [x, y, z],  16:9 and 2:1 landscape screens        (CameraMovement::iPhoneZoom)
//     "landscape4x3": [x, y, z], 4:3 landscape                         (iPadZoom)
//     "portrait":    [x, y, z],  4:3 portrait, and 16:9 without its own (iPadZoomPortrait)
//     "portrait2x1": [x, y, z],  2:1 portrait                          (iPhoneZoomPortrait)
//     "portrait16x9": [x, y, z], 16:9 portrait                         (iPhone6ZoomPortrait)
//     "fog": { "landscape": [s, e], "landscape4x3": …, "portrait": …, "portrait2x1": …, "portrait16x9": … },
//     "fieldOfView": 40, "focusZoom": 10, "moveTime": 0.2, "tiltForPortrait": false, "rotateForPortrait": true,
//     "pan": { "enabled": false, "bounds": [x, y, z], "forward": true, "sideways": true }
//   }
// A position the file leaves out is fitted to the level: the camera stands as near as it can while the whole map
// (and the air above it up to flight height) stays on a screen of that shape, clear of the corner panel, the pause
// button and the cancel button at the bottom. Its fog starts about the middle of the map and ends well
// beyond it. The camera-bounds crash tests against that same view, so a frame never hides a part of the field.
// Drag panning is off in levels by default: a finger that draws a route would otherwise drag the map along
// under itself. The pan bounds (full size, around the home position) also bound focus moves such as a crash.
#include <vector>

#include "camera/camera_framing.h"
#include "engine/math.h"
#include "engine/object.h"

class Camera;
class CameraFlash;
class CameraMovement;
class CameraPan;
class CameraShake;
class JsonField;
class Scene;
class SceneObject;

struct LevelCameraFrame {
  Vec3 landscape{0, 30, -20};
  Vec3 landscape4x3{0, 30, -20};
  Vec3 portrait{0, 30, -20};
  Vec3 portrait2x1{0, 30, -20};
  Vec3 portrait16x9{0, 0, 0};  // zero: 16:9 portrait screens use `portrait`
  Vec2 landscapeFog{0, 0}, landscape4x3Fog{0, 0}, portraitFog{0, 0}, portrait2x1Fog{0, 0}, portrait16x9Fog{0, 0};
  float fieldOfView = 40;  // vertical, degrees
  float focusZoom = 10;
  float moveTime = 0.2f;
  bool tiltForPortrait = false;
  bool rotateForPortrait = true;
  bool panEnabled = false;
  Vec3 panBoundsSize{30, 30, 30};
  bool panForward = true;
  bool panSideways = true;
};

// The field of play a fitted frame keeps in view: the ground (the tiles down to the foot of their walls) clear of
// the corner panel and the pause button; the air the routes are drawn in, on the screen over the tiles' corners and
// clear of the panel and the button over their middles (`overTiles`), so a route can be drawn over every tile; and
// the airports with their approaches, where routes end, clear of the cancel-route button at the bottom as well.
struct LevelCameraField {
  std::vector<Vec3> ground, air, overTiles, landings;
  bool empty() const { return ground.empty() && air.empty() && overTiles.empty() && landings.empty(); }
};

// Reads the "camera" member of a level file; faults name the file and the field. With no field, "landscape" is
// required and the other shapes are reframed from it.
LevelCameraFrame readLevelCameraFrame(const JsonField& camera, const LevelCameraField& field = {});

// The screen shapes the fitted frames are made for (width / height), each about the narrowest common screen of its
// class, and the interface's room (fractions of the screen): a thin margin at every edge, and the boxes the
// corner panel, the pause button and the cancel-route button cover, as the level's interface lays them out on
// these shapes. The field keeps out of the boxes but fills the screen between them.
struct LevelCameraFit {
  static constexpr float landscapeAspect = 1.6f;  // 16:10 and wider; 2:1 screens use the same frame
  static constexpr float landscape4x3Aspect = 1.3f;
  static constexpr float portraitAspect = 0.7f;  // 4:3 class
  static constexpr float portrait16x9Aspect = 0.5625f;
  static constexpr float portrait2x1Aspect = 0.45f;
  // The ground keeps a thin margin; the air above it may almost reach the edge.
  static constexpr ScreenMargins groundMargins{0.015f, 0.015f, 0.015f, 0.015f};
  static constexpr ScreenMargins airMargins{0.005f, 0.005f, 0.005f, 0.005f};
  // The corner panel and the pause button.
  static std::vector<ScreenBox> topBoxes(bool portrait) {
    if (portrait) return {{0, 0.63f, 0.92f, 1}, {0.86f, 1, 0.92f, 1}};
    return {{0, 0.39f, 0.85f, 1}, {0.91f, 1, 0.85f, 1}};
  }
  // The cancel-route button with its title.
  static ScreenBox cancelBox(bool portrait) {
    return portrait ? ScreenBox{0.4f, 0.6f, 0, 0.1f} : ScreenBox{0.44f, 0.56f, 0, 0.18f};
  }
};

struct LevelCamera {
  Ref<SceneObject> rig;     // moved by CameraMovement and CameraPan
  Ref<Camera> camera;       // the scene's main camera, a child of the rig
  Ref<CameraMovement> movement;
  Ref<CameraPan> pan;
  Ref<CameraShake> shake;
  Ref<CameraFlash> flash;
};

// Makes the level camera. Uses the scene's directional light (the first one found), making one when there is none.
LevelCamera buildLevelCamera(Scene& scene, const LevelCameraFrame& frame);
