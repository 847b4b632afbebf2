/*
 * Switches off the mesh renderers of a cube and its path points at creation, skipping empty
 * references and objects without one.
 */
#include "worldmap/level_cube.h"

#include "engine/render/renderer.h"
#include "engine/scene_object.h"

void LevelCube::onCreate() {
  if (MeshRenderer* r = object().getComponent<MeshRenderer>()) r->setEnabled(false);
  for (const Ref<SceneObject>& point : pathPointCubes)
    if (SceneObject* p = point.get())
      if (MeshRenderer* r = p->getComponent<MeshRenderer>()) r->setEnabled(false);
}
