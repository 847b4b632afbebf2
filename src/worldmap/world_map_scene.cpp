/*
 * Builds the level-select scene in one pass and leaves it running. The map description, kept with
 * the engine's shared assets, feeds the ground, the camera rig and the region choice. Controllers,
 * camera and interface each sit on an object that is switched off while it is being filled. The
 * pieces are created first and linked in the wiring part, because several of them point at each
 * other. The controllers' root and the interface are switched on at the very end, when those links
 * are set.
 */
#include "worldmap/world_map_scene.h"

#include <optional>
#include <utility>

#include "anim/audio_effect.h"
#include "anim/audio_effect_fade.h"
#include "camera/screen_shape_framing.h"
#include "camera/camera_auto_adjust_clipping_planes.h"
#include "camera/camera_bounds.h"
#include "camera/camera_change_zoom_level.h"
#include "camera/camera_focus.h"
#include "camera/camera_panning.h"
#include "camera/camera_position.h"
#include "camera/camera_tapping.h"
#include "camera/camera_zoom_gesture.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "hud/game_ui_coins_panel.h"
#include "hud/game_ui_template_parts.h"
#include "interface/adjust_canvas_scale_to_portrait.h"
#include "interface/ui_attach_for_orientation.h"
#include "interface/ui_event_system.h"
#include "interface/ui_message.h"
#include "interface/ui_wipe_transition.h"
#include "interface/widgets.h"
#include "level/level_look.h"
#include "play/android_button_handler.h"
#include "progress/content_catalogue.h"
#include "progress/save_game_handler.h"
#include "worldmap/contracts_panel_template.h"
#include "worldmap/level_cube.h"
#include "worldmap/level_select_camera.h"
#include "worldmap/level_select_clouds.h"
#include "worldmap/level_select_ui.h"
#include "worldmap/region_select.h"
#include "worldmap/special_worlds_builder.h"
#include "worldmap/ui_airport_level.h"
#include "worldmap/ui_difficulty_explanation.h"
#include "worldmap/ui_hq_button.h"
#include "worldmap/ui_level_buttons_animation.h"
#include "worldmap/ui_level_select_overview.h"
#include "worldmap/ui_region_panel.h"
#include "worldmap/world_map_builder.h"
#include "worldmap/world_map_description.h"
#include "worldmap/world_map_interface.h"
#include "worldmap/world_region.h"

namespace {
using namespace widgets;

// Holds the description between visits to the map. The optional stays empty until a load succeeds,
// so a load that throws leaves nothing half-read behind and the next call tries again.
struct WorldMapContent : SharedAsset {
  std::optional<WorldMapDescription> description;
};

CameraAspectRatio::PositionAndYRotation framing(const WorldMapDescription::Framing& f) {
  return {f.position, f.rotation};
}

// Copies the six framings of one zoom level. The names differ on the two sides: the plain
// landscape and portrait go to the iPhone fields, 4x3 to the iPad fields and 2x1 to the iPhoneX
// fields.
void frame(CameraAspectRatio& ratio, const WorldMapDescription::ZoomLevel& zoom) {
  ratio.iPhoneLandscape = framing(zoom.landscape);
  ratio.iPadLandscape = framing(zoom.landscape4x3);
  ratio.iPhoneXLandscape = framing(zoom.landscape2x1);
  ratio.iPhonePortrait = framing(zoom.portrait);
  ratio.iPadPortrait = framing(zoom.portrait4x3);
  ratio.iPhoneXPortrait = framing(zoom.portrait2x1);
}

// Limits x and z only; the height comes from the framing's position.
void bound(CameraBounds& bounds, const WorldMapDescription::ZoomLevel& zoom) {
  bounds.minx = zoom.minX;
  bounds.maxx = zoom.maxX;
  bounds.minz = zoom.minZ;
  bounds.maxz = zoom.maxZ;
}

// Plain pointers to components that live on the camera object, meant for use while the scene is
// being built. Whatever keeps one for longer wraps it in a Ref first.
struct MapCamera {
  CameraPosition* position;
  CameraPanning* panning;
  CameraTapping* tapping;
  CameraZoomGesture* gesture;
};

// The rig on the main camera, in the order its frame steps need: the touches move the pan position before the
// rig moves the camera, and the clipping planes follow the camera's final place.
MapCamera buildCamera(Scene& scene, const WorldMapDescription& map, UIEventSystem& events, Color sky) {
  SceneObject& o = scene.createObject("Main Camera");
  // Off until every reference below is set, so that no component wakes with an empty one.
  o.setActive(false);
  o.setTag("MainCamera");
  Camera& camera = o.addComponent<Camera>();
  camera.fieldOfView = map.fieldOfView;
  camera.backgroundColor = sky;
  auto& panning = o.addComponent<CameraPanning>();
  panning.eventSystem = Ref<Component>(events);
  auto& focus = o.addComponent<CameraFocus>();
  // Bounds and aspect ratio exist twice on this one object, once for each zoom level. A lookup by
  // type could not tell the two apart, so they are handed on by reference.
  auto& boundsIn = o.addComponent<CameraBounds>();
  auto& boundsOut = o.addComponent<CameraBounds>();
  bound(boundsIn, map.zoomedIn);
  bound(boundsOut, map.zoomedOut);
  auto& ratioIn = o.addComponent<CameraAspectRatio>();
  auto& ratioOut = o.addComponent<CameraAspectRatio>();
  frame(ratioIn, map.zoomedIn);
  frame(ratioOut, map.zoomedOut);
  // The rig starts with the zoomed-in pair. The zoom component below holds both pairs together
  // with the rig, and the rig points back at it, so a new zoom level needs its bounds and its
  // framing in both places.
  auto& rig = o.addComponent<CameraPosition>();
  rig.panningComponent = panning;
  rig.focusComponent = focus;
  rig.boundsComponent = boundsIn;
  rig.aspectRatioComponent = ratioIn;
  auto& zoom = o.addComponent<CameraChangeZoomLevel>();
  zoom.camera = rig;
  zoom.zoomedInAspectRatio = ratioIn;
  zoom.zoomedOutAspectRatio = ratioOut;
  zoom.zoomedInCameraBounds = boundsIn;
  zoom.zoomedOutCameraBounds = boundsOut;
  rig.changeZoomLevelComponent = zoom;
  auto& planes = o.addComponent<CameraAutoAdjustClippingPlanes>();
  planes.updateProjection = true;
  planes.scale = map.projectionScale;
  planes.offset = map.projectionOffset;
  planes.portraitOffset = map.portraitProjectionOffset;
  auto& tapping = o.addComponent<CameraTapping>();
  tapping.eventSystem = Ref<Component>(events);
  auto& gesture = o.addComponent<CameraZoomGesture>();
  gesture.eventSystem = Ref<Component>(events);
  o.setActive(true);
  return {&rig, &panning, &tapping, &gesture};
}
}  // namespace

// The reference points into the engine's shared content, not into the scene, so callers can hold
// it without a copy.
const WorldMapDescription& worldMapDescription(Scene& scene) {
  WorldMapContent& content = scene.engine().shared<WorldMapContent>();
  if (!content.description)
    content.description = WorldMapDescription::load(scene.engine().shared<SaveGameHandler>().catalogue());
  return *content.description;
}

void buildWorldMapScene(Scene& scene) {
  Engine& engine = scene.engine();
  const WorldMapDescription& map = worldMapDescription(scene);
  LevelLook look = LevelLook::forTheme(RegionTheme::meadow);
  look.fog = false;  // the clipping planes hug the ground: there is no distance to fade
  // The camera gets the same colour as its background further down, so the view past the edge of
  // the ground looks like more sea. Change both together.
  look.sky = map.sea;
  applyLevelLook(scene, look);

  // The controller comes first: its start focuses the camera before the region choice first looks.
  SceneObject& root = scene.createObject("Level select");
  // Switched on again in the last lines. Until then the controllers have no camera, regions or
  // panels to work with.
  root.setActive(false);
  root.setTag(AndroidButtonHandler::tag);
  auto& events = root.addComponent<UIEventSystem>();
  auto& ui = root.addComponent<LevelSelectUI>();
  auto& buttons = root.addComponent<UILevelButtonsAnimation>();
  auto& overview = root.addComponent<UILevelSelectOverview>();
  auto& select = root.addComponent<RegionSelect>();
  auto& zoom = root.addComponent<LevelSelectCamera>();
  AndroidButtonsHandler::ensureIn(scene);

  BuiltWorldMap world = buildWorldMap(scene, map);
  MapCamera rig = buildCamera(scene, map, events, map.sea);

  // The interface, on its own root: messages go under the canvas tagged as the scene's main one.
  SceneObject& interface = scene.createObject("Interface");
  interface.setActive(false);  // wakes wired, its labels with their keys
  interface.setTag(UIMessage::mainCanvasTag);
  RectTransform& canvasRect = interface.addComponent<RectTransform>();
  CanvasScaler& scaler = interface.addComponent<CanvasScaler>();
  scaler.referenceResolution = AdjustCanvasScaleToPortrait::landscapeReference;
  scaler.matchWidthOrHeight = 0.5f;
  interface.addComponent<Canvas>();
  interface.addComponent<AdjustCanvasScaleToPortrait>();
  // Siblings draw in the order they are created: path points lie under the level buttons, those
  // under the overview panels, and everything floating over the map lies under the safe area with
  // its fixed buttons.
  RectTransform& floating = stretch(child(canvasRect, "Over the map"));
  RectTransform& pathPoints = stretch(child(floating, "Path points"));
  RectTransform& levelButtons = stretch(child(floating, "Level buttons"));
  RectTransform& overviewPanels = stretch(child(floating, "Overview panels"));
  RectTransform& safe = safeArea(canvasRect, "Safe area");
  UIRegionPanel& panel = worldmap::regionPanel(safe);
  GameUICoinsPanel& coins = hud::coinsPanel(safe);
  // The callbacks below capture these Refs by value and test them at each call, so a tap that
  // comes after the controller is gone does nothing.
  Ref<LevelSelectUI> uiRef(ui);
  Ref<LevelSelectCamera> zoomRef(zoom);
  auto goToHQ = [uiRef] {
    if (LevelSelectUI* u = uiRef.get()) u->goToHQ();
  };
  // The contracts and the airport level bar at the left edge; their fanned-out cards and the level-up over the map.
  RectTransform& contracts = place(child(safe, "Contracts panel"), {0, 0.5f}, {0, 0.5f}, {12, 0}, {220, 300});
  // On a tall screen the focused region fills the middle: the cards go down into the sea above the Airport button.
  auto& contractsPlace = contracts.object().addComponent<UIAttachForOrientation>();
  // Both places are points without size that only mark where the panel goes. In portrait the point
  // is 250 up from the bottom; the Airport button is centred at 72 and 68 high, so it ends at 106
  // and leaves 144 up to the point.
  contractsPlace.attachForLandscape = place(child(safe, "Contracts place, landscape"), {0, 0.5f}, {0.5f, 0.5f}, {12, 0}, {0, 0});
  contractsPlace.attachForPortrait = place(child(safe, "Contracts place, portrait"), {0, 0}, {0.5f, 0.5f}, {12, 250}, {0, 0});
  worldmap::ContractsPanel contractsPanel =
      worldmap::contractsPanel(contracts, canvasRect, Ref<CameraPanning>(rig.panning), goToHQ);
  Button& hq = iconButton(safe, "Airport button", "tower", "level select airport", 68, goToHQ);
  RectTransform& hqRect = *hq.object().getComponent<RectTransform>();
  // Mirrors the Shop button: both centres are 84 in from their side and 72 up.
  place(hqRect, {0, 0}, {0.5f, 0.5f}, {84, 72}, {68, 68});
  if (Transform* hqIcon = hq.transform().find("Icon")) hqIcon->object().setActive(false);  // the airport is its picture
  UIHQButton& hqImage = worldmap::hqButtonImage(hqRect);
  Button& shop = iconButton(safe, "Shop button", "settings", "level select settings", 68, [uiRef] {
    if (LevelSelectUI* u = uiRef.get()) u->goToShop();
  });
  place(*shop.object().getComponent<RectTransform>(), {1, 0}, {0.5f, 0.5f}, {-84, 72}, {68, 68});
  // Their captions on one line in every language ("Einstellungen"), as wide as the corner leaves them, each over
  // a dark copy of itself a little down and right: white letters alone vanish over the sand and the surf.
  for (auto [b, key] : {std::pair{&hq, "level select airport"}, std::pair{&shop, "level select settings"}})
    if (Transform* caption = b->transform().find("Caption"))
      if (Text* text = caption->object().getComponent<Text>()) {
        RectTransform& button = *b->object().getComponent<RectTransform>();
        // Made from the same key as the caption, so the two read alike in each language. It hangs
        // from the button's lower edge, which is at 72 - 34 = 38: starting 8 down and 26 high, it
        // ends 4 above the bottom of the safe area. The width of 160 reaches 80 to each side of a
        // centre that is 84 from the edge, so a wider caption would run out of the corner.
        Text& shadow = translatedLabel(button, "Caption shadow", key, 18, TextAlignment::center,
                                       Color{0.09f, 0.11f, 0.15f, 0.7f});
        place(shadow.rectTransform(), {0.5f, 0}, {0.5f, 1}, {2, -8}, {160, 26});
        shadow.setWordWrap(false);
        text->setWordWrap(false);
        text->setFontSize(18);
        text->rectTransform().setSizeDelta({160, 26});
        // The shadow was created after the caption and would cover it; moving the caption to the
        // end puts the white letters back on top.
        caption->setAsLastSibling();
      }
  // Starts with the zoom-out picture because the rig starts zoomed in. Centred at 176 and 58 high,
  // it begins at 147, clear of the Shop button, which ends at 106.
  Button& zoomButton = iconButton(safe, "Zoom button", "zoomOut", "", 58, [zoomRef] {
    if (LevelSelectCamera* z = zoomRef.get()) z->toggleZoom();
  });
  place(*zoomButton.object().getComponent<RectTransform>(), {1, 0}, {0.5f, 0.5f}, {-84, 176}, {58, 58});
  Template message = uiMessageTemplate();
  // Stays off when the interface is switched on, since it has its own inactive flag. The level
  // buttons receive the object itself and not its component.
  SceneObject& difficulty = scene.createObject("Difficulty explanation", &canvasRect.transform());
  difficulty.setActive(false);
  auto& explanation = difficulty.addComponent<UIDifficultyExplanation>();
  explanation.messagePrefab = message;
  explanation.picture = icon(explanation, "starFilled");
  // Created after the other children of the canvas, so the wipe covers them all. The title is a
  // child of the wipe and therefore shows on top of it.
  UIWipeTransition& wipe = wipeCover(canvasRect);
  Text& shopTitle = translatedLabel(*wipe.object().getComponent<RectTransform>(), "Shop title", "level select settings", 40);
  place(shopTitle.rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 60});
  // Hidden here because the wipe serves more than the way to the shop; the controller receives the
  // title separately.
  shopTitle.object().setActive(false);

  // Wiring.
  ui.camera = Ref<CameraPosition>(rig.position);
  ui.wipeTransition = wipe;
  ui.regionPanel = panel;
  ui.eventSystem = events;
  ui.coinsPanel = coins;
  ui.contractsPanel = Ref<UIContractsPanel>(contractsPanel.panel);
  contractsPanel.airportLevel->eventSystem = Ref<Component>(events);  // a level-up takes its tap while input is blocked
  ui.HQButtonImage = hqImage;
  ui.shopWipeTitle = shopTitle;
  ui.messagePrefab = message;
  ui.propelhatImage = icon(ui, "propellerHat");
  ui.levelButtons = buttons;
  ui.levelCubes = world.levelCubes;
  ui.regions = world.regions;
  ui.defaultFocusRegion = world.defaultRegion;
  ui.regionSelect = select;
  buildSpecialWorlds(scene, map, world, ui, select);
  ui.showHelpfulPointingFingerAfterLevel =
      engine.shared<SaveGameHandler>().catalogue().findLevel("1-1");  // the first win points at the next level
  AudioEffect& music = soundPlayer(root, "Music", "music_map");
  music.rememberPosition = true;
  music.playOnStart = true;
  music.object().addComponent<AudioEffectFade>().duration = 0.6f;
  ui.music = music;

  // Buttons and path points are made from templates under the two layers prepared above. The
  // region panel and the event system are the same ones the main controller uses, so both act on
  // one panel and one input state.
  buttons.levelButtonPrefab = worldmap::levelButtonTemplate(engine);
  buttons.levelButtonParent = levelButtons;
  buttons.levelPathPointPrefab = worldmap::pathPointTemplate();
  buttons.pathPointParent = pathPoints;
  buttons.regionPanel = panel;
  buttons.eventSystem = events;
  buttons.difficultyExplanation = Ref<SceneObject>(difficulty);

  overview.levelSelectUI = uiRef;
  overview.regionPanelPrefab = worldmap::floatingRegionPanelTemplate();
  overview.panelsParent = overviewPanels;
  overview.clouds = world.clouds;

  select.maxRegionDistance = map.maxRegionDistance;
  // The same regions the main controller received, so both speak of the same objects.
  select.regions = world.regions;

  zoom.camera = Ref<CameraPosition>(rig.position);
  zoom.tapping = Ref<CameraTapping>(rig.tapping);
  zoom.levelSelectUI = uiRef;
  zoom.levelSelectOverview = overview;
  zoom.regionSelect = select;
  // Without an "Icon" child the reference stays empty; the button itself still toggles the zoom.
  if (Transform* zoomIcon = zoomButton.transform().find("Icon"))
    zoom.zoomOutButton = Ref<Image>(zoomIcon->object().getComponent<Image>());
  zoom.zoomInButtonIcon = icon(zoom, "zoomIn");
  zoom.zoomOutButtonIcon = icon(zoom, "zoomOut");
  // A pinch names its direction, so it calls zoomIn or zoomOut outright, whereas the button
  // toggles. Both end in the same controller, which keeps the zoom state in one place.
  rig.gesture->onZoom = [zoomRef](bool zoomIn) {
    if (LevelSelectCamera* z = zoomRef.get()) zoomIn ? z->zoomIn() : z->zoomOut();
  };
  // The controllers wake before the interface. Anything they need at their start has to be
  // assigned above this line.
  root.setActive(true);
  interface.setActive(true);
}
