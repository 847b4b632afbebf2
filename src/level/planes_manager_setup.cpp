/*
 * Assembles the drawing side of a level as four child objects of the level object, in the order
 * they depend on each other: the two renderers first, then the selection that feeds them, then the
 * planes manager that listens to strokes. Data flows from `built` into the manager, and the
 * finished parts flow back into `built` at the end. The ribbon and the tube show the same stroke,
 * and each carries its own pair of normal and warning materials.
 */
#include "level/planes_manager_setup.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airplane.h"
#include "level/airport.h"
#include "level/gameplay_objects.h"
#include "level/level_builder.h"
#include "level/level_manager.h"
#include "level/planes_manager.h"
#include "level/templates/airplane_templates.h"
#include "routes/cylinder_line_renderer.h"
#include "routes/free_path_renderer.h"
#include "routes/path_selection.h"

namespace {
// Only the transparent shader is moved to the transparent render queue, so the see-through ribbon
// blends over what is already drawn; the unlit tube materials keep the queue that
// `Material::create` gave them.
std::shared_ptr<Material> routeMaterial(const std::string& name, Color color, const std::string& shader) {
  auto m = Material::create(shader, color, name);
  if (shader == shaders::transparent) m->renderQueue = static_cast<int>(RenderQueue::transparent);
  return m;
}
}  // namespace

// `built` must already hold the camera, grid, registry, controller, explosion and art: they are
// copied here, so replacing one in `built` afterwards does not reach the planes manager.
RouteDrawing addRouteDrawing(BuiltLevel& built, SceneObject& levelObject) {
  Scene& scene = levelObject.scene();
  RouteDrawing parts;

  SceneObject& ribbonObject = scene.createObject("Route ribbon", &levelObject.transform());
  auto& ribbon = ribbonObject.addComponent<FreePathRenderer>();
  auto& ribbonRenderer = ribbonObject.addComponent<MeshRenderer>();
  ribbonRenderer.castShadows = false;
  ribbonRenderer.setEnabled(false);  // nothing to show until a stroke is drawn
  ribbon.meshRenderer = Ref<MeshRenderer>(ribbonRenderer);
  ribbon.normalColor = routeMaterial("Route", Color{1, 1, 1, 0.55f}, shaders::transparent);
  ribbon.warningColor = routeMaterial("Route warning", Color{1, 0.25f, 0.2f, 0.7f}, shaders::transparent);
  ribbon.setWarningColor(false);

  SceneObject& tubeObject = scene.createObject("Route tube", &levelObject.transform());
  auto& tube = tubeObject.addComponent<CylinderLineRenderer>();
  auto& tubeRenderer = tubeObject.addComponent<MeshRenderer>();
  tubeRenderer.castShadows = false;
  tube.meshRenderer = Ref<MeshRenderer>(tubeRenderer);
  tube.radius = 0.12f;  // a thin line along the ribbon's middle
  tube.normalMaterial = routeMaterial("Route line", Color::white(), shaders::unlit);
  tube.warningMaterial = routeMaterial("Route line warning", Color{1, 0.3f, 0.25f}, shaders::unlit);
  tube.setWarningColor(false);

  auto& selection = scene.createObject("Path selection", &levelObject.transform()).addComponent<PathSelection>();
  selection.freePathRenderer = Ref<FreePathRenderer>(ribbon);
  selection.cylinderLineRenderer = Ref<CylinderLineRenderer>(tube);

  auto& planes = scene.createObject("Planes manager", &levelObject.transform()).addComponent<PlanesManager>();
  planes.cameraMovement = built.camera.movement;
  planes.cameraShake = built.camera.shake;
  planes.pathSelection = Ref<PathSelection>(selection);
  planes.hexGrid = built.grid;
  planes.objects = built.objects;
  planes.levelManager = built.manager;
  planes.explosionPrefab = built.explosion;
  // The lambda captures this shared pointer by value, not `built`, so the art stays alive as long
  // as the manager may ask for models, even if `built` is gone.
  std::shared_ptr<const LevelArt> art = built.art;
  planes.airplaneModelTemplate = [art](const AirplaneInfo& info) { return airplaneModelTemplate(info, art); };

  // Closes the loop with `planes.levelManager` above. The controller holds the manager only as a
  // plain `Component`. A level without a controller or registry skips the matching link.
  if (LevelManager* manager = built.manager.get()) manager->planesManager = Ref<Component>(planes);
  if (GameplayObjects* objects = built.objects.get()) objects->pauseables.emplace_back(selection);

  parts = {Ref<PathSelection>(selection), Ref<PlanesManager>(planes), Ref<FreePathRenderer>(ribbon),
           Ref<CylinderLineRenderer>(tube)};
  built.routeDrawing = parts;
  return parts;
}
