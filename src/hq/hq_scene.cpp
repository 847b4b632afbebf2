/*
 * Builds the headquarters scene and links its parts. The order in buildHQScene follows what each
 * step needs: the hangar takes the camera rig, and the controller's components take the interface,
 * the rig, the sign, the overlay and the airplanes, so they come last. States, equip and highlight
 * share one list of airplanes, while unlocking and naming share one overlay. Objects whose parts
 * depend on each other are kept inactive until they are complete.
 */
#include "hq/hq_scene.h"

#include "anim/audio_effect.h"
#include "anim/audio_effect_fade.h"
#include "anim/sound_effect_library.h"
#include "anim/text_mesh.h"
#include "anim/ui_alpha_animation.h"
#include "art/hq_models.h"
#include "art/model_materials.h"
#include "art/tile_models.h"
#include "camera/screen_shape_framing.h"
#include "camera/camera_bounds.h"
#include "camera/camera_focus.h"
#include "camera/camera_panning.h"
#include "camera/camera_position.h"
#include "camera/camera_tapping.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hq/airport_sign.h"
#include "hq/hq_airplane.h"
#include "hq/hq_airplane_appear_animation.h"
#include "hq/hq_airplane_equip.h"
#include "hq/hq_airplane_highlight.h"
#include "hq/hq_airplane_states.h"
#include "hq/hq_airplane_unlock_animation.h"
#include "hq/hq_airport_level.h"
#include "hq/hq_change_name_animation.h"
#include "hq/hq_overlay_fade_animation.h"
#include "hq/hq_scene_control.h"
#include "hq/hq_scene_parts.h"
#include "hq/hq_stick_to_camera_near_plane.h"
#include "hq/hq_ui.h"
#include "hq/keyboard_layout.h"
#include "hud/game_ui_coins_panel.h"
#include "interface/ui_fill_bar.h"
#include "interface/widgets.h"
#include "level/level_look.h"

namespace {
using namespace hq;

constexpr float xdiff = 11.652f, zdiff = 10.091f;
// Odd rows are shifted by half a tile, and y & 1 is 1 for negative odd rows too. Tile (1, -5) lies
// at x 11.652 + 5.826 = 17.478 and z -50.455.
Vec3 tileCenter(int x, int y) { return {x * xdiff + ((y & 1) ? xdiff / 2 : 0.0f), 0, y * zdiff}; }

struct Rig {
  CameraPosition* position;
  CameraPanning* panning;
};

// The camera rig: pans along the row only (x stays), inside the ground between the row's end and the airport.
Rig buildCamera(Scene& scene, Color sky) {
  SceneObject& o = scene.createObject("Main Camera");
  // Inactive until CameraPosition has its four links; otherwise the parts could start while some
  // are still empty.
  o.setActive(false);
  o.setTag("MainCamera");
  Camera& camera = o.addComponent<Camera>();
  camera.fieldOfView = 40;
  camera.nearClipPlane = 1;
  camera.farClipPlane = 220;
  camera.backgroundColor = sky;
  auto& panning = o.addComponent<CameraPanning>();
  panning.lockAxisX = true;
  auto& focus = o.addComponent<CameraFocus>();
  focus.focusDistance = 24;
  auto& bounds = o.addComponent<CameraBounds>();
  bounds.minx = -0.5f;
  bounds.maxx = 0.5f;
  // Three spacings past the first place is the fourth airplane of a row, and 2 units more give
  // some margin. The apron in buildGround counts on the same four places, so a longer row means
  // changing both.
  bounds.minz = firstRowZ - rowSpacing * 3 - 2;
  bounds.maxz = signPlace.z;
  auto& ratio = o.addComponent<CameraAspectRatio>();
  // Landscape sees both rows and their panels side by side; upright, the camera stands back to see them at all.
  ratio.iPhoneLandscape = {{0, 18, -21.5f}, {39, 0, 0}};
  // Each entry is a position and a rotation in degrees. Compared with the plain phone, the longer
  // one stands nearer in landscape (17 high, not 18) and farther off upright (40, not 36).
  ratio.iPhoneXLandscape = {{0, 17, -20.5f}, {39, 0, 0}};
  ratio.iPadLandscape = {{0, 21, -25}, {39, 0, 0}};
  ratio.iPhonePortrait = {{0, 36, -30}, {48, 0, 0}};
  ratio.iPhoneXPortrait = {{0, 40, -34}, {48, 0, 0}};
  ratio.iPadPortrait = {{0, 28, -24}, {46, 0, 0}};
  auto& rig = o.addComponent<CameraPosition>();
  rig.panningComponent = panning;
  rig.focusComponent = focus;
  rig.boundsComponent = bounds;
  rig.aspectRatioComponent = ratio;
  auto& tapping = o.addComponent<CameraTapping>();
  // Only objects on the layer of the hangar's tap volumes take taps, so the ground and the models
  // themselves do not get in the way.
  tapping.tappableLayers = layerBit(tapLayer);
  o.setActive(true);
  return {&rig, &panning};
}

// An island of land tiles with trees round the apron and the airport.
void buildGround(Scene& scene, const Palette& palette, const ModelMaterials& materials) {
  SceneObject& ground = scene.createObject("Ground");
  // Must name the same tiles as the loops below. exposedSides asks it about neighbours to find the
  // open edges of the island, and a mismatch would give wrong sides at the rim.
  auto covers = [](int x, int y) { return x >= -3 && x <= 3 && y >= -6 && y <= 3; };
  std::vector<std::shared_ptr<Mesh>> trees;
  // Four tree meshes are made once and shared by all tiles; only the tiles get a mesh each,
  // because their open sides differ.
  for (uint32_t v = 0; v < 4; ++v) trees.push_back(std::make_shared<Mesh>(makeTree(palette, v)));
  for (int y = -6; y <= 3; ++y)
    for (int x = -3; x <= 3; ++x) {
      SceneObject& tile = scene.createObject("Tile", &ground.transform());
      Vec3 center = tileCenter(x, y);
      tile.transform().setLocalPosition(center);
      auto& r = tile.addComponent<MeshRenderer>();
      // The mask gives 0 to 3 for negative sums as well: tile (-3, -6) has -99, which becomes 1.
      // The same tile gets the same look every time.
      uint32_t variant = static_cast<uint32_t>((x * 7 + y * 13) & 3);
      r.mesh = std::make_shared<Mesh>(makeHexTile(TileKind::land, palette, variant, exposedSides(x, y, covers)));
      r.sharedMaterials = {materials.scenery};
      // The tile itself is already made; only its trees are left out. Even rows lose them on
      // columns -1 to 1, odd rows on -1 and 0, whose middles are at -5.826 and 5.826.
      if (std::fabs(center.x) < 16) continue;  // the apron and the airport stand here
      for (int k = 0; k < 3; ++k) {
        SceneObject& tree = scene.createObject("Tree", &tile.transform());
        // The three trees stand 120 degrees apart, and the variant turns the whole ring: variant 1
        // puts them at 90, 210 and 330 degrees.
        float a = (variant * 90 + k * 120) * math::deg2rad;
        tree.transform().setLocalPositionAndRotation({std::sin(a) * 3.2f, 0, std::cos(a) * 3.2f},
                                                     math::euler(0, k * 50.0f, 0));
        auto& t = tree.addComponent<MeshRenderer>();
        t.mesh = trees[(variant + k) % trees.size()];
        t.sharedMaterials = {materials.scenery};
      }
    }
  SceneObject& apron = scene.createObject("Apron", &ground.transform());
  // Half a spacing beyond the fourth place. With a first place at -3 and a spacing of 6 this is
  // -24, and the length below becomes 27, which relies on start being negative.
  const float start = firstRowZ - rowSpacing * 3 - rowSpacing / 2;
  apron.transform().setLocalPosition({0, 0, start});
  auto& a = apron.addComponent<MeshRenderer>();
  a.mesh = std::make_shared<Mesh>(makeApron(-start + rowSpacing / 2, 20, rowSpacing, palette));
  a.sharedMaterials = {materials.scenery};
}

HQAirportLevel& buildAirport(Scene& scene, SceneObject& controller, const Palette& palette,
                             const ModelMaterials& materials) {
  auto& display = controller.addComponent<HQAirportLevel>();
  SceneObject& airport = scene.createObject("Airport");
  airport.transform().setPosition(airportPlace);
  for (int stage = 1; stage <= airportStageCount; ++stage) {
    SceneObject& o = scene.createObject("Airport stage " + std::to_string(stage), &airport.transform());
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>(makeAirportStage(stage, palette));
    r.sharedMaterials = {materials.scenery};
    // Stages count from 1 but the list from 0, so stage 1 is at index 0. All of them are left
    // active here; choosing the one to show is up to the display.
    display.airportLevels.emplace_back(o);
  }
  SceneObject& puff = scene.createObject("Puff cloud", &airport.transform());
  puff.setActive(false);  // it plays when the stage changes
  puff.transform().setLocalPosition({0, 2, 0});
  auto& smoke = puff.addComponent<ParticleSystem>();
  smoke.playOnAwake = false;
  smoke.looping = false;
  smoke.duration = 0.3f;
  // One burst of 0.3 seconds at 180 a second makes about 54 puffs, and they live on for up to 1.6
  // seconds after it.
  smoke.rateOverTime = 180;
  smoke.shape = ParticleSystem::Shape::box;
  smoke.boxSize = {22, 3, 12};
  smoke.startLifetime = {0.9f, 1.6f};
  smoke.startSpeed = {0.5f, 2};
  smoke.startSize = {2.5f, 4.5f};
  smoke.endSizeScale = 1.8f;
  smoke.startColor = Color{1, 1, 1, 0.9f};
  smoke.endColor = Color{1, 1, 1, 0};
  smoke.gravity = {0, 1, 0};
  smoke.material = Material::create(shaders::transparent, Color::white(), "puff");
  display.puffCloud = smoke;
  display.upgradeSound = widgets::soundPlayer(controller, "Upgrade sound", "upgrade");
  return display;
}

HQOverlayFadeAnimation& buildOverlay(Scene& scene) {
  SceneObject& o = scene.createObject("Overlay");
  auto quad = std::make_shared<Mesh>();
  quad->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
  // The normals look towards -z, so the quad faces a viewer who looks along +z.
  quad->normals.assign(4, Vec3{0, 0, -1});
  quad->setTriangles({0, 1, 2, 0, 2, 3});
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = quad;
  auto material = Material::create(shaders::transparent, Color{0, 0, 0, 0}, "overlay");
  // Without fog the darkening depends on the alpha alone, and no fog colour mixes into the black.
  material->enableKeyword("_NO_FOG");
  r.sharedMaterials = {material};
  r.castShadows = false;
  o.addComponent<HQStickToCameraNearPlane>();
  auto& fade = o.addComponent<HQOverlayFadeAnimation>();
  // The renderer and the fade hold the same material, so the alpha the fade sets is the one that
  // is drawn.
  fade.material = material;
  fade.alphaTo = 0.72f;
  fade.duration = fade.durationBack = 0.4f;
  // Once faded back it is switched off, the state it also starts in, so a fully transparent quad
  // is not drawn over the whole screen.
  fade.onBackCompletion = AnimationBehaviour::CompletionAction::disable;
  o.setActive(false);
  return fade;
}
}  // namespace

void buildHQScene(Scene& scene) {
  const Palette palette = paletteFor(RegionTheme::meadow);
  const ModelMaterials materials = ModelMaterials::make(palette);
  LevelLook look = LevelLook::forTheme(RegionTheme::meadow);
  Light& sun = applyLevelLook(scene, look);
  sun.shadows = LightShadows::soft;
  sun.shadowStrength = 0.45f;
  RenderSettings& settings = scene.service<RenderWorld>().settings;
  // Set after applyLevelLook so that these values stand. The fog is full at 130, well before the
  // camera's far plane at 220, so the ground fades out before it is cut off.
  settings.shadowDistance = 70;
  settings.fogStartDistance = 45;
  settings.fogEndDistance = 130;

  Interface ui = buildInterface(scene);
  Rig rig = buildCamera(scene, look.sky);
  buildGround(scene, palette, materials);
  // Both are filled by buildSign. The naming animation needs them later to put the sign's normal
  // look back.
  std::shared_ptr<Material> lettering, board;
  AirportSign& sign = buildSign(scene, palette, lettering, board);
  HQOverlayFadeAnimation& overlay = buildOverlay(scene);
  std::vector<Ref<HQAirplane>> airplanes = buildHangar(scene, palette, *rig.position);

  SceneObject& controller = scene.createObject("HQ");
  HQAirportLevel& airport = buildAirport(scene, controller, palette, materials);
  AudioEffect& music = widgets::soundPlayer(controller, "Music", "music_map");
  music.sound = SoundEffectLibrary::of(scene.engine()).named("music_map");
  music.object().addComponent<AudioEffectFade>().duration = 0.6f;
  ui.ui->music = music;

  sign.camera = *rig.position;
  sign.cameraPanning = *rig.panning;
  sign.keyboard = *ui.keyboard;
  sign.coinsPanel = *ui.coins;
  sign.airportLevelBar = ui.levelBar->object();
  // The field called HQUI takes the HUD object, not the HQUI component. Coins and level bar lie
  // outside the HUD, which is why they are passed on their own.
  sign.HQUI = *ui.hud;

  // All components are added before any is linked, because they refer to each other: states needs
  // highlight, and highlight needs states.
  auto& states = controller.addComponent<HQAirplaneStates>();
  auto& equip = controller.addComponent<HQAirplaneEquip>();
  auto& highlight = controller.addComponent<HQAirplaneHighlight>();
  auto& unlock = controller.addComponent<HQAirplaneUnlockAnimation>();
  auto& appear = controller.addComponent<HQAirplaneAppearAnimation>();
  auto& naming = controller.addComponent<HQChangeNameAnimation>();
  auto& control = controller.addComponent<HQSceneControl>();

  states.coinsPanel = *ui.coins;
  states.unlockAnimation = unlock;
  states.airplaneEquip = equip;
  states.airplaneHighlight = highlight;
  states.airplanes = airplanes;

  // Two empty objects that only mark where the chosen light and heavy airplanes are displayed.
  SceneObject& lightPlace = scene.createObject("Light display place");
  lightPlace.transform().setPosition(lightDisplayPlace);
  SceneObject& heavyPlace = scene.createObject("Heavy display place");
  heavyPlace.transform().setPosition(heavyDisplayPlace);
  equip.camera = *rig.position;
  equip.smallSelectionParent = lightPlace;
  equip.bigSelectionParent = heavyPlace;
  equip.airplanes = airplanes;

  highlight.equip = equip;
  highlight.states = states;
  // Half the distance between neighbours in a row, tied to the spacing so that it follows when the
  // spacing changes.
  highlight.markerRegionSize = rowSpacing / 2;
  highlight.smallAirplaneUI = *ui.smallInfo;
  highlight.bigAirplaneUI = *ui.bigInfo;
  highlight.middleAirplaneUI = *ui.middleInfo;
  highlight.airplanes = airplanes;

  unlock.camera = *rig.position;
  // The naming animation gets this same overlay, so the two must not play at once, or both would
  // drive one alpha.
  unlock.overlayPlane = overlay;
  unlock.HQUI = *ui.hud;
  unlock.airportLevelPanel = ui.levelBar->object();
  unlock.unlockPanel = *ui.unlockPanel;
  unlock.equip = equip;
  unlock.fireworksSound = widgets::soundPlayer(controller, "Fireworks sound", "fireworks");

  appear.camera = *rig.position;
  appear.cameraPanning = *rig.panning;
  appear.sound = widgets::soundPlayer(controller, "Appear sound", "appear");
  appear.middleInfoUI = *ui.middleInfo;

  // The result of find is used without a check, so the sign must keep a child called "Board" with
  // a MeshRenderer on it.
  naming.signRenderer = *sign.object().transform().find("Board")->object().getComponent<MeshRenderer>();
  naming.textRenderer = *sign.textMesh->object().getComponent<MeshRenderer>();
  naming.overlayPlane = overlay;
  naming.tapToNameAirportLabel = *ui.tapToName;
  naming.HQUI = *ui.hud;
  naming.coinsPanel = *ui.coins;
  naming.airportLevelBar = ui.levelBar->object();
  naming.airportSign = sign;
  naming.camera = *rig.position;
  naming.cameraPanning = *rig.panning;
  naming.normalSignMaterial = board;
  // The copy is made once and is separate from the board's material, so a later change of colour
  // on one does not reach the other.
  naming.stenciledSignMaterial = stenciledCopy(*board);
  naming.normalTextMaterial = lettering;
  naming.stenciledTextMaterial = stenciledCopy(*lettering);

  // The scene control comes last, as it ties together the animations, the airport display and the
  // states set up above.
  control.airplaneAppearAnimation = appear;
  control.airportDisplay = airport;
  control.airportLevelBarFade = *ui.levelBarFade;
  control.changeNameAnimation = naming;
  control.cameraPan = *rig.panning;
  control.airplaneStates = states;
  control.helpfulPointingBackFinger = *ui.backFinger;
}
