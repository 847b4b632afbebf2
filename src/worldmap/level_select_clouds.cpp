/*
 * Switches all the clouds between two shared materials and remembers which look is on.
 */
#include "worldmap/level_select_clouds.h"

#include "engine/render/renderer.h"

void LevelSelectClouds::setFaded(bool faded) {
  faded_ = faded;
  for (const Ref<MeshRenderer>& cloud : clouds)
    if (MeshRenderer* r = cloud.get()) r->setSharedMaterial(faded ? fadedCloudMaterial : cloudMaterial);
}
