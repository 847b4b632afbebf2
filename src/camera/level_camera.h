#pragma once
// The camera of a level scene as its level file describes it, and the builder that makes it: a rig object
// ("Level Camera": CameraMovement, CameraPan, CameraShake) carrying the main camera as a child ("Main Camera":
// Camera, CameraFlash), so the shake jolts the picture without fighting the rig's own moves.
//
// Level file, member "camera" (positions in world units, fog as [start, end]; every member but "landscape"
// optional):
//   "camera": {
//     "landscape":   [x, y, z],  16:9 and 2:1 landscape screens        (CameraMovement::iPhoneZoom)
//     "landscape4x3": [x, y, z], 4:3 landscape; default "landscape"    (iPadZoom)
//     "portrait":    [x, y, z],  4:3 portrait, and 16:9 without its own (iPadZoomPortrait); default: from "landscape"
//     "portrait2x1": [x, y, z],  2:1 portrait; default "portrait"      (iPhoneZoomPortrait)
//     "portrait16x9": [x, y, z], 16:9 portrait                         (iPhone6ZoomPortrait)
//     "fog": { "landscape": [s, e], "landscape4x3": …, "portrait": …, "portrait2x1": …, "portrait16x9": … },
//     "fieldOfView": 40, "focusZoom": 10, "moveTime": 0.2, "tiltForPortrait": false, "rotateForPortrait": true,
//     "pan": { "enabled": false, "bounds": [x, y, z], "forward": true, "sideways": true }
//   }
// Drag panning is off in levels by default: a finger that draws a route would otherwise drag the map along
// under itself. The pan bounds (full size, around the home position) also bound focus moves such as a crash.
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

// Reads the "camera" member of a level file; faults name the file and the field.
LevelCameraFrame readLevelCameraFrame(const JsonField& camera);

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
