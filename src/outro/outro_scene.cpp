// The outro as it is built: the map and look of its scene, the airplane on its route with the camera rig riding
// behind it, a trigger at each part, the captions and the black cover over everything, and the map's tune.
#include "outro/outro_scene.h"

#include "anim/audio_effect.h"
#include "anim/ui_alpha_animation.h"
#include "engine/content.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "interface/ui_adjust_rect_to_orientation.h"
#include "interface/widgets.h"
#include "level/airplane_instance.h"
#include "level/airplane_trigger.h"
#include "level/level_look.h"
#include "level/level_map.h"
#include "level/level_scene.h"
#include "level/passenger_colors.h"
#include "level/templates/airplane_templates.h"
#include "level/templates/level_art.h"
#include "outro/outro_camera_follow.h"
#include "outro/outro_description.h"
#include "outro/outro_flight.h"
#include "outro/outro_ui.h"
#include "progress/save_game_handler.h"
#include "routes/follow_free_path.h"
#include "routes/hex_grid.h"

namespace {
using namespace widgets;

const Color captionInk = Color::hex(0x3b2a3a);

// A part's captions, one under the other in the sky over the map's far edge: each as high as its lines, so a
// small caption that wraps (a long language, a phone held upright) pushes the big one down instead of under it.
RectTransform& captionColumn(RectTransform& safe, int part) {
  RectTransform& column = child(safe, "Captions " + std::to_string(part));
  place(column, {0.5f, 1}, {0.5f, 1}, {0, -40}, {520, 480});
  // A wide screen has room for a long language's caption on one or two lines, which keeps it in the sky.
  auto& widen = column.object().addComponent<UIAdjustRectToOrientation>();
  widen.adjustWidth = true;
  widen.portraitWidth = 520;
  widen.landscapeWidth = 1000;
  auto& stack = column.object().addComponent<VerticalLayoutGroup>();
  stack.setSpacing(10);
  stack.setChildAlignment(TextAnchor::upperCenter);
  stack.setChildControl(true, true);
  stack.setChildForceExpand(true, false);
  return column;
}

// A caption, hidden until its part shows it.
Ref<UIAlphaAnimation> caption(RectTransform& column, const std::optional<std::string>& key, float fontSize,
                              Color color) {
  if (!key) return {};
  Text& text = translatedLabel(column, *key, *key, fontSize, TextAlignment::center, color);
  auto& fade = text.object().addComponent<UIAlphaAnimation>();
  fade.duration = fade.durationBack = 0.8f;
  fade.setImmediately(0);
  return fade;
}

SceneObject& buildAirplane(Scene& scene, const OutroDescription& outro, std::shared_ptr<const LevelArt> art) {
  const AirplaneInfo* info = scene.engine().shared<SaveGameHandler>().airplaneWithId(outro.airplane);
  if (!info) throw ContentError(OutroDescription::file, "airplane", "names no airplane model `" + outro.airplane + "`");
  SceneObject& plane = scene.createObject("Outro airplane");
  plane.transform().setPositionAndRotation(outro.route[0], math::lookRotation(outro.route[1] - outro.route[0]));
  SceneObject& model = scene.instantiate(airplaneModelTemplate(*info, art), &plane.transform());
  if (AirplaneInstance* look = model.getComponent<AirplaneInstance>())
    look->showColor(scene.engine().shared<PassengerColors>().find("empty"));
  // A body, so that its probe meets the triggers it flies through.
  auto& body = plane.addComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  plane.addComponent<OutroFlight>();
  auto& path = plane.addComponent<FollowFreePath>();
  path.speed = outro.speed;
  path.setPath(outro.route, FollowFreePath::Mode::continueAfterEnd);
  return plane;
}

OutroCameraFollow& buildCamera(Scene& scene, const OutroDescription& outro, SceneObject& plane, Color sky) {
  SceneObject& rig = scene.createObject("Camera rig", &plane.transform());
  rig.transform().setLocalPosition(outro.cameraOffset);
  auto& follow = rig.addComponent<OutroCameraFollow>();
  follow.velocity = outro.cameraVelocity;
  SceneObject& view = scene.createObject("Main Camera", &rig.transform());
  view.setTag("MainCamera");
  view.transform().setLocalEulerAngles({outro.cameraPitch, 0, 0});
  auto& camera = view.addComponent<Camera>();
  camera.fieldOfView = 45;
  camera.nearClipPlane = 1;
  camera.farClipPlane = 500;
  camera.backgroundColor = sky;
  return follow;
}
}  // namespace

void buildOutroScene(Scene& scene) {
  Engine& engine = scene.engine();
  OutroDescription outro = OutroDescription::load();
  LevelScene map = LevelScene::load(outro.scene, engine.shared<PassengerColors>());
  auto art = LevelArt::make(map.theme);
  SceneObject& world = scene.createObject("Outro world");
  HexGrid& grid = world.addComponent<HexGrid>();
  buildLevelMap(scene, map, *art, grid);
  applyLevelLook(scene, map.look);
  SceneObject& plane = buildAirplane(scene, outro, art);

  SceneObject& canvasObject = scene.createObject("Outro canvas");
  RectTransform& canvasRect = screenCanvas(canvasObject).rectTransform();
  OutroUI& ui = canvasObject.addComponent<OutroUI>();
  ui.cameraFollow = buildCamera(scene, outro, plane, map.look.sky);

  RectTransform& safe = safeArea(canvasRect, "Safe area");
  for (size_t i = 0; i < outro.parts.size(); ++i) {
    const OutroDescription::Part& part = outro.parts[i];
    SceneObject& trigger = scene.createObject("Outro trigger " + std::to_string(i + 1));
    trigger.setLayer(layers::triggers);
    trigger.transform().setPosition(part.position);
    auto& volume = trigger.addComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 2;
    auto& fires = trigger.addComponent<AirplaneTrigger>();
    fires.flashCamera = false;
    fires.triggerDelay = 1e9f;  // once
    OutroUI::Part shown;
    shown.trigger = fires;
    RectTransform& column = captionColumn(safe, static_cast<int>(ui.parts.size()) + 1);
    shown.smallLabel = caption(column, part.small, 26, captionInk);
    shown.bigLabel = caption(column, part.big, 44, captionInk);
    ui.parts.push_back(shown);
  }

  Image& black = picture(canvasRect, "Fade", nullptr, Color::black());
  black.setPreserveAspect(false);
  stretch(black.rectTransform());
  auto& fade = black.object().addComponent<UIAlphaAnimation>();
  fade.duration = 1.5f;
  fade.setImmediately(0);
  black.object().setActive(false);
  ui.fade = fade;

  AudioEffect& music = soundPlayer(canvasObject, "Music", "music_map");
  music.playOnStart = true;
}
